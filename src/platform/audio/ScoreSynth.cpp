/*
 * Mixes a score into one mono buffer in two passes. The first places each note in whole samples
 * and synthesises it through SfxSynth::renderNote unless the same sound is already cached,
 * tracking where the last tail ends. The second fixes the clip length and adds the notes in,
 * scaled by their gain.
 */
#include "platform/audio/ScoreSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace eng {

std::vector<float> ScoreSynth::render(const Score& score, int sampleRate) {
    const double samplesPerBeat = sampleRate * score.secondsPerBeat();
    // Tunes repeat the same few notes many times; each distinct (instrument, pitch, length)
    // is synthesised once and mixed in wherever it recurs.
    using Key = std::tuple<int, double, long>;
    // Placed keeps pointers to these vectors; they stay valid because inserting into a std::map
    // does not move its elements.
    std::map<Key, std::vector<float>> rendered;
    struct Placed {
        long start;
        const std::vector<float>* samples;
        float gain;
    };
    std::vector<Placed> placed;
    placed.reserve(score.notes.size());
    long end = 0;
    for (const Score::Note& n : score.notes) {
        const long start = std::lround(n.startBeats * samplesPerBeat);
        // Whole samples make an exact key: at 120 BPM and 44100 Hz a beat is 22050. Volume stays
        // out of the key, since it is applied while mixing.
        const long hold = std::lround(n.lengthBeats * samplesPerBeat);
        Key key{n.instrument, n.freqHz, hold};
        auto it = rendered.find(key);
        if (it == rendered.end()) {
            const SfxPatch& patch = score.instruments[n.instrument];
            it = rendered.emplace(key, SfxSynth::renderNote(patch, n.freqHz, static_cast<double>(hold) / sampleRate,
                                                             sampleRate)).first;
        }
        placed.push_back({start, &it->second, static_cast<float>(n.volume * score.volume)});
        end = std::max(end, start + static_cast<long>(it->second.size()));
    }

    const long length = score.loop ? std::lround(score.lengthBeats() * samplesPerBeat) : end;
    std::vector<float> out(std::max(length, 0L), 0.0f);
    // An empty clip must leave here, because wrapping by a length of 0 would never advance.
    if (out.empty()) return out;
    for (const Placed& p : placed) {
        const std::vector<float>& s = *p.samples;
        long pos = p.start;
        for (std::size_t i = 0; i < s.size();) {
            // In a loop of 100 samples, a 30-sample note starting at 90 fills 90 to 99, then 0 to
            // 19.
            if (pos >= length) {
                if (!score.loop) break;
                pos -= length;
            }
            // Copy the run up to the end of the clip in one go, then wrap.
            const std::size_t run = std::min<std::size_t>(s.size() - i, static_cast<std::size_t>(length - pos));
            float* dst = out.data() + pos;
            const float* src = s.data() + i;
            for (std::size_t k = 0; k < run; ++k) dst[k] += src[k] * p.gain;
            i += run;
            pos += static_cast<long>(run);
        }
    }
    return out;
}

}  // namespace eng
