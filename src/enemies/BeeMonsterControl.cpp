/*
 * Moves the bee toward the hero each frame, then tests for a stomp from the new position. Trigger
 * contacts go through the shared contact row, and both a shot and a stomp end in Die. Once isDie
 * is set the pursuit stops, which leaves the falling body to physics.
 */
#include "enemies/BeeMonsterControl.h"

#include "enemies/EnemyRules.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "player/PlayerController.h"

// Its sting hurts whatever the shield, also while it falls dead; its rays sit lower and are shorter.
const ContactRow BeeMonsterControl::kContacts = ContactRow::of("BeeMonsterControl")
                                                 .stompedBy(Stomp::bee)
                                                 .shotBy(Shot::standard)
                                                 .heroTrigger(HeroHit::side().noShield().noStop().fixed(1))
                                                 .dies(kDeathWithoutAnimation);

ENG_REGISTER(BeeMonsterControl) {
    t.field("player", &BeeMonsterControl::player);
    t.field("incre", &BeeMonsterControl::incre);
    t.field("playerLayer", &BeeMonsterControl::playerLayer);
    t.field("isRaycast", &BeeMonsterControl::isRaycast);
    t.field("isDie", &BeeMonsterControl::isDie);
    t.method("Die", &BeeMonsterControl::Die);
}

void BeeMonsterControl::Start() {
    incre = 0;
    player = world().FindObjectOfType<PlayerController>();
}

void BeeMonsterControl::Update() {
    // Without a hero (the home scene) the bee just hovers where it was made.
    PlayerController* hero = player.get();
    if (!hero) return;
    if (!isDie) {
        // The share grows per frame, not per second. After 1000 frames it is about 0.03, so a hero
        // 5 units away draws a step of about 0.15 units.
        incre += kPursuitGrowthPerFrame;
        const eng::Vector3 from = transform().position();
        const eng::Vector3 to = hero->transform().position();
        eng::Vector3 p = eng::Vector3::Lerp(from, to, incre);
        // Only x and y follow the hero; the bee keeps its own depth.
        p.z = from.z;
        transform().setPosition(p);
        transform().setRotation(p.x > to.x ? eng::Quaternion::Euler(0, 0, 0) : eng::Quaternion::Euler(0, 180, 0));
    }
    // Runs after the move so that the rays start where the bee now is. For a dead bee it returns
    // without effect.
    StompRule(kContacts, transform(), playerLayer, hero, isRaycast, isDie, [this] { Die(); });
}

void BeeMonsterControl::OnTriggerEnter2D(eng::Collider2D& other) {
    EnemyContact(kContacts, {.enemy = transform(), .hero = player.get(), .isDie = isDie, .die = [this] { Die(); }},
                 other.gameObject(), true);
}

void BeeMonsterControl::Die() {
    StandardDeath(*this, kContacts.death, dying_, isDie, nullptr, GetComponent<eng::BoxCollider2D>());
}
