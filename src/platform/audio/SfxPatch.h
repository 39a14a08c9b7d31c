#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioTextReader;

// The sound of one synthesised effect, or of one score instrument. Text form: one
// `key value` per line, `#` comments, e.g. "wave square", "freq 880", "slide 2.5".
// Pitches in Hz, times in seconds, slides in octaves per second, levels 0..1.
struct SfxPatch {
    enum class Wave { Square, Saw, Sine, Triangle, Noise };
    // Effects use attack/sustain/punch/decay; instruments shape each note with
    // attack/decay/sustain_level/release/gate and get their length from the score.
    enum class Use { Effect, Instrument };

    Wave wave = Wave::Square;
    double freqHz = 440.0;                 // start pitch; for noise, half the rate of new random levels
    double freqMinHz = 0.0;                // a downward slide ends the sound here (0: never)
    double slideOctavesPerSec = 0.0;
    double slideAccelOctavesPerSec2 = 0.0;
    double vibratoDepthSemitones = 0.0;
    double vibratoSpeedHz = 0.0;
    double vibratoDelaySec = 0.0;          // vibrato fades in after this long
    double duty = 0.5;                     // square pulse width, 0.5 = even square
    double dutySweepPerSec = 0.0;
    std::vector<double> arpStepsSemitones; // each step is taken arpTimeSec after the previous one
    double arpTimeSec = 0.0;
    double attackSec = 0.005;
    double sustainSec = 0.1;               // effects: time at full level after the attack
    double punch = 0.0;                    // extra level at the end of the attack, fading through sustain/decay
    double decaySec = 0.1;                 // effects: fade to silence; instruments: fall to sustainLevel
    double sustainLevel = 1.0;             // instruments: held level while the note is on
    double releaseSec = 0.05;              // instruments: fade after the note ends
    double gate = 1.0;                     // instruments: fraction of the note's length that is held
    double lowpassHz = 0.0;                // 0: no low-pass
    double lowpassSweepOctavesPerSec = 0.0;
    double resonance = 0.0;                // low-pass peak, 0..0.95
    double highpassHz = 0.0;               // 0: no high-pass
    double highpassSweepOctavesPerSec = 0.0;
    double repeatSec = 0.0;                // restarts pitch, arpeggio and duty every so often (0: never)
    double phaserMs = 0.0;                 // comb delay mixed with the dry tone (0: off)
    double phaserSweepMsPerSec = 0.0;
    double volume = 1.0;
    uint32_t seed = 1;                     // noise seed: the same patch always renders the same samples

    // Parses patch text; throws AudioParseError naming fileName and the line.
    static SfxPatch parse(std::string_view text, const std::string& fileName, Use use = Use::Effect);
    // Reads and parses a .sfx file; throws AudioParseError.
    static SfxPatch load(const std::string& path);

    // Applies one `key values...` line to this patch. Returns false for an unknown key;
    // throws AudioParseError for a bad value or a key that does not belong to `use`.
    bool apply(const AudioTextReader& reader, int line, std::string_view key,
               const std::vector<std::string_view>& values, Use use);

    // Seconds an effect lasts: attack + sustain + decay.
    double effectSeconds() const { return attackSec + sustainSec + decaySec; }
};

}  // namespace eng
