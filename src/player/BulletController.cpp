/*
 * Flies a bullet along its own x axis and retires it on impact. Start takes the direction from the
 * hero's rotation, Update moves by it, and the trigger handler switches the object off and asks
 * GameController for the hit effect.
 */
#include "player/BulletController.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "play/GameController.h"
#include "player/PlayerController.h"

void BulletController::Start() {
    playerControl = world().FindObjectOfType<PlayerController>();
    gameCotrol = world().FindObjectOfType<GameController>();
    if (PlayerController* hero = playerControl.get()) checkDirection(hero->transform().rotation().y);
}

void BulletController::Update() {
    // At speed 10, a frame of 0.02 s moves the bullet 0.2 units, with direction giving the sign.
    transform().Translate(eng::Vector3{1, 0, 0} * (eng::Time::deltaTime() * speed * static_cast<float>(direction)),
                          eng::Space::Self);
}

void BulletController::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::Object& o = other.gameObject();
    if (!o.CompareTag("wall") && !o.CompareTag("Huc")) return;
    // Being inactive is what marks a copy as free to ObjectPooler.
    gameObject().SetActive(false);
    if (GameController* control = gameCotrol.get()) control->BulletGun(transform());
}

// Expects the quaternion's y component, not an angle in degrees.
void BulletController::checkDirection(float directionPlayer) {
    // A right-facing hero has the identity rotation; the half turn about y gives y = +-1.
    direction = std::abs(directionPlayer) < 1e-3f ? 1 : -1;
}

ENG_REGISTER(BulletController) {
    t.field("playerControl", &BulletController::playerControl);
    t.field("gameCotrol", &BulletController::gameCotrol);
    t.field("direction", &BulletController::direction);
    t.field("isStarted", &BulletController::isStarted);
    t.field("speed", &BulletController::speed);
    t.method("checkDirection", &BulletController::checkDirection);
}
