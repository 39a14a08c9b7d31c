/*
 * Turns `key value` text into an SfxPatch and rejects values outside the ranges set here. parse
 * walks the reader's lines, refuses repeated keys and hands each line to apply, which treats wave,
 * arp_step and seed itself and looks up the rest in tables that pair a key with a field and its
 * limits. Fields whose key is absent keep the struct's defaults. Errors leave through reader.fail,
 * and the code after a failed check relies on it throwing.
 */
#include "platform/audio/SfxPatch.h"

#include <set>

#include "platform/audio/AudioTextReader.h"

namespace eng {
namespace {
constexpr double kMaxFreqHz = 20000.0;
constexpr double kMaxSeconds = 30.0;
constexpr double kMaxSlideOctavesPerSec = 100.0;
constexpr double kMaxArpSemitones = 48.0;
constexpr double kMaxVolume = 4.0;
// At 0.95 the synth's low-pass damping, 2 - 2 × resonance, comes to 0.1, its own lower limit, so a
// higher value would change nothing.
constexpr double kMaxResonance = 0.95;
// 40 ms is 1764 samples at 44100 Hz, which fits the synth's 2048-sample comb buffer; raise the two
// together.
constexpr double kMaxPhaserMs = 40.0;
constexpr std::size_t kMaxArpSteps = 32;

struct NumberKey {
    std::string_view key;
    double SfxPatch::*field;
    double minValue;
    double maxValue;
};

// Keys open to effects and instruments alike. A new plain numeric key needs only a row here, as
// apply finds the field through the table.
constexpr NumberKey kNumberKeys[] = {
    {"freq", &SfxPatch::freqHz, 1.0, kMaxFreqHz},
    {"freq_min", &SfxPatch::freqMinHz, 0.0, kMaxFreqHz},
    {"slide", &SfxPatch::slideOctavesPerSec, -kMaxSlideOctavesPerSec, kMaxSlideOctavesPerSec},
    {"slide_accel", &SfxPatch::slideAccelOctavesPerSec2, -10 * kMaxSlideOctavesPerSec, 10 * kMaxSlideOctavesPerSec},
    {"vibrato_depth", &SfxPatch::vibratoDepthSemitones, 0.0, 12.0},
    {"vibrato_speed", &SfxPatch::vibratoSpeedHz, 0.0, 100.0},
    {"vibrato_delay", &SfxPatch::vibratoDelaySec, 0.0, kMaxSeconds},
    {"duty", &SfxPatch::duty, 0.0, 1.0},
    {"duty_sweep", &SfxPatch::dutySweepPerSec, -20.0, 20.0},
    {"arp_time", &SfxPatch::arpTimeSec, 0.0, kMaxSeconds},
    {"attack", &SfxPatch::attackSec, 0.0, kMaxSeconds},
    {"punch", &SfxPatch::punch, 0.0, 4.0},
    {"decay", &SfxPatch::decaySec, 0.0, kMaxSeconds},
    {"lowpass", &SfxPatch::lowpassHz, 0.0, kMaxFreqHz},
    {"lowpass_sweep", &SfxPatch::lowpassSweepOctavesPerSec, -kMaxSlideOctavesPerSec, kMaxSlideOctavesPerSec},
    {"resonance", &SfxPatch::resonance, 0.0, kMaxResonance},
    {"highpass", &SfxPatch::highpassHz, 0.0, kMaxFreqHz},
    {"highpass_sweep", &SfxPatch::highpassSweepOctavesPerSec, -kMaxSlideOctavesPerSec, kMaxSlideOctavesPerSec},
    {"repeat", &SfxPatch::repeatSec, 0.0, kMaxSeconds},
    {"phaser", &SfxPatch::phaserMs, 0.0, kMaxPhaserMs},
    {"phaser_sweep", &SfxPatch::phaserSweepMsPerSec, -1000.0, 1000.0},
    {"volume", &SfxPatch::volume, 0.0, kMaxVolume},
};

// Keys whose meaning exists for only one use; accepting them silently elsewhere would
// hide a patch that does not sound as written.
constexpr NumberKey kEffectKeys[] = {
    {"sustain", &SfxPatch::sustainSec, 0.0, kMaxSeconds},
};
constexpr NumberKey kInstrumentKeys[] = {
    {"sustain_level", &SfxPatch::sustainLevel, 0.0, 1.0},
    {"release", &SfxPatch::releaseSec, 0.0, kMaxSeconds},
    {"gate", &SfxPatch::gate, 0.05, 1.0},
};

const NumberKey* findKey(std::string_view key, const NumberKey* begin, const NumberKey* end) {
    for (const NumberKey* k = begin; k != end; ++k)
        if (k->key == key) return k;
    return nullptr;
}

bool parseWave(std::string_view name, SfxPatch::Wave& wave) {
    static constexpr std::pair<std::string_view, SfxPatch::Wave> kWaves[] = {
        {"square", SfxPatch::Wave::Square}, {"saw", SfxPatch::Wave::Saw},
        {"sine", SfxPatch::Wave::Sine},     {"triangle", SfxPatch::Wave::Triangle},
        {"noise", SfxPatch::Wave::Noise},
    };
    for (const auto& [n, w] : kWaves)
        if (n == name) {
            wave = w;
            return true;
        }
    return false;
}
}  // namespace

bool SfxPatch::apply(const AudioTextReader& reader, int line, std::string_view key,
                     const std::vector<std::string_view>& values, Use use) {
    const std::string k(key);
    // Must run before values[0] is read, since a key may come with no value.
    auto needOne = [&]() {
        if (values.size() != 1) reader.fail(line, k + " takes one value");
    };
    if (key == "wave") {
        needOne();
        if (!parseWave(values[0], wave))
            reader.fail(line, "wave: '" + std::string(values[0]) + "' is not square, saw, sine, triangle or noise");
        return true;
    }
    if (key == "arp_step") {
        if (values.empty() || values.size() > kMaxArpSteps)
            reader.fail(line, "arp_step takes 1 to " + std::to_string(kMaxArpSteps) + " semitone steps");
        // The line replaces the whole list instead of adding to it. Each step builds on the one
        // before: `arp_step 4 3` ends 7 semitones up.
        arpStepsSemitones.clear();
        for (std::string_view v : values)
            arpStepsSemitones.push_back(reader.number(line, v, -kMaxArpSemitones, kMaxArpSemitones, "arp_step"));
        return true;
    }
    if (key == "seed") {
        needOne();
        // The upper limit is the largest uint32_t, so the cast cannot overflow.
        seed = static_cast<uint32_t>(reader.number(line, values[0], 0.0, 4294967295.0, "seed"));
        return true;
    }
    const NumberKey* nk = findKey(key, std::begin(kNumberKeys), std::end(kNumberKeys));
    const NumberKey* effectOnly = findKey(key, std::begin(kEffectKeys), std::end(kEffectKeys));
    const NumberKey* instrumentOnly = findKey(key, std::begin(kInstrumentKeys), std::end(kInstrumentKeys));
    // Use is checked before the value, so a misplaced key is reported as such even when its value
    // is bad too.
    if (effectOnly && use == Use::Instrument)
        reader.fail(line, k + " belongs to effects; a note lasts as long as the score says (use sustain_level)");
    if (instrumentOnly && use == Use::Effect)
        reader.fail(line, k + " belongs to score instruments; an effect fades with sustain and decay");
    // If this is still null, the key is in none of the tables; returning false leaves the wording
    // of the error to the caller.
    if (!nk) nk = effectOnly ? effectOnly : instrumentOnly;
    if (!nk) return false;
    needOne();
    this->*(nk->field) = reader.number(line, values[0], nk->minValue, nk->maxValue, k);
    return true;
}

SfxPatch SfxPatch::parse(std::string_view text, const std::string& fileName, Use use) {
    AudioTextReader reader(text, fileName);
    SfxPatch patch;
    std::set<std::string_view> seen;
    for (const AudioTextReader::Line& line : reader.lines()) {
        std::string_view key = line.tokens[0];
        std::vector<std::string_view> values(line.tokens.begin() + 1, line.tokens.end());
        // Repeats are caught before apply runs, which by itself would let the later line win.
        if (!seen.insert(key).second) reader.fail(line.number, std::string(key) + " is set twice");
        if (!patch.apply(reader, line.number, key, values, use))
            reader.fail(line.number, "unknown key '" + std::string(key) + "'");
    }
    // The default times add up to 0.205 s, so this fires only when the text sets all three to 0.
    // Instruments are exempt because their notes get their length from the score.
    if (patch.effectSeconds() <= 0.0 && use == Use::Effect)
        reader.fail(0, "the effect has no length (attack + sustain + decay is 0)");
    return patch;
}

// Relies on parse defaulting to Use::Effect, so instrument keys such as gate are refused here.
SfxPatch SfxPatch::load(const std::string& path) {
    return parse(AudioTextReader::readFile(path), path);
}

}  // namespace eng
