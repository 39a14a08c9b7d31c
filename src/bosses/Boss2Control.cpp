/*
 * Runs the attack cycle of a boss that sits on another object, reached through the boss reference.
 * Update counts time down and, once it has run out, checks that the boss lives, starts the
 * animation and the camera shake, drops both hives and rearms the timer. BossIdle ends the
 * animation later through Invoke, well before the next attack is due.
 */
#include "bosses/Boss2Control.h"

#include "bosses/Boss2.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "play/CameraFollow.h"

ENG_REGISTER(Boss2Control) {
    t.field("beeHome1", &Boss2Control::beeHome1);
    t.field("beeHome2", &Boss2Control::beeHome2);
    t.field("boss", &Boss2Control::boss);
    t.field("bossAnimator", &Boss2Control::bossAnimator);
    t.field("minX", &Boss2Control::minX);
    t.field("maxX", &Boss2Control::maxX);
    t.field("posY", &Boss2Control::posY);
    t.field("time", &Boss2Control::time);
    t.method("BossIdle", &Boss2Control::BossIdle);
}

void Boss2Control::Start() {
    if (eng::Object* b = boss.get()) bossAnimator = b->GetComponent<eng::Animator>();
}

void Boss2Control::Update() {
    // The frame that takes time to zero or below still returns here, so the attack comes on the
    // following frame.
    if (time > 0) {
        time -= eng::Time::deltaTime();
        return;
    }
    eng::Object* b = boss.get();
    if (!b) return;
    // After the boss is beaten time stays run out, so this check is what stops further attacks on
    // every later frame. It also means that clearing "isDie" below cannot undo a death animation.
    if (const Boss2* control = b->GetComponent<Boss2>(); !control || control->IsDie()) return;
    if (eng::Animator* anim = bossAnimator.get()) {
        anim->SetBool("isAttack", true);
        anim->SetBool("isDie", false);
    }
    if (CameraFollow* camera = world().FindObjectOfType<CameraFollow>()) camera->shakeIntensity = kShakeSeconds;
    drop(beeHome1);
    drop(beeHome2);
    time = kAttackEverySeconds;
    Invoke("BossIdle", kAttackAnimSeconds);
}

void Boss2Control::drop(const eng::Ref<eng::Object>& hive) {
    eng::Object* h = hive.get();
    if (!h) return;
    h->SetActive(true);
    h->transform().setPosition({eng::Random::Range(minX, maxX), posY, transform().position().z});
    // Dropped again from the top, not carrying on at the speed of its last fall.
    if (auto* body = h->GetComponent<eng::Rigidbody2D>()) body->setVelocity({0, 0});
}

void Boss2Control::BossIdle() {
    if (eng::Animator* anim = bossAnimator.get()) anim->SetBool("isAttack", false);
}
