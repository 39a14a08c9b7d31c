/*
 * Converts colours to and from hex text, building each channel from two digits and assigning the
 * result only after the whole string has passed.
 */
#include "platform/core/Color.h"

#include <cstdio>

namespace eng {

bool Color::parseHex(const std::string& t, Color& out) {
    if ((t.size() != 7 && t.size() != 9) || t[0] != '#') return false;
    // The alpha preset of 255 makes a seven-character string opaque.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (t.size() - 1) / 2; ++i) {
        unsigned x = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = t[1 + i * 2 + k];
            x <<= 4;
            if (c >= '0' && c <= '9') x |= c - '0';
            else if (c >= 'a' && c <= 'f') x |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') x |= c - 'A' + 10;
            else return false;
        }
        v[i] = x;
    }
    // For example "80" gives 128, stored as about 0.502, which toHex rounds back to 80.
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

std::string Color::toHex() const {
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", r8(), g8(), b8(), a8());
    return buf;
}

}  // namespace eng
