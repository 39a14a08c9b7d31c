#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace audiotest {

constexpr int kRate = 44100;

inline std::string assetPath(const std::string& relative) { return std::string(PIMBO_ASSET_DIR) + "/" + relative; }

inline double rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    if (from >= to) return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

inline std::vector<float> toFloat(const std::vector<int16_t>& pcm) {
    std::vector<float> out(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) out[i] = pcm[i] / 32768.0f;
    return out;
}

// Fundamental of a periodic stretch [fromSec, toSec), from its rising zero crossings
// (interpolated between samples). Good for sine, triangle and square tones; 0 when the stretch
// crosses fewer than twice.
inline double pitchHz(const std::vector<float>& s, double fromSec, double toSec, int rate = kRate) {
    const std::size_t from = static_cast<std::size_t>(fromSec * rate);
    const std::size_t to = std::min(s.size(), static_cast<std::size_t>(toSec * rate));
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            const double at = (i - 1) + s[i - 1] / (s[i - 1] - s[i]);
            if (first < 0.0) first = at;
            last = at;
            ++crossings;
        }
    if (crossings < 2) return 0.0;
    return (crossings - 1) * rate / (last - first);
}

// A mono clip of a steady sine (for device tests, where only lengths and levels matter).
inline eng::AudioClip toneClip(const std::string& name, double seconds, double amplitude = 0.5, double hz = 440.0) {
    eng::AudioClip c;
    c.name = name;
    c.sampleRate = kRate;
    c.samples.resize(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = static_cast<int16_t>(std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * hz * i / kRate)));
    return c;
}

}  // namespace audiotest
