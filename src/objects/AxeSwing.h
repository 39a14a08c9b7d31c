#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

// What swings a hanging axe: a frictionless pendulum about `pivot`, let go from rest at
// `startAngle` (degrees from straight down, positive to the right), so it slows at the top of
// each swing and is fastest at the bottom. The rope length is the distance to the pivot at start.
class AxeSwing : public eng::Component {
    ENG_COMPONENT(AxeSwing)
public:
    static constexpr int kSubsteps = 4;  // per frame, keeps the swing even at long frames

    eng::Ref<eng::Object> pivot;
    float startAngle = 55.0f;  // degrees
    float gravity = 20.0f;     // units per second squared; with the length it sets the period

    void Start() override;
    void Update() override;

    // Current angle from straight down (degrees) and angular speed (degrees per second).
    float angleDegrees() const;
    float speedDegrees() const;
    float length() const { return length_; }

private:
    void place();
    float theta_ = 0;  // radians
    float omega_ = 0;  // radians per second
    float length_ = 0;
};
