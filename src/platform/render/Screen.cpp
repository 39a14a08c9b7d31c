/*
 * Holds both screen sizes at 1 or more, so scaling a pointer position by the ratio of drawable to
 * window has no zero divisor.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace eng {

void Screen::setSize(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight) {
    width_ = std::max(1, pixelWidth);
    height_ = std::max(1, pixelHeight);
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
}

Vector2 Screen::windowToPixels(Vector2 p) {
    return {p.x * float(width_) / float(windowWidth_), p.y * float(height_) / float(windowHeight_)};
}

}  // namespace eng
