/*
 * Keeps the boots overlay on the hero. Start finds the hero and the overlay's own animator; each
 * FixedUpdate then sets visibility, moves towards target, copies its facing and feeds the animator
 * from the hero's state. Without a hero the whole step is skipped, while a missing target or
 * animator skips only its own part.
 */
#include "player/BootStateControl.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"

void BootStateControl::Start() {
    playerControl = world().FindObjectOfType<PlayerController>();
    playerAnimator = GetComponent<eng::Animator>();
}

void BootStateControl::FixedUpdate() {
    PlayerController* hero = playerControl.get();
    if (!hero) return;
    if (auto* sprite = GetComponent<eng::SpriteRenderer>()) {
        sprite->sortingLayerName = hero->isBoot ? "Player" : "Default";
        // The layer alone does not hide the boots here (nothing opaque covers the Default layer),
        // so they are drawn only while they are on.
        sprite->setEnabled(hero->isBoot);
    }

    if (eng::Object* t = target.get()) {
        const eng::Vector3 from = transform().position();
        const eng::Vector3 to = t->transform().position();
        // Closes a fraction of the gap per step: for a step of 0.02 s, k is 0.8, so a gap of 1
        // unit shrinks to 0.2.
        const float k = eng::Time::deltaTime() * kFollowRate;
        transform().setPosition(from + (to - from) * k);
        // A left-facing target has turned half about y, so its forward points to -z.
        if (t->transform().forward().z < -0.5f) RotateLeft();
        else RotateRight();
    }

    if (eng::Animator* anim = playerAnimator.get()) {
        const eng::Rigidbody2D* body = hero->playerRigid.get();
        // Speed is the size of the horizontal velocity, so running left at -3 gives 3.
        anim->SetFloat("speed", body ? std::fabs(body->velocity().x) : 0.0f);
        anim->SetBool("isJump", hero->isGround1);
        anim->SetBool("isCling", hero->isCling);
    }
}

void BootStateControl::RotateLeft() { transform().setRotation(eng::Quaternion::Euler(0, 180, 0)); }
void BootStateControl::RotateRight() { transform().setRotation(eng::Quaternion::identity()); }

ENG_REGISTER(BootStateControl) {
    t.field("playerControl", &BootStateControl::playerControl);
    t.field("target", &BootStateControl::target);
    t.field("playerAnimator", &BootStateControl::playerAnimator);
    t.method("RotateLeft", &BootStateControl::RotateLeft);
    t.method("RotateRight", &BootStateControl::RotateRight);
}
