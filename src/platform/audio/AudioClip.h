#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// One synthesised sound: mono 16-bit PCM, loudness-normalised, ready for the mixer.
struct AudioClip {
    // Sets the loudness target and, in checks, the plausible length.
    enum class Kind { Effect, Jingle, Tune };

    int index = -1;           // place in the clip table
    std::string name;
    Kind kind = Kind::Effect;
    std::string source;       // the patch or score it was made from
    bool seamlessLoop = false;  // made to repeat without a seam (a looping score)
    int sampleRate = 44100;
    std::vector<int16_t> samples;

    double lengthSeconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

// Writes the clip as a mono 16-bit PCM WAV file; throws std::runtime_error when it cannot.
void writeWav(const AudioClip& clip, const std::string& path);

}  // namespace eng
