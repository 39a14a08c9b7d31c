/*
 * Keeps a stationary enemy turned towards the hero and launches copies of the banana template in a
 * timed loop. Update derives direction and rotation from distance and starts ThrowBanana when
 * isThrow is set; the coroutine uses direction for the push and sets isThrow again after its wait.
 * Trigger contacts go through the shared rules, where a bullet leads to Die.
 */
#include "enemies/MonkeyMonsterControl.h"

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "player/PlayerController.h"

const ContactRow MonkeyMonsterControl::kContacts = ContactRow::of("MonkeyMonsterControl").shotBy(Shot::standard);

ENG_REGISTER(MonkeyMonsterControl) {
    t.field("player", &MonkeyMonsterControl::player);
    t.field("banana", &MonkeyMonsterControl::banana);
    t.field("direction", &MonkeyMonsterControl::direction);
    t.field("isThrow", &MonkeyMonsterControl::isThrow);
    t.field("distance", &MonkeyMonsterControl::distance);
    t.field("isDie", &MonkeyMonsterControl::isDie);
    t.field("myAnimator", &MonkeyMonsterControl::myAnimator);
    t.method("Die", &MonkeyMonsterControl::Die);
}

void MonkeyMonsterControl::Start() {
    player = world().FindObjectOfType<PlayerController>();
    myAnimator = GetComponent<eng::Animator>();
}

void MonkeyMonsterControl::Update() {
    // Also while dying: it keeps facing the hero and may throw once more.
    if (PlayerController* hero = player.get()) distance = transform().position().x - hero->transform().position().x;
    // Without a hero, distance keeps its last value and so does the facing; from the initial 0 the
    // else branch gives direction 1.
    if (distance < 0) {
        direction = -1;
        transform().setRotation(eng::Quaternion::Euler(0, 180, 0));
    } else {
        direction = 1;
        transform().setRotation(eng::Quaternion::identity());
    }
    if (isThrow) {
        isThrow = false;
        StartCoroutine(ThrowBanana());
    }
}

eng::Routine MonkeyMonsterControl::ThrowBanana() {
    if (eng::Object* templ = banana.get()) {
        eng::Object* b = world().Instantiate(*templ, transform().position(), eng::Quaternion::identity());
        b->SetActive(true);
        // Range leaves out its upper end, so r runs from 100 to 399. With the hero to the right,
        // direction is -1 and r = 250 gives -1 * (250 * -1) = +250, a push to the right.
        const int r = eng::Random::Range(kPushMin, kPushEnd);
        // A purely horizontal push towards the hero; the banana's own gravity makes the arc.
        if (auto* body = b->GetComponent<eng::Rigidbody2D>())
            body->AddForce(eng::Vector2{-1, 0} * static_cast<float>(r * direction));
    }
    // The wait stands outside the template test, so with no banana set the loop goes on and looks
    // again 1.5 s later.
    co_await eng::WaitForSeconds(kThrowSeconds);
    isThrow = true;
}

void MonkeyMonsterControl::OnTriggerEnter2D(eng::Collider2D& other) {
    EnemyContact(kContacts, {.enemy = transform(), .hero = player.get(), .isDie = isDie, .die = [this] { Die(); }},
                 other.gameObject(), true);
}

void MonkeyMonsterControl::Die() {
    StandardDeath(*this, kContacts.death, dying_, isDie, myAnimator.get(), GetComponent<eng::BoxCollider2D>());
}
