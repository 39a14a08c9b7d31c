/*
 * Turns a rooted enemy to face the hero each frame and hands its contacts to the shared rules.
 * Update writes one of two rotations, and a solid hero contact then plays the attack and reads
 * that rotation back for the knock-back, so the facing is the state that links the two. A bullet
 * goes through the same dispatch to Die.
 */
#include "enemies/FlowerEnemy.h"

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Animator.h"
#include "player/PlayerController.h"

// Only the solid contact hurts the hero: once the standard death has made the collider a trigger,
// a dying flower no longer bites.
const ContactRow FlowerEnemy::kContacts =
    ContactRow::of("FlowerEnemy").shotBy(Shot::standard).heroSolid(HeroHit::side());

ENG_REGISTER(FlowerEnemy) {
    t.field("myAnimator", &FlowerEnemy::myAnimator);
    t.field("myCollider", &FlowerEnemy::myCollider);
    t.field("player", &FlowerEnemy::player);
    t.field("isDie", &FlowerEnemy::isDie);
    t.method("Die", &FlowerEnemy::Die);
}

void FlowerEnemy::Start() {
    myAnimator = GetComponent<eng::Animator>();
    myCollider = GetComponent<eng::BoxCollider2D>();
    player = world().FindObjectOfType<PlayerController>();
}

void FlowerEnemy::Update() {
    PlayerController* hero = player.get();
    if (!hero) return;
    // Faces left only while the hero is strictly to its left; level with it, it faces right.
    const bool heroLeft = hero->transform().position().x < transform().position().x;
    transform().setRotation(heroLeft ? eng::Quaternion::Euler(0, 0, 0) : eng::Quaternion::Euler(0, 180, 0));
}

// The exact test against 0 works because Update writes either Euler(0, 0, 0), whose y is 0, or
// Euler(0, 180, 0), whose y is 1. Hero at x = 3, flower at x = 5: y is 0, so the push is -1.
int FlowerEnemy::BiteDirection() const { return transform().rotation().y == 0.0f ? -1 : 1; }

EnemyContext FlowerEnemy::context() {
    return {.enemy = transform(),
            .hero = player.get(),
            .isDie = isDie,
            .ownCollider = myCollider.get(),
            .die = [this] { Die(); },
            .beforeHeroHit =
                [this] {
                    if (eng::Animator* a = myAnimator.get()) a->SetTrigger("isAttack");
                },
            .knockBack = [this] { return BiteDirection(); }};
}

void FlowerEnemy::OnCollisionEnter2D(eng::Collision2D& c) { EnemyContact(kContacts, context(), *c.gameObject, false); }

void FlowerEnemy::OnTriggerEnter2D(eng::Collider2D& other) {
    EnemyContact(kContacts, context(), other.gameObject(), true);
}

void FlowerEnemy::Die() { StandardDeath(*this, kContacts.death, dying_, isDie, myAnimator.get(), myCollider.get()); }
