#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

// Scalar helpers shared by gameplay and engine code. Single precision throughout.
namespace eng::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// Smallest positive float; the absolute floor of Approximately.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

// value limited to [min, max]; callers pass min <= max.
constexpr float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
// Integer overload of Clamp.
constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
// value limited to [0, 1].
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// a + (b - a) * t with t taken as given (extrapolates outside [0, 1]).
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Blend from a (t = 0) to b (t = 1); t is clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// Where value lies between a and b as a fraction clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) { return a == b ? 0.0f : Clamp01((value - a) / (b - a)); }

// Steps current towards target by at most maxDelta (a negative maxDelta moves away); never overshoots.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// -1 for negative values, +1 otherwise: zero counts as positive.
constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

// True when a and b differ by less than a millionth of the larger magnitude (or a few ulps near zero).
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// t wrapped into [0, length) for length > 0; negative t wraps from the top (Repeat(-1, 3) = 2).
inline float Repeat(float t, float length) {
    float r = t - std::floor(t / length) * length;
    // floor of a quotient that rounds up can leave r == length (or a hair below zero).
    if (r >= length) r = 0.0f;
    return Clamp(r, 0.0f, length);
}

// t bounced back and forth between 0 and length: 0 -> length -> 0 every 2 * length.
inline float PingPong(float t, float length) {
    float r = Repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

// Shortest signed difference target - current in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

// Interpolates angles in degrees the short way round; t is clamped to [0, 1].
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// MoveTowards for angles in degrees, going the short way round.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return MoveTowards(current, current + d, maxDelta);
}

// Critically damped follow of target reaching it in about smoothTime seconds (deltaTime in seconds,
// speed capped at maxSpeed units/s). currentVelocity carries state between calls; never overshoots.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                 float maxSpeed, float deltaTime);
// SmoothDamp without a speed cap.
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
}

// Nearest integral value as a float; exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline float Round(float f) {
    float lower = std::floor(f);
    float diff = f - lower;
    if (diff < 0.5f) return lower;
    if (diff > 0.5f) return lower + 1.0f;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}
// Round to int with halves to even; f must fit in an int.
inline int RoundToInt(float f) { return static_cast<int>(Round(f)); }
// Largest int <= f; f must fit in an int.
inline int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
// Smallest int >= f; f must fit in an int.
inline int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

}  // namespace eng::Mathf
