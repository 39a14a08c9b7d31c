/*
 * Bobs an item between two heights once its delay has run out, and stops as soon as the item's
 * BulletItemControl reports it collected, leaving the HUD flight to move it alone.
 */
#include "objects/BulletTranslate.h"

#include <algorithm>

#include "objects/BulletItemControl.h"
#include "platform/core/Time.h"

void BulletTranslate::Update() {
    if (auto* item = GetComponent<BulletItemControl>(); item && item->IsCollected()) return;
    const float dt = eng::Time::deltaTime();
    eng::Vector3 at = transform().position();
    // Bounds are ordered first because std::clamp is undefined when the lower one exceeds the
    // upper.
    at.y = std::clamp(at.y, std::min(minY, maxY), std::max(minY, maxY));
    transform().setPosition(at);
    // A delay of 0 still costs one frame: the first update makes it negative and the next one sets
    // isMove.
    if (timeDelay >= 0) timeDelay -= dt;
    else isMove = true;
    // Clamping lets an overshoot meet this test: with minY 1, a y of 0.99 becomes 1 and the item
    // turns upward.
    if (at.y <= minY || at.y >= maxY) direction = -direction;
    if (isMove) transform().Translate(eng::Vector3{0, 1, 0} * (static_cast<float>(direction) * speed * dt), eng::Space::World);
}

ENG_REGISTER(BulletTranslate) {
    t.field("timeDelay", &BulletTranslate::timeDelay);
    t.field("minY", &BulletTranslate::minY);
    t.field("maxY", &BulletTranslate::maxY);
    t.field("speed", &BulletTranslate::speed);
    t.field("direction", &BulletTranslate::direction);
    t.field("isCollected", &BulletTranslate::isCollected);
    t.field("isMove", &BulletTranslate::isMove);
}
