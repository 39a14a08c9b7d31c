/*
 * Releases bees by two routes that both end in BeeBorn. In the first, Update spends isGen to start
 * BeeBornCo, which sends a bee and gives isGen back after the wait, so the flag works as a
 * cooldown. In the second, a wall contact starts ChangeColor when isInBoss is set. Contacts go to
 * EnemyContact with the row that isInBoss selects, and a kill comes back through Die.
 */
#include "enemies/BeeHomeControl.h"

#include <cmath>

#include "enemies/EnemyRules.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerController.h"

// Touching it hurts even a shielded hero, alive or dead. A bullet kills a level hive; the hives
// boss 2 drops let bullets fly on (their row has no shot).
const ContactRow BeeHomeControl::kContacts = ContactRow::of("BeeHomeControl")
                                              .shotBy(Shot::standard)
                                              .heroSolid(HeroHit::side().noShield().noStop().fixed(1))
                                              .heroTrigger(HeroHit::side().noShield().noStop().fixed(1))
                                              .dies(kDeathWithoutAnimation);
const ContactRow BeeHomeControl::kBossContacts = ContactRow::of("BeeHomeControl in a boss level")
                                                  .heroSolid(HeroHit::side().noShield().noStop().fixed(1))
                                                  .heroTrigger(HeroHit::side().noShield().noStop().fixed(1))
                                                  .dies(kDeathWithoutAnimation);

ENG_REGISTER(BeeHomeControl) {
    t.field("isDie", &BeeHomeControl::isDie);
    t.field("isGen", &BeeHomeControl::isGen);
    t.field("beeMonster", &BeeHomeControl::beeMonster);
    t.field("distance", &BeeHomeControl::distance);
    t.field("player", &BeeHomeControl::player);
    t.field("isInBoss", &BeeHomeControl::isInBoss);
    t.field("beeCount", &BeeHomeControl::beeCount);
    t.method("Die", &BeeHomeControl::Die);
}

void BeeHomeControl::Start() {
    player = world().FindObjectOfType<PlayerController>();
    // Only BeeBornCo sets isGen again, and it starts only while isGen is true, so clearing it here
    // shuts the proximity route for good. isInBoss has to be set before Start runs.
    if (isInBoss) isGen = false;
}

bool BeeHomeControl::onHomeScene() const { return eng::Engine::instance().scenes().activeSceneName() == kHomeScene; }

void BeeHomeControl::Update() {
    if (onHomeScene()) {
        if (isGen) {
            StartCoroutine(BeeBornCo());
            isGen = false;
        }
        return;
    }
    PlayerController* hero = player.get();
    if (!hero) return;
    // Height is ignored: a hive at x 7 and a hero at x 3 give 4, which is still in range however
    // far apart they are vertically.
    distance = std::abs(transform().position().x - hero->transform().position().x);
    if (distance <= kBeeRangeUnits && !isDie && isGen) {
        StartCoroutine(BeeBornCo());
        isGen = false;
    }
}

eng::Routine BeeHomeControl::BeeBornCo() {
    BeeBorn();
    co_await eng::WaitForSeconds(kBeeEverySeconds);
    isGen = true;
}

void BeeHomeControl::BeeBorn() {
    if (onHomeScene()) {
        // Update keeps restarting BeeBornCo on this scene whenever isGen returns, so this count is
        // what holds the total to one bee.
        if (beeCount > 0) return;
        ++beeCount;
    }
    const eng::Object* original = beeMonster.get();
    if (!original) return;
    // A root object of its own: the bee lives on when the hive dies or is put away.
    eng::Object* bee = world().Instantiate(*original, transform().position(), eng::Quaternion::identity());
    bee->SetActive(true);
}

void BeeHomeControl::tint(const eng::Color& c) {
    if (auto* sprite = GetComponent<eng::SpriteRenderer>()) sprite->color = c;
}

// Five blinks of 0.02 s red wait and 0.02 s white wait take about 0.2 s, then the first bee comes,
// and the second one second later.
eng::Routine BeeHomeControl::ChangeColor() {
    for (int i = 0; i < kBlinks; ++i) {
        co_await eng::WaitForSeconds(kBlinkHalfSeconds);
        tint({1, 0, 0, 1});
        co_await eng::WaitForSeconds(kBlinkHalfSeconds);
        tint(eng::Color::white());
    }
    BeeBorn();
    co_await eng::WaitForSeconds(kSecondBeeSeconds);
    BeeBorn();
    // Put away, not destroyed: boss 2 places and activates it again.
    gameObject().SetActive(false);
}

EnemyContext BeeHomeControl::context() {
    return {.enemy = transform(), .hero = player.get(), .isDie = isDie, .die = [this] { Die(); }};
}

void BeeHomeControl::OnTriggerEnter2D(eng::Collider2D& other) {
    EnemyContact(isInBoss ? kBossContacts : kContacts, context(), other.gameObject(), true);
}

void BeeHomeControl::OnCollisionEnter2D(eng::Collision2D& c) {
    if (c.gameObject->CompareTag("wall") && isInBoss) StartCoroutine(ChangeColor());
    EnemyContact(isInBoss ? kBossContacts : kContacts, context(), *c.gameObject, false);
}

void BeeHomeControl::Die() {
    // With no animator passed, StandardDeath skips the animation flag.
    StandardDeath(*this, kContacts.death, dying_, isDie, nullptr, GetComponent<eng::BoxCollider2D>());
}
