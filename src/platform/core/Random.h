#pragma once
#include <cstdint>

namespace eng {

// The game's single seeded random source (deterministic for a given seed on every platform).
class Random {
public:
    static void seed(uint64_t s);
    // Uniform int in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in the closed range [min, max].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float value();
    static uint64_t nextU64();
};

}  // namespace eng
