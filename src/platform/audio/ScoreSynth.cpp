#include "platform/audio/ScoreSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace eng {

std::vector<float> ScoreSynth::render(const Score& score, int sampleRate) {
    const double samplesPerBeat = sampleRate * score.secondsPerBeat();
    // Tunes repeat the same few notes many times; each distinct (instrument, pitch, length)
    // is synthesised once and mixed in wherever it recurs. The cache is bounded: past it, notes
    // are synthesised, mixed and dropped, so a score of many distinct notes costs time, not memory.
    using Key = std::tuple<int, double, long>;
    std::map<Key, std::vector<float>> rendered;
    std::size_t cachedSamples = 0;
    const long length = score.loop ? std::lround(score.lengthBeats() * samplesPerBeat) : 0;
    std::vector<float> out(static_cast<std::size_t>(std::max(length, 0L)), 0.0f);
    if (score.loop && out.empty()) return out;
    std::vector<float> scratch;
    for (const Score::Note& n : score.notes) {
        const long start = std::lround(n.startBeats * samplesPerBeat);
        const long hold = std::lround(n.lengthBeats * samplesPerBeat);
        const Key key{n.instrument, n.freqHz, hold};
        const std::vector<float>* samples = nullptr;
        if (auto it = rendered.find(key); it != rendered.end()) {
            samples = &it->second;
        } else {
            const SfxPatch& patch = score.instruments[n.instrument];
            scratch = SfxSynth::renderNote(patch, n.freqHz, static_cast<double>(hold) / sampleRate, sampleRate);
            if (cachedSamples + scratch.size() <= kCacheSamples) {
                cachedSamples += scratch.size();
                samples = &rendered.emplace(key, std::move(scratch)).first->second;
            } else {
                samples = &scratch;
            }
        }
        const float gain = static_cast<float>(n.volume * score.volume);
        const std::vector<float>& s = *samples;
        if (!score.loop) {
            const std::size_t need = static_cast<std::size_t>(start) + s.size();
            if (need > out.size()) out.resize(need, 0.0f);
        }
        const std::size_t clip = out.size();
        std::size_t pos = static_cast<std::size_t>(start);
        for (std::size_t i = 0; i < s.size();) {
            if (pos >= clip) {
                if (!score.loop) break;
                pos %= clip;
            }
            // Copy the run up to the end of the clip in one go, then wrap.
            const std::size_t run = std::min(s.size() - i, clip - pos);
            float* dst = out.data() + pos;
            const float* src = s.data() + i;
            for (std::size_t k = 0; k < run; ++k) dst[k] += src[k] * gain;
            i += run;
            pos += run;
        }
    }
    return out;
}

}  // namespace eng
