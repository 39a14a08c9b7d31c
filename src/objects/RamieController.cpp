#include "objects/RamieController.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void RamieController::Awake() { tmp = minY; }

void RamieController::Update() {
    // While the game is paused nothing moves; without this the turn tests would flip the
    // direction and queue a restore on every paused frame spent at an end of the band.
    if (eng::Time::deltaTime() <= 0) return;
    eng::Vector3 p = transform().position();
    p.y = std::clamp(p.y, minY, std::max(minY, maxY));
    p.y += speed * eng::Time::deltaTime() * static_cast<float>(directionY);
    transform().setPosition(p);
    if (p.y <= minY) directionY = -directionY;
    if (p.y >= maxY) {
        directionY = -directionY;
        minY = maxY - kTopBand;
        isDelay = true;
        speed = kTopSpeed;
        Invoke("DelayTop", kTopDelaySeconds);
    }
}

void RamieController::DelayTop() {
    speed = kSpeed;
    isDelay = false;
    minY = tmp;
}

ENG_REGISTER(RamieController) {
    t.field("minY", &RamieController::minY);
    t.field("maxY", &RamieController::maxY);
    t.field("directionY", &RamieController::directionY);
    t.field("isDelay", &RamieController::isDelay);
    t.field("tmp", &RamieController::tmp);
    t.field("speed", &RamieController::speed);
    t.method("DelayTop", &RamieController::DelayTop);
}
