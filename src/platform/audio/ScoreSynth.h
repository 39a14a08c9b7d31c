#pragma once
#include <cstddef>
#include <vector>

#include "platform/audio/Score.h"
#include "platform/audio/SfxSynth.h"

namespace eng {

// Renders a score to mono float samples (before loudness normalisation).
class ScoreSynth {
public:
    // Samples of synthesised notes kept for reuse (32 MiB); notes beyond it are made each time.
    static constexpr std::size_t kCacheSamples = 8u << 20;

    // Looping scores come out exactly lengthSeconds() long with the tails of the last notes
    // wrapped onto the start, so the clip repeats without a seam; others run until the last
    // release ends. Deterministic.
    static std::vector<float> render(const Score& score, int sampleRate = SfxSynth::kSampleRate);
};

}  // namespace eng
