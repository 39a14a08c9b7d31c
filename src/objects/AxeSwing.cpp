/*
 * Moves an object on a circle around its pivot as a pendulum. Start sets the angle and rope
 * length, Update advances angle and speed in substeps, and place turns the angle into a position.
 * As the position is rebuilt from the pivot each frame, a moving pivot carries the axe along.
 */
#include "objects/AxeSwing.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kMinLength = 0.05f;  // units; a blade on its pivot has no swing
}  // namespace

void AxeSwing::Start() {
    theta_ = startAngle * kDegToRad;
    omega_ = 0;
    if (const eng::Object* p = pivot.get()) {
        const eng::Vector3 d = transform().position() - p->transform().position();
        // Only the distance is taken from the scene: an offset of (3, -4) gives length 5, while
        // the direction comes from startAngle.
        length_ = std::sqrt(d.x * d.x + d.y * d.y);
    }
    place();
}

void AxeSwing::Update() {
    if (length_ < kMinLength) return;
    // Semi-implicit Euler conserves the swing's energy over time: the axe neither dies down nor
    // winds up.
    const float h = eng::Time::deltaTime() / kSubsteps;
    for (int i = 0; i < kSubsteps; ++i) {
        // The speed must change before the angle uses it; stepping the angle with the old speed
        // would add energy to the swing.
        omega_ -= gravity / length_ * std::sin(theta_) * h;
        theta_ += omega_ * h;
    }
    place();
}

void AxeSwing::place() {
    const eng::Object* p = pivot.get();
    if (!p || length_ < kMinLength) return;
    const eng::Vector3 c = p->transform().position();
    const float z = transform().position().z;
    transform().setPosition({c.x + length_ * std::sin(theta_), c.y - length_ * std::cos(theta_), z});
}

float AxeSwing::angleDegrees() const { return theta_ / kDegToRad; }
float AxeSwing::speedDegrees() const { return omega_ / kDegToRad; }

ENG_REGISTER(AxeSwing) {
    t.field("pivot", &AxeSwing::pivot);
    t.field("startAngle", &AxeSwing::startAngle);
    t.field("gravity", &AxeSwing::gravity);
}
