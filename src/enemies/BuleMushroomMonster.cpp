/*
 * Walks the enemy between minX and maxX and hands its contacts to the shared rules. Start looks up
 * the references that context() and Die later use. Both physics callbacks build a fresh context,
 * so the rules see the current isDie, and a fatal contact calls back into Die. Once isDie is set,
 * Update no longer moves it.
 */
#include "enemies/BuleMushroomMonster.h"

#include "enemies/EnemyRules.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Animator.h"
#include "play/GameController.h"
#include "player/PlayerController.h"

// The row has no stomp entry, and Update never calls StompRule. The solid hero hit has no
// whileAlive test, unlike the trigger one.
const ContactRow BuleMushroomMonster::kContacts = ContactRow::of("BuleMushroomMonster")
                                                   .shotBy(Shot::standard)
                                                   .diesOnHuc(true, true)
                                                   .heroSolid(HeroHit::side())
                                                   .heroTrigger(HeroHit::side().whileAlive());

ENG_REGISTER(BuleMushroomMonster) {
    t.field("maxX", &BuleMushroomMonster::maxX);
    t.field("minX", &BuleMushroomMonster::minX);
    t.field("direction", &BuleMushroomMonster::direction);
    t.field("myAnimator", &BuleMushroomMonster::myAnimator);
    t.field("playerControl", &BuleMushroomMonster::playerControl);
    t.field("gameControl", &BuleMushroomMonster::gameControl);
    t.field("myCollider", &BuleMushroomMonster::myCollider);
    t.field("isDie", &BuleMushroomMonster::isDie);
    t.method("Die", &BuleMushroomMonster::Die);
}

void BuleMushroomMonster::Start() {
    direction = -1;
    myAnimator = GetComponent<eng::Animator>();
    myCollider = GetComponent<eng::CircleCollider2D>();
    playerControl = world().FindObjectOfType<PlayerController>();
    gameControl = world().FindObjectOfType<GameController>();
}

void BuleMushroomMonster::Update() {
    if (isDie) return;
    eng::Vector3 p = transform().position();
    // Clamping comes before the bound test, so a step past maxX is pulled back to exactly maxX and
    // then counts as having reached it.
    p.x = eng::Mathf::Clamp(p.x, minX, maxX);
    transform().setPosition(p);
    if (p.x >= maxX || p.x <= minX) {
        direction = -direction;
        transform().setRotation(transform().rotation() * eng::Quaternion::Euler(0, 180, 0));
    }
    // The step is along the local left axis, so the half turn above is what reverses the walk. At
    // 60 frames per second it moves about 0.033 units, enough to leave the bound before the next
    // test.
    transform().Translate(eng::Vector3{-kWalkSpeed * eng::Time::deltaTime(), 0, 0});
}

EnemyContext BuleMushroomMonster::context() {
    return {.enemy = transform(), .hero = playerControl.get(), .isDie = isDie, .ownCollider = myCollider.get(),
            .die = [this] { Die(); }};
}

void BuleMushroomMonster::OnCollisionEnter2D(eng::Collision2D& c) {
    EnemyContact(kContacts, context(), *c.gameObject, false);
}

void BuleMushroomMonster::OnTriggerEnter2D(eng::Collider2D& other) {
    EnemyContact(kContacts, context(), other.gameObject(), true);
}

void BuleMushroomMonster::Die() {
    StandardDeath(*this, kContacts.death, dying_, isDie, myAnimator.get(), myCollider.get());
}
