/*
 * Drives an enemy that walks, and on seeing the player layer ahead curls up, rolls and goes back
 * to walking. Update moves it according to isNormal and isSpecial and casts the sight ray;
 * ChangeStateCo changes those flags over time and mirrors them to the animator. Collisions and
 * triggers go to EnemyContact with the shared contact row, and both that path and the stomp rule
 * are handed Die as their way to end the enemy.
 */
#include "enemies/RollEnemyControl.h"

#include "enemies/EnemyRules.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Animator.h"
#include "player/PlayerController.h"

// Stompable in its walking phase only: Update runs the stomp rule there.
const ContactRow RollEnemyControl::kContacts = ContactRow::of("RollEnemyControl")
                                                .stompedBy(Stomp::standard)
                                                .shotBy(Shot::standard)
                                                .heroSolid(HeroHit::side().whileAlive());

ENG_REGISTER(RollEnemyControl) {
    t.field("myCollider", &RollEnemyControl::myCollider);
    t.field("isNormal", &RollEnemyControl::isNormal);
    t.field("isStartSpecial", &RollEnemyControl::isStartSpecial);
    t.field("isSpecial", &RollEnemyControl::isSpecial);
    t.field("isRaycast", &RollEnemyControl::isRaycast);
    t.field("isRaycast1", &RollEnemyControl::isRaycast1);
    t.field("isDie", &RollEnemyControl::isDie);
    t.field("playerLayer", &RollEnemyControl::playerLayer);
    t.field("direction", &RollEnemyControl::direction);
    t.field("myAnimator", &RollEnemyControl::myAnimator);
    t.field("player", &RollEnemyControl::player);
    t.method("Die", &RollEnemyControl::Die);
}

// Puts the enemy in its walking phase, whatever the flags held before. direction is not reset
// here, so a value set earlier stays in force for the sight ray.
void RollEnemyControl::Start() {
    isNormal = true;
    isStartSpecial = false;
    isDie = false;
    isSpecial = false;
    myCollider = GetComponent<eng::CircleCollider2D>();
    myAnimator = GetComponent<eng::Animator>();
    player = world().FindObjectOfType<PlayerController>();
}

void RollEnemyControl::setAnim(const char* name, bool v) {
    if (auto* a = myAnimator.get()) a->SetBool(name, v);
}

void RollEnemyControl::Update() {
    const float dt = eng::Time::deltaTime();
    if (isNormal && !isSpecial) {
        transform().Translate(eng::Vector3{-kWalkSpeed * dt, 0, 0});
        if (!isDie) StompRule(kContacts, transform(), playerLayer, player.get(), isRaycast1, isDie, [this] { Die(); });
    }
    const eng::Vector3 p = transform().position();
    // direction picks the world side of the ray: 1 looks towards -x and -1 towards +x, 5 units
    // far.
    isRaycast = static_cast<bool>(eng::Physics2D::Raycast({p.x, p.y}, eng::Vector2{-1, 0} * static_cast<float>(direction),
                                                          kSightUnits, static_cast<int>(playerLayer.value)));
    // A hit starts the coroutine again on each frame the hero stays in sight; its isNormal guard
    // ends the extra ones at once.
    if (isRaycast) StartCoroutine(ChangeStateCo());
    if (isSpecial && !isNormal) transform().Translate(eng::Vector3{-kRollSpeed * dt, 0, 0});
}

// While curling and uncurling both isNormal and isSpecial are false, so Update moves nothing. The
// roll lasts 3 s at 7 units per second, about 21 units if nothing stops it.
eng::Routine RollEnemyControl::ChangeStateCo() {
    if (!isNormal) co_return;
    isNormal = false;
    isStartSpecial = true;
    isSpecial = false;
    setAnim("isNormal", false);
    setAnim("isStartSpecial", true);
    setAnim("isInSpecial", false);
    co_await eng::WaitForSeconds(kCurlSeconds);
    isStartSpecial = false;
    isSpecial = true;
    setAnim("isStartSpecial", false);
    setAnim("isInSpecial", true);
    co_await eng::WaitForSeconds(kRollSeconds);
    isStartSpecial = true;
    isSpecial = false;
    setAnim("isStartSpecial", true);
    setAnim("isInSpecial", false);
    co_await eng::WaitForSeconds(kUncurlSeconds);
    isNormal = true;
    isStartSpecial = false;
    setAnim("isNormal", true);
    setAnim("isStartSpecial", false);
}

EnemyContext RollEnemyControl::context() {
    return {.enemy = transform(), .hero = player.get(), .isDie = isDie, .ownCollider = myCollider.get(),
            .die = [this] { Die(); }};
}

void RollEnemyControl::OnCollisionEnter2D(eng::Collision2D& c) {
    if (c.gameObject->CompareTag("wall")) {
        // Rotation and direction must flip together: the half turn reverses the local axis
        // Translate moves along, while the ray uses world x and follows direction alone.
        transform().setRotation(transform().rotation() * eng::Quaternion::Euler(0, 180, 0));
        direction = -direction;
    }
    EnemyContact(kContacts, context(), *c.gameObject, false);
}

void RollEnemyControl::OnTriggerEnter2D(eng::Collider2D& other) {
    EnemyContact(kContacts, context(), other.gameObject(), true);
}

void RollEnemyControl::Die() {
    StandardDeath(*this, kContacts.death, dying_, isDie, myAnimator.get(), myCollider.get());
}
