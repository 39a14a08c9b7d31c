#pragma once
#include <vector>

#include "platform/audio/SfxPatch.h"

namespace eng {

// Renders patches to mono float samples (full scale is ±1; AudioLibrary::master sets the
// final loudness).
// Pure and deterministic: the same patch and arguments always give the same samples.
class SfxSynth {
public:
    static constexpr int kSampleRate = 44100;

    // The patch as an effect: attack, sustain (with punch), decay; effectSeconds() long,
    // or shorter when a downward slide reaches freq_min.
    static std::vector<float> renderEffect(const SfxPatch& patch, int sampleRate = kSampleRate);

    // One note of an instrument patch at freqHz: held for holdSec × gate, then released;
    // the result includes the release tail.
    static std::vector<float> renderNote(const SfxPatch& patch, double freqHz, double holdSec,
                                         int sampleRate = kSampleRate);
};

}  // namespace eng
