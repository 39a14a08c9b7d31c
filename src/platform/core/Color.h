#pragma once
#include <cstdint>
#include <string>

namespace eng {

// Linear RGBA in [0, 1], as scene data writes tints.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
    uint8_t r8() const { return to8(r); }
    uint8_t g8() const { return to8(g); }
    uint8_t b8() const { return to8(b); }
    uint8_t a8() const { return to8(a); }
    // Parses "#RRGGBB" or "#RRGGBBAA"; false leaves out unchanged.
    static bool parseHex(const std::string& text, Color& out);
    std::string toHex() const;

private:
    static uint8_t to8(float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }
};

}  // namespace eng
