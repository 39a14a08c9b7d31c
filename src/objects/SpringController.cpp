/*
 * Squashes the pad frame by frame while isSpring is set, then restores its scale and pushes the
 * hero up. The collision callbacks set and clear that flag, and Update does the rest.
 */
#include "objects/SpringController.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/PlayerController.h"

void SpringController::Start() { player = world().FindObjectOfType<PlayerController>(); }

void SpringController::Update() {
    if (!isSpring) return;
    eng::Vector3 s = transform().localScale();
    // From 1 the scale runs 0.9, 0.8, 0.7, and the third frame goes on to the launch.
    s.y = std::clamp(s.y, kMinScaleY, 1.0f) - kSquashPerFrame;
    transform().setLocalScale(s);
    if (s.y > kMinScaleY) return;
    // Cleared before the push so that one landing gives one launch.
    isSpring = false;
    s.y = 1;
    transform().setLocalScale(s);
    if (PlayerController* hero = player.get())
        if (eng::Rigidbody2D* body = hero->GetComponent<eng::Rigidbody2D>()) body->AddForce({0, kLaunchForce});
}

void SpringController::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Player") && !isSpringPlayer) isSpring = true;
}

void SpringController::OnCollisionExit2D(eng::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    // Leaving early stops the squash where it is, and the delayed call brings the scale back to 1.
    isSpring = false;
    Invoke("NormalScale", kNormalScaleDelaySeconds);
}

void SpringController::NormalScale() { transform().setLocalScale({1, 1, 1}); }

ENG_REGISTER(SpringController) {
    t.field("isSpring", &SpringController::isSpring);
    t.field("isSpringPlayer", &SpringController::isSpringPlayer);
    t.field("player", &SpringController::player);
    t.method("NormalScale", &SpringController::NormalScale);
}
