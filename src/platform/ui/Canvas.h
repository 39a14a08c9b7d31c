#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace eng {

// A UI root in camera space: it covers the main camera's view, is laid out against
// referenceResolution and scaled to the screen. matchWidthOrHeight 1 (the default) keeps the
// reference height, so a 4:3 screen sees a narrower canvas and corner anchors stay in the corners.
// Every frame (LateUpdate, after the camera moved) it writes its elements' Transforms, so their world
// positions follow the camera. Canvases draw after the world, lowest sortingOrder first.
class Canvas : public Component {
    ENG_COMPONENT(Canvas)
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{1920, 1080};
    // 0 = match width, 1 = match height, in between a logarithmic blend.
    float matchWidthOrHeight = 1;

    // Screen pixels per reference pixel for an output of w x h pixels.
    float scaleFactor(int outputWidth, int outputHeight) const;

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace eng
