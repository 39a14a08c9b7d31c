/*
 * Adds a turn about z on each frame, scaled by frame time, with timeDirection counting down to the
 * next reversal when the object rocks.
 */
#include "objects/RotateControl.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

ENG_REGISTER(RotateControl) {
    t.field("timeDirection", &RotateControl::timeDirection);
    t.field("direction", &RotateControl::direction);
    t.field("isNormal", &RotateControl::isNormal);
}

void RotateControl::Update() {
    const float dt = eng::Time::deltaTime();
    if (isNormal) {
        transform().Rotate(eng::Vector3{0, 0, dt * kSpinDegreesPerSecond});
        return;
    }
    if (timeDirection >= 0) {
        timeDirection -= dt;
    } else {
        // At 30 degrees a second the first 0.3 s covers 9 degrees and each later 0.6 s covers 18,
        // so the swing stays between about -9 and 9.
        direction = -direction;
        timeDirection = kRockSwingSeconds;
    }
    transform().Rotate(eng::Vector3{0, 0, dt * kRockDegreesPerSecond * static_cast<float>(direction)});
}
