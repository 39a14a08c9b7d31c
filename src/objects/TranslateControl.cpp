/*
 * Moves the object sideways at a constant speed, reversing direction at either bound.
 */
#include "objects/TranslateControl.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

void TranslateControl::FixedUpdate() {
    eng::Vector3 p = transform().position();
    p.x = eng::Mathf::Clamp(p.x, minX, maxX);
    transform().setPosition(p);
    if (p.x >= maxX || p.x <= minX) direction = -direction;
    // The minus makes direction -1 mean towards maxX: -2 times -1 gives 2 units per second along
    // positive x.
    transform().Translate(eng::Vector3{-kSpeed, 0, 0} * (static_cast<float>(direction) * eng::Time::deltaTime()));
}

ENG_REGISTER(TranslateControl) {
    t.field("maxX", &TranslateControl::maxX);
    t.field("minX", &TranslateControl::minX);
    t.field("direction", &TranslateControl::direction);
}
