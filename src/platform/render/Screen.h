#pragma once
#include "platform/math/Vector2.h"

namespace eng {

// The game's screen: the drawable in pixels (what cameras map onto) and the window in screen
// coordinates (what pointer events report). They differ on HiDPI displays. The renderer updates
// both every frame from its device; the app sets them once at start-up so Start code sees them.
class Screen {
public:
    // Drawable size in pixels.
    static int width() { return width_; }
    static int height() { return height_; }
    // Window size in screen coordinates (equals the drawable size without HiDPI scaling).
    static int windowWidth() { return windowWidth_; }
    static int windowHeight() { return windowHeight_; }
    // width / height.
    static float aspect() { return height_ > 0 ? float(width_) / float(height_) : 1.0f; }
    // Sets both sizes; sizes below 1 become 1. Headless runs pass the same size twice.
    static void setSize(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight);
    // A point in window coordinates (a pointer position) as drawable pixels.
    static Vector2 windowToPixels(Vector2 windowPoint);

private:
    static inline int width_ = 1920, height_ = 1080;
    static inline int windowWidth_ = 1920, windowHeight_ = 1080;
};

}  // namespace eng
