/*
 * Maps y-up world units to y-down pixels and back, using one scale for both axes.
 */
#include "platform/render/Camera2D.h"

#include <algorithm>

namespace eng {
namespace {
constexpr float kMinOrthoSizeUnits = 1e-3f;
}

void Camera2D::setOrthographicSize(float halfHeightUnits) { orthoSize_ = std::max(kMinOrthoSizeUnits, halfHeightUnits); }

// The minimum of 1 keeps aspect and pixelsPerUnit from becoming zero, which screenToWorld divides
// by.
void Camera2D::setViewport(int widthPx, int heightPx) {
    viewportW_ = std::max(1, widthPx);
    viewportH_ = std::max(1, heightPx);
}

WorldRect Camera2D::visibleRect() const {
    const Vector2 half = visibleSize() * 0.5f;
    return {position_.x - half.x, position_.y - half.y, position_.x + half.x, position_.y + half.y};
}

// At 1280 x 720 and size 5 the scale is 72, so (1, 1) seen from the origin lands at (712, 288).
Vector2 Camera2D::worldToScreen(Vector2 w) const {
    const float ppu = pixelsPerUnit();
    return {(w.x - position_.x) * ppu + viewportW_ * 0.5f, viewportH_ * 0.5f - (w.y - position_.y) * ppu};
}

Vector2 Camera2D::screenToWorld(Vector2 s) const {
    const float ppu = pixelsPerUnit();
    return {(s.x - viewportW_ * 0.5f) / ppu + position_.x, (viewportH_ * 0.5f - s.y) / ppu + position_.y};
}

}  // namespace eng
