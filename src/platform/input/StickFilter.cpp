#include "platform/input/StickFilter.h"

#include <algorithm>
#include <cmath>

namespace eng {

void StickFilter::set(float rawX, float rawY) {
    rawX_ = std::clamp(rawX, -1.0f, 1.0f);
    rawY_ = std::clamp(rawY, -1.0f, 1.0f);
    // A radial dead zone keeps diagonals as reachable as the axes; a per-axis one
    // would snap slightly-off-axis pushes onto the axis.
    const float magnitude = std::hypot(rawX_, rawY_);
    if (magnitude <= kDeadZoneFraction) {
        x_ = y_ = 0.0f;
    } else {
        const float scaled = std::min(1.0f, (magnitude - kDeadZoneFraction) / (1.0f - kDeadZoneFraction));
        x_ = rawX_ / magnitude * scaled;
        y_ = rawY_ / magnitude * scaled;
    }
    dirX_ = nextDirection(dirX_, x_);
    dirY_ = nextDirection(dirY_, y_);
}

void StickFilter::reset() {
    rawX_ = rawY_ = x_ = y_ = 0.0f;
    dirX_ = dirY_ = 0;
}

int StickFilter::nextDirection(int current, float value) {
    // A flick straight across engages the opposite side without passing through centre.
    if (value >= kPressFraction) return 1;
    if (value <= -kPressFraction) return -1;
    if (current > 0 && value >= kReleaseFraction) return 1;
    if (current < 0 && value <= -kReleaseFraction) return -1;
    return 0;
}

}  // namespace eng
