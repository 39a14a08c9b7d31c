#pragma once
#include "platform/math/Vector2.h"

namespace eng {

// Axis-aligned rectangle in world units (y up).
struct WorldRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// Orthographic 2D camera: the visible height is fixed by the orthographic size, the visible width
// follows the viewport's aspect. World y points up, screen y down; screen coordinates are pixels.
class Camera2D {
public:
    // Half the visible height in world units (must be > 0).
    void setOrthographicSize(float halfHeightUnits);
    float orthographicSize() const { return orthoSize_; }
    // World point shown at the viewport centre.
    void setPosition(Vector2 worldCentre) { position_ = worldCentre; }
    Vector2 position() const { return position_; }
    // Viewport size in pixels; call when the output size changes (at least once per frame is fine).
    void setViewport(int widthPx, int heightPx);
    int viewportWidth() const { return viewportW_; }
    int viewportHeight() const { return viewportH_; }

    // Pixels per world unit on screen.
    float pixelsPerUnit() const { return viewportH_ / (2.0f * orthoSize_); }
    // Viewport width / height.
    float aspect() const { return viewportH_ > 0 ? float(viewportW_) / float(viewportH_) : 1.0f; }
    // Visible width and height in world units.
    Vector2 visibleSize() const { return {2.0f * orthoSize_ * aspect(), 2.0f * orthoSize_}; }
    // World rectangle the viewport shows.
    WorldRect visibleRect() const;

    // World point -> pixel position in the viewport (origin top-left, y down).
    Vector2 worldToScreen(Vector2 world) const;
    // Pixel position in the viewport -> world point.
    Vector2 screenToWorld(Vector2 screen) const;

private:
    float orthoSize_ = 5.0f;
    Vector2 position_{};
    int viewportW_ = 1280, viewportH_ = 720;
};

}  // namespace eng
