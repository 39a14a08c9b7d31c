/*
 * Computes the canvas scale from the output size and ties the canvas to UiSystem, which gets it
 * once in Awake and lays it out in each LateUpdate.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace eng {

float Canvas::scaleFactor(int w, int h) const {
    // The floors of 1 keep the divisions and logarithms finite.
    const float rw = std::max(1.0f, referenceResolution.x);
    const float rh = std::max(1.0f, referenceResolution.y);
    const float sw = std::max(1, w) / rw;
    const float sh = std::max(1, h) / rh;
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    if (m >= 1) return sh;
    if (m <= 0) return sw;
    // With sw 2, sh 0.5 and m 0.5 the logs 1 and -1 cancel to scale 1; a plain average would give
    // 1.25.
    return std::exp2(std::log2(sw) * (1 - m) + std::log2(sh) * m);
}

void Canvas::Awake() { world().system<UiSystem>().addCanvas(*this); }

void Canvas::LateUpdate() { world().system<UiSystem>().layoutCanvas(*this); }

ENG_REGISTER(Canvas) {
    t.field("sortingOrder", &Canvas::sortingOrder);
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace eng
