/*
 * Patrols between two x bounds and interrupts the walk to lay an egg when the sight ray finds
 * something on playerLayer. Update casts that ray, checks for a stomp, walks and turns; a sighting
 * starts FireCo, which leads to Fire after the aiming delay. Fire stops the walk and schedules
 * DelayFire for the egg and StopFire for walking on. isMove and isFire tie these steps together.
 */
#include "enemies/ChickenMonsterController.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Animator.h"
#include "player/PlayerController.h"

const ContactRow ChickenMonsterController::kContacts = ContactRow::of("ChickenMonsterController")
                                                         .stompedBy(Stomp::standard)
                                                         .shotBy(Shot::standard)
                                                         .diesOnHuc(true, true)
                                                         .heroSolid(HeroHit::side())
                                                         .heroTrigger(HeroHit::side().whileAlive());

ENG_REGISTER(ChickenMonsterController) {
    t.field("maxX", &ChickenMonsterController::maxX);
    t.field("minX", &ChickenMonsterController::minX);
    t.field("direction", &ChickenMonsterController::direction);
    t.field("isFire", &ChickenMonsterController::isFire);
    t.field("isDie", &ChickenMonsterController::isDie);
    t.field("isRaycast", &ChickenMonsterController::isRaycast);
    t.field("isRaycast1", &ChickenMonsterController::isRaycast1);
    t.field("isMove", &ChickenMonsterController::isMove);
    t.field("bullet", &ChickenMonsterController::bullet);
    t.field("myAnimator", &ChickenMonsterController::myAnimator);
    t.field("playerLayer", &ChickenMonsterController::playerLayer);
    t.field("playerControl", &ChickenMonsterController::playerControl);
    t.method("Die", &ChickenMonsterController::Die);
    // Fire names DelayFire and StopFire by string in its Invoke calls, so a rename has to change
    // those strings too.
    t.method("DelayFire", &ChickenMonsterController::DelayFire);
    t.method("StopFire", &ChickenMonsterController::StopFire);
}

void ChickenMonsterController::Start() {
    myAnimator = GetComponent<eng::Animator>();
    playerControl = world().FindObjectOfType<PlayerController>();
}

void ChickenMonsterController::Update() {
    // A dying chicken keeps its last sight and walks (and may shoot) on while it falls.
    if (!isDie) {
        const eng::Vector3 p = transform().position();
        // The ray uses direction in world space while the walk uses the rotation, so both must be
        // flipped together to keep it looking where it goes.
        isRaycast = static_cast<bool>(eng::Physics2D::Raycast({p.x, p.y}, {static_cast<float>(direction), 0},
                                                              kSightUnits, static_cast<int>(playerLayer.value)));
    }
    // The stomp result goes into isRaycast1 because isRaycast holds the sight result, which is
    // read on the next line.
    StompRule(kContacts, transform(), playerLayer, playerControl.get(), isRaycast1, isDie, [this] { Die(); });
    // Starts a routine on each frame of sight until Fire clears isMove, so several are usually
    // waiting at once.
    if (isRaycast && isMove) StartCoroutine(FireCo());
    if (isMove) {
        eng::Vector3 p = transform().position();
        p.x = eng::Mathf::Clamp(p.x, minX, maxX);
        transform().setPosition(p);
        transform().Translate(eng::Vector3{-kWalkSpeed * eng::Time::deltaTime(), 0, 0});
    }
    const float x = transform().position().x;
    // While it walks, a step past maxX turns it here; the next frame clamps it to maxX and steps
    // inward, so it does not turn twice.
    if (x >= maxX || x <= minX) {
        direction = -direction;
        transform().setRotation(transform().rotation() * eng::Quaternion::Euler(0, 180, 0));
    }
}

eng::Routine ChickenMonsterController::FireCo() {
    co_await eng::WaitForSeconds(kAimSeconds);
    Fire();
}

void ChickenMonsterController::setFire(bool v) {
    if (auto* a = myAnimator.get()) a->SetBool("isFire", v);
}

// Seen at 0 s, it stops at 0.3 s, lays at 0.8 s and walks at 1.3 s. Routines started before it
// stopped end by about 0.6 s, while isFire is still set; that holds only while kAimSeconds is
// shorter than kStandSeconds.
void ChickenMonsterController::Fire() {
    // Only the first of the routines started while the hero was in sight acts.
    if (isFire) return;
    isMove = false;
    isFire = true;
    Invoke("DelayFire", kLaySeconds);
    setFire(true);
    Invoke("StopFire", kStandSeconds);
}

void ChickenMonsterController::DelayFire() {
    eng::Object* egg = bullet.get();
    if (!egg) return;
    // The copy takes the chicken's rotation at this moment, which sets the egg's flight direction.
    if (eng::Object* copy = world().Instantiate(*egg, transform().position(), transform().rotation()))
        copy->SetActive(true);
}

void ChickenMonsterController::StopFire() {
    isMove = true;
    isFire = false;
    setFire(false);
}

EnemyContext ChickenMonsterController::context() {
    return {.enemy = transform(), .hero = playerControl.get(), .isDie = isDie, .die = [this] { Die(); }};
}

void ChickenMonsterController::OnCollisionEnter2D(eng::Collision2D& c) {
    EnemyContact(kContacts, context(), *c.gameObject, false);
}

void ChickenMonsterController::OnTriggerEnter2D(eng::Collider2D& other) {
    EnemyContact(kContacts, context(), other.gameObject(), true);
}

void ChickenMonsterController::Die() {
    StandardDeath(*this, kContacts.death, dying_, isDie, myAnimator.get(), GetComponent<eng::BoxCollider2D>());
}
