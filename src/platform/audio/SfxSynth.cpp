/*
 * Synthesises a patch into mono samples. renderEffect and renderNote translate their patch into an
 * Envelope and a base pitch, and renderTone does the work for both. It works out pitch, duty and
 * filter settings once per block of 16 samples, then passes each sample through oscillator,
 * envelope, low-pass, high-pass, phaser and volume in that order. Oscillator phase, filter state
 * and comb buffer carry over between blocks but belong to one call.
 */
#include "platform/audio/SfxSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace eng {
namespace {
constexpr double kPi = 3.14159265358979323846;
// Pitch, duty, vibrato and filter sweeps move slowly; updating them every few samples
// is inaudible and keeps the per-sample loop to oscillator, envelope and filters.
constexpr int kControlBlockSamples = 16;
// A zero attack or release would step the signal and click.
constexpr double kMinAttackSec = 0.001;
constexpr double kMinReleaseSec = 0.002;
constexpr int kEndFadeSamples = 64;
constexpr double kVibratoFadeInSec = 0.1;
constexpr double kMaxPitchFraction = 0.45;  // of the sample rate; above it square waves alias badly
constexpr double kMinFilterHz = 20.0;
constexpr double kHighpassDamping = 1.41421356;  // flat (Butterworth) response
constexpr double kMinLowpassDamping = 0.1;
constexpr int kPhaserBufferSamples = 2048;
constexpr double kMinDuty = 0.02;
constexpr int kSineTableSize = 1024;

// Attack to a peak, fall to the sustain level, hold until note-off, release to zero.
// Evaluated every sample, so the divisions are done once in prepare().
struct Envelope {
    double attack = kMinAttackSec;
    double peak = 1.0;
    double decay = 0.0;
    double sustainLevel = 1.0;
    double noteOff = 0.0;
    double release = kMinReleaseSec;

    // Must run after the last field change and before level(). attack and release must be above 0,
    // as both are divided by; decay may be 0, since held() then skips the branch that uses its
    // inverse. offLevel_ comes last because held() needs the inverses set above it.
    void prepare() {
        invAttack_ = 1.0 / attack;
        invDecay_ = decay > 0.0 ? 1.0 / decay : 0.0;
        invRelease_ = 1.0 / release;
        offLevel_ = held(noteOff);
    }
    // Level while the note is down. The fall is quadratic, fastest at first: with peak 1.5,
    // sustain level 1 and half the decay gone, x is 0.5 and the result is 1 + 0.5 × 0.25 = 1.125.
    double held(double t) const {
        if (t < attack) return peak * t * invAttack_;
        double d = t - attack;
        if (d < decay) {
            double x = 1.0 - d * invDecay_;
            return sustainLevel + (peak - sustainLevel) * x * x;
        }
        return sustainLevel;
    }
    // The release starts from the level reached at note-off, so a note let go halfway up its
    // attack fades from there without a jump.
    double level(double t) const {
        if (t < noteOff) return held(t);
        double r = (t - noteOff) * invRelease_;
        if (r >= 1.0) return 0.0;
        double x = 1.0 - r;
        return offLevel_ * x * x;
    }
    double seconds() const { return noteOff + release; }

private:
    double invAttack_ = 0.0, invDecay_ = 0.0, invRelease_ = 0.0, offLevel_ = 0.0;
};

// The extra entry lets sineOf read i + 1 at the last step without wrapping, provided its phase is
// in [0, 1).
const std::array<float, kSineTableSize + 1>& sineTable() {
    static const std::array<float, kSineTableSize + 1> table = [] {
        std::array<float, kSineTableSize + 1> t{};
        for (int i = 0; i <= kSineTableSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * kPi * i / kSineTableSize));
        return t;
    }();
    return table;
}

float sineOf(double phase) {
    const auto& table = sineTable();
    double pos = phase * kSineTableSize;
    int i = static_cast<int>(pos);
    float frac = static_cast<float>(pos - i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Band-limited step correction: removes most of the aliasing of hard edges for the cost
// of two compares per sample.
double polyBlep(double t, double dt) {
    // t is the phase since the edge, dt the phase step per sample. The correction rises from 0 to
    // 1 just before the edge, and from -1 to 0 just after it: with dt 0.1, t = 0.05 gives 0.5 +
    // 0.5 - 0.25 - 1 = -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Keeps a running phase in [0, 1), so pitch can change between samples without a jump in phase. dt
// must not exceed 1, because next() takes off at most one turn.
class Oscillator {
public:
    // A xorshift generator never leaves 0, so a zero seed is swapped for a fixed nonzero one.
    Oscillator(SfxPatch::Wave wave, uint32_t seed) : wave_(wave), rng_(seed ? seed : 0x9e3779b9u) {
        // Mix the seed so neighbouring seeds give unrelated noise.
        for (int i = 0; i < 4; ++i) nextRandom();
        held_ = nextRandom();
    }

    float next(double dt, double duty) {
        phase_ += dt;
        bool wrapped = phase_ >= 1.0;
        if (wrapped) phase_ -= 1.0;
        switch (wave_) {
            case SfxPatch::Wave::Square: {
                double v = phase_ < duty ? 1.0 : -1.0;
                v += polyBlep(phase_, dt);
                double t2 = phase_ - duty;
                if (t2 < 0.0) t2 += 1.0;
                v -= polyBlep(t2, dt);
                // Takes out the pulse's average level: at duty 0.25 that is 0.25 - 0.75 = -0.5, so
                // the two levels become 1.5 and -0.5.
                return static_cast<float>(v - (2.0 * duty - 1.0));
            }
            case SfxPatch::Wave::Saw:
                return static_cast<float>(2.0 * phase_ - 1.0 - polyBlep(phase_, dt));
            case SfxPatch::Wave::Sine:
                return sineOf(phase_);
            case SfxPatch::Wave::Triangle: {
                // Starts at zero going up, so a note does not begin on a step.
                double p = phase_ + 0.25;
                if (p >= 1.0) p -= 1.0;
                return static_cast<float>(1.0 - 4.0 * std::abs(p - 0.5));
            }
            case SfxPatch::Wave::Noise:
                if (wrapped) held_ = nextRandom();
                return held_;
        }
        return 0.0f;
    }

private:
    float nextRandom() {
        rng_ ^= rng_ << 13;
        rng_ ^= rng_ >> 17;
        rng_ ^= rng_ << 5;
        return static_cast<float>(static_cast<int32_t>(rng_)) * (1.0f / 2147483648.0f);
    }

    SfxPatch::Wave wave_;
    uint32_t rng_;
    double phase_ = 0.0;
    float held_ = 0.0f;
};

// State-variable filter in trapezoidal form: stable under fast cutoff sweeps.
class SvFilter {
public:
    // Changes only the coefficients; ic1_ and ic2_ keep their values, so a sweep can call this
    // mid-sound. The cutoff must stay below half the sample rate, where tan() blows up;
    // clampCutoff caps it at 0.45 of the rate.
    void setup(double cutoffHz, double damping, int sampleRate) {
        double g = std::tan(kPi * cutoffHz / sampleRate);
        k_ = damping;
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // Returns low-pass or high-pass output for one input sample.
    double process(double x, bool highpass) {
        double v3 = x - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return highpass ? x - k_ * v1 - v2 : v2;
    }

private:
    double k_ = 2.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

double clampCutoff(double hz, int sampleRate) {
    return std::clamp(hz, kMinFilterHz, kMaxPitchFraction * sampleRate);
}

double arpFactor(const SfxPatch& p, double t) {
    if (p.arpStepsSemitones.empty()) return 1.0;
    double semis = 0.0;
    if (p.arpTimeSec <= 0.0) return 1.0;
    std::size_t taken = std::min(p.arpStepsSemitones.size(), static_cast<std::size_t>(t / p.arpTimeSec));
    for (std::size_t i = 0; i < taken; ++i) semis += p.arpStepsSemitones[i];
    return std::exp2(semis / 12.0);
}

std::vector<float> renderTone(const SfxPatch& p, double baseHz, Envelope env, int sampleRate) {
    const double rate = sampleRate;
    const double invRate = 1.0 / rate;
    env.prepare();
    const int total = static_cast<int>(std::ceil(env.seconds() * rate));
    std::vector<float> out(std::max(total, 0));
    Oscillator osc(p.wave, p.seed);
    SvFilter lowpass, highpass;
    const bool useLowpass = p.lowpassHz > 0.0;
    const bool useHighpass = p.highpassHz > 0.0;
    const double lowDamping = std::max(kMinLowpassDamping, 2.0 - 2.0 * p.resonance);
    std::vector<float> comb;
    if (p.phaserMs > 0.0) comb.assign(kPhaserBufferSamples, 0.0f);
    int combWrite = 0;
    const double maxHz = kMaxPitchFraction * rate;
    int end = total;

    for (int block = 0; block < total; block += kControlBlockSamples) {
        const double t = block / rate;
        // Slide, arpeggio and duty follow tp and restart with each repeat; vibrato, filter sweeps
        // and phaser use t and run on.
        const double tp = p.repeatSec > 0.0 ? std::fmod(t, p.repeatSec) : t;
        double hz = baseHz * std::exp2(p.slideOctavesPerSec * tp + 0.5 * p.slideAccelOctavesPerSec2 * tp * tp);
        hz *= arpFactor(p, tp);
        if (p.vibratoDepthSemitones > 0.0 && p.vibratoSpeedHz > 0.0 && t > p.vibratoDelaySec) {
            double fade = p.vibratoDelaySec > 0.0 ? std::min(1.0, (t - p.vibratoDelaySec) / kVibratoFadeInSec) : 1.0;
            double cycles = p.vibratoSpeedHz * t;
            hz *= std::exp2(p.vibratoDepthSemitones / 12.0 * fade * sineOf(cycles - std::floor(cycles)));
        }
        if (p.freqMinHz > 0.0 && hz < p.freqMinHz) {
            end = block;
            break;
        }
        // Noise wraps twice per cycle, and its cap of 1 is the largest step next() can unwrap.
        // Tones are capped at 0.45, which keeps polyBlep's two zones from overlapping.
        double dt = p.wave == SfxPatch::Wave::Noise ? std::min(2.0 * hz / rate, 1.0) : std::min(hz, maxHz) / rate;
        double duty = std::clamp(p.duty + p.dutySweepPerSec * tp, kMinDuty, 1.0 - kMinDuty);
        // Block 0 has to set the filter up whether or not it sweeps, because its initial
        // coefficients are 0 and would give silence.
        if (useLowpass && (block == 0 || p.lowpassSweepOctavesPerSec != 0.0))
            lowpass.setup(clampCutoff(p.lowpassHz * std::exp2(p.lowpassSweepOctavesPerSec * t), sampleRate),
                          lowDamping, sampleRate);
        if (useHighpass && (block == 0 || p.highpassSweepOctavesPerSec != 0.0))
            highpass.setup(clampCutoff(p.highpassHz * std::exp2(p.highpassSweepOctavesPerSec * t), sampleRate),
                           kHighpassDamping, sampleRate);
        double combDelay = 0.0;
        // Between 1 and 2046 samples, both interpolation points stay inside the buffer's history;
        // at 44100 Hz a 10 ms phaser is 441 samples.
        if (!comb.empty())
            combDelay = std::clamp((p.phaserMs + p.phaserSweepMsPerSec * t) * rate / 1000.0, 1.0,
                                   kPhaserBufferSamples - 2.0);

        const int blockEnd = std::min(total, block + kControlBlockSamples);
        for (int n = block; n < blockEnd; ++n) {
            double x = osc.next(dt, duty) * env.level(n * invRate);
            if (useLowpass) x = lowpass.process(x, false);
            if (useHighpass) x = highpass.process(x, true);
            if (!comb.empty()) {
                comb[combWrite] = static_cast<float>(x);
                double readPos = combWrite - combDelay;
                if (readPos < 0.0) readPos += kPhaserBufferSamples;
                int i0 = static_cast<int>(readPos);
                int i1 = (i0 + 1) % kPhaserBufferSamples;
                double frac = readPos - i0;
                x += comb[i0] + (comb[i1] - comb[i0]) * frac;
                combWrite = (combWrite + 1) % kPhaserBufferSamples;
            }
            out[n] = static_cast<float>(x * p.volume);
        }
    }
    out.resize(end);
    // The envelope reaches zero by itself; a cut-off slide and the filters' ringing do not.
    const int fade = std::min<int>(kEndFadeSamples, static_cast<int>(out.size()));
    // i counts back from the end: for a full 64-sample fade the last sample is multiplied by 0 and
    // the 64th from the end by 63/64.
    for (int i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    return out;
}
}  // namespace

std::vector<float> SfxSynth::renderEffect(const SfxPatch& patch, int sampleRate) {
    // An effect is a note with a flat sustain: the punch fades through the sustain
    // time, then the decay is the release.
    Envelope env;
    env.attack = std::max(patch.attackSec, kMinAttackSec);
    env.peak = 1.0 + patch.punch;
    env.decay = patch.sustainSec;
    env.sustainLevel = 1.0;
    // With a 0.005 s attack and 0.1 s sustain, note-off falls at 0.105 s, just as the punch has
    // faded to level 1.
    env.noteOff = env.attack + patch.sustainSec;
    env.release = std::max(patch.decaySec, kMinReleaseSec);
    return renderTone(patch, patch.freqHz, env, sampleRate);
}

std::vector<float> SfxSynth::renderNote(const SfxPatch& patch, double freqHz, double holdSec, int sampleRate) {
    Envelope env;
    env.attack = std::max(patch.attackSec, kMinAttackSec);
    env.peak = 1.0 + patch.punch;
    env.decay = patch.decaySec;
    env.sustainLevel = patch.sustainLevel;
    // gate shortens the hold, and the release is added after it: holdSec 0.5, gate 0.8 and release
    // 0.05 give 0.4 s held and 0.45 s in all. Attack and decay run inside the hold, so a short
    // note may never reach its sustain level.
    env.noteOff = std::max(holdSec * patch.gate, 0.0);
    env.release = std::max(patch.releaseSec, kMinReleaseSec);
    return renderTone(patch, freqHz, env, sampleRate);
}

}  // namespace eng
