#include "enemies/BatMonsterController.h"

#include "enemies/EnemyRules.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "player/PlayerController.h"

// Solid or trigger, a touch from the hero hurts it (the shield kills the bat instead); a dead bat
// keeps its box solid, so only its solid touch still hurts.
const ContactRow BatMonsterController::kContacts = ContactRow::of("BatMonsterController")
                                                    .stompedBy(Stomp::standard)
                                                    .shotBy(Shot::standard)
                                                    .diesOnHuc(true, true)
                                                    .heroSolid(HeroHit::side())
                                                    .heroTrigger(HeroHit::side().whileAlive())
                                                    .dies(kDeathWithoutTrigger);

ENG_REGISTER(BatMonsterController) {
    t.field("minX", &BatMonsterController::minX);
    t.field("minY", &BatMonsterController::minY);
    t.field("maxX", &BatMonsterController::maxX);
    t.field("maxY", &BatMonsterController::maxY);
    t.field("vX", &BatMonsterController::vX);
    t.field("vY", &BatMonsterController::vY);
    t.field("directionX", &BatMonsterController::directionX);
    t.field("directionY", &BatMonsterController::directionY);
    t.field("isDie", &BatMonsterController::isDie);
    t.field("playerControl", &BatMonsterController::playerControl);
    t.field("myAnimator", &BatMonsterController::myAnimator);
    t.field("playerLayer", &BatMonsterController::playerLayer);
    t.field("isRaycast", &BatMonsterController::isRaycast);
    t.method("Die", &BatMonsterController::Die);
}

void BatMonsterController::Start() {
    playerControl = world().FindObjectOfType<PlayerController>();
    myAnimator = GetComponent<eng::Animator>();
}

void BatMonsterController::Update() {
    if (isDie) return;
    StompRule(kContacts, transform(), playerLayer, playerControl.get(), isRaycast, isDie, [this] { Die(); });
    if (isDie) return;
    // It flies by its own steps: whatever a bump gave its body is dropped.
    if (auto* body = GetComponent<eng::Rigidbody2D>()) body->setVelocity({0, 0});
    eng::Vector3 p = transform().localPosition();
    p.x = eng::Mathf::Clamp(p.x, minX, maxX);
    p.y = eng::Mathf::Clamp(p.y, minY, maxY);
    transform().setLocalPosition(p);
    // A fixed step per frame along its own axes: turned, a positive x step goes left. The turn
    // lands a frame after the bound, so the bat reverses within two frames and faces its flight.
    transform().Translate(eng::Vector3{vX * static_cast<float>(directionX), vY * static_cast<float>(directionY), 0});
    p = transform().localPosition();
    if (p.x <= minX) {
        directionX = -directionX;
        if (vX != 0) transform().setRotation(eng::Quaternion::Euler(0, 180, 0));
    }
    if (p.x >= maxX) {
        directionX = -directionX;
        if (vX != 0) transform().setRotation(eng::Quaternion::Euler(0, 0, 0));
    }
    if (p.y <= minY || p.y >= maxY) directionY = -directionY;
}

EnemyContext BatMonsterController::context() {
    return {.enemy = transform(), .hero = playerControl.get(), .isDie = isDie, .die = [this] { Die(); }};
}

void BatMonsterController::OnCollisionEnter2D(eng::Collision2D& c) { EnemyContact(kContacts, context(), *c.gameObject, false); }

void BatMonsterController::OnTriggerEnter2D(eng::Collider2D& other) {
    EnemyContact(kContacts, context(), other.gameObject(), true);
}

// The dead bat drops with its box still solid.
void BatMonsterController::Die() { StandardDeath(*this, kContacts.death, dying_, isDie, myAnimator.get(), nullptr); }
