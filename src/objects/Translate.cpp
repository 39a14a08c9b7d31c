/*
 * Moves the object up and down, reversing at minY and maxY and picking a separate speed for each
 * way.
 */
#include "objects/Translate.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

void Translate::Update() {
    eng::Vector3 p = transform().position();
    // Clamping first puts an overshoot exactly on the bound; the move below then leaves the bound,
    // without which the next frame would flip direction again.
    p.y = eng::Mathf::Clamp(p.y, minY, maxY);
    transform().setPosition(p);
    if (p.y <= minY) {
        speed = kRiseSpeed;
        direction = -direction;
    }
    if (p.y >= maxY) {
        speed = kSinkSpeed;
        direction = -direction;
    }
    transform().Translate(eng::Vector3{0, 1, 0} * (static_cast<float>(direction) * speed * eng::Time::deltaTime()));
}

ENG_REGISTER(Translate) {
    t.field("minY", &Translate::minY);
    t.field("maxY", &Translate::maxY);
    t.field("speed", &Translate::speed);
    t.field("direction", &Translate::direction);
}
