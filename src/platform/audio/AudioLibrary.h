#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SfxSynth.h"

namespace eng {

// The game's clip table, synthesised from the patches and scores a clip list names.
// Clip list (JSON): {"version": 1, "clips": [{"index": 0, "name": "...", "source": "x.score",
// "kind": "tune"|"jingle"|"effect", "level": 1.0 (optional loudness factor)}, ...]}; indices run
// 0..N-1, names are unique, sources are .sfx patches or .score files next to the list.
class AudioLibrary {
public:
    // Highest sample level a clip is normalised to (about -1 dBFS), leaving room for the mixer.
    static constexpr float kPeakCeiling = 0.89f;

    AudioLibrary() = default;

    // Reads the clip list and synthesises every clip at sampleRate. Throws AudioParseError
    // naming the list or the patch/score file (with line) at the first fault.
    static AudioLibrary load(const std::string& clipListPath, int sampleRate = SfxSynth::kSampleRate);

    // The same, but a clip whose patch or score fails is kept silent (no samples) and its fault
    // appended to clipFaults; only a bad clip list throws. What the game uses, so one broken tune
    // does not take every sound with it.
    static AudioLibrary load(const std::string& clipListPath, int sampleRate, std::vector<std::string>& clipFaults);

    // A library of clips made in code; their indices are set to their places in the list.
    static AudioLibrary fromClips(std::vector<AudioClip> clips);

    // The clip at a table index, or nullptr when there is none.
    const AudioClip* get(int index) const;
    // The clip with this exact name, or nullptr.
    const AudioClip* get(const std::string& name) const;
    const std::vector<AudioClip>& clips() const { return clips_; }
    std::size_t size() const { return clips_.size(); }
    int sampleRate() const { return sampleRate_; }
    // Wall-clock seconds load() spent synthesising and normalising.
    double synthSeconds() const { return synthSeconds_; }

    // Writes every clip to dir (created if missing) as "NN-Name.wav", for listening and
    // inspection. Throws std::runtime_error when a file cannot be written.
    void writeWav(const std::string& dir) const;

    // Scales raw synth output to the loudness target of its kind (times level) without
    // exceeding kPeakCeiling, and converts it to 16-bit. Throws std::invalid_argument when the
    // input is silent, since a silent clip is always an authoring mistake.
    static std::vector<int16_t> master(const std::vector<float>& raw, AudioClip::Kind kind, double level,
                                       int sampleRate);

private:
    static AudioLibrary load(const std::string& clipListPath, int sampleRate, std::vector<std::string>* clipFaults);

    std::vector<AudioClip> clips_;
    int sampleRate_ = SfxSynth::kSampleRate;
    double synthSeconds_ = 0.0;
};

}  // namespace eng
