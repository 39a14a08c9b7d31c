/*
 * Moves a body in timed hops between minX and maxX and leaves contacts and death to the shared
 * rules. Update probes for a stomp and clamps the position each frame, then starts a Jump
 * coroutine when isMove allows it; Jump sets isMove again at the end of its cycle. Update settles
 * direction before it starts the coroutine, and Jump reads it for the push.
 */
#include "enemies/FrogMonsterController.h"

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "play/GameController.h"
#include "player/PlayerController.h"

// The trigger hit needs whileAlive because the standard death makes the collider a trigger, and a
// dying frog would otherwise hurt the hero as it falls.
const ContactRow FrogMonsterController::kContacts =
    ContactRow::of("FrogMonsterController")
        .stompedBy(Stomp::noBleedTest)
        .shotBy(Shot::standard)
        .diesOnHuc(true, true)
        .heroSolid(HeroHit::side().fixed(1))
        .heroTrigger(HeroHit::side().noShield().ownColliderToTrigger().whileAlive());

ENG_REGISTER(FrogMonsterController) {
    t.field("maxX", &FrogMonsterController::maxX);
    t.field("minX", &FrogMonsterController::minX);
    t.field("direction", &FrogMonsterController::direction);
    t.field("myAnimator", &FrogMonsterController::myAnimator);
    t.field("playerControl", &FrogMonsterController::playerControl);
    t.field("gameControl", &FrogMonsterController::gameControl);
    t.field("myCollider", &FrogMonsterController::myCollider);
    t.field("myRigidbody", &FrogMonsterController::myRigidbody);
    t.field("playerLayer", &FrogMonsterController::playerLayer);
    t.field("isRaycast", &FrogMonsterController::isRaycast);
    t.field("isDie", &FrogMonsterController::isDie);
    t.field("isMove", &FrogMonsterController::isMove);
    t.method("Die", &FrogMonsterController::Die);
}

void FrogMonsterController::Start() {
    direction = -1;
    myAnimator = GetComponent<eng::Animator>();
    myCollider = GetComponent<eng::BoxCollider2D>();
    myRigidbody = GetComponent<eng::Rigidbody2D>();
    playerControl = world().FindObjectOfType<PlayerController>();
    gameControl = world().FindObjectOfType<GameController>();
}

void FrogMonsterController::Update() {
    StompRule(kContacts, transform(), playerLayer, playerControl.get(), isRaycast, isDie, [this] { Die(); });
    eng::Vector3 p = transform().position();
    // The clamp also runs in mid-air, so a hop that would pass maxX is held exactly on it, and the
    // end test below can rely on equality.
    p.x = eng::Mathf::Clamp(p.x, minX, maxX);
    transform().setPosition(p);
    if (!isMove) return;
    // The ends are looked at once per hop cycle, just before the next hop.
    if (p.x >= maxX || p.x <= minX) {
        direction = -direction;
        const eng::Vector3 s = transform().localScale();
        transform().setLocalScale({-s.x, 1, 1});
    }
    // Cleared before the start so that the following frames cannot start a second Jump; a cycle
    // lasts 2.7 + 0.9 + 1.5 = 5.1 s. A cycle begun after death never reaches its push 3.6 s in, as
    // the object is removed after 1.5 s.
    isMove = false;
    StartCoroutine(Jump());
}

void FrogMonsterController::setJump(bool v) {
    if (auto* a = myAnimator.get()) a->SetBool("isJump", v);
}

eng::Routine FrogMonsterController::Jump() {
    co_await eng::WaitForSeconds(kRestSeconds);
    setJump(true);
    co_await eng::WaitForSeconds(kCrouchSeconds);
    // No isDie test: a frog killed while resting still gets its push.
    if (auto* body = myRigidbody.get()) body->AddForce({kHopForceX * static_cast<float>(direction), kHopForceY});
    co_await eng::WaitForSeconds(kAirSeconds);
    setJump(false);
    isMove = true;
}

EnemyContext FrogMonsterController::context() {
    return {.enemy = transform(), .hero = playerControl.get(), .isDie = isDie, .ownCollider = myCollider.get(),
            .die = [this] { Die(); }};
}

void FrogMonsterController::OnCollisionEnter2D(eng::Collision2D& c) {
    EnemyContact(kContacts, context(), *c.gameObject, false);
}

void FrogMonsterController::OnTriggerEnter2D(eng::Collider2D& other) {
    EnemyContact(kContacts, context(), other.gameObject(), true);
}

// A stomp sets isDie before it calls this, so the once-flag has to be the separate dying_: a test
// of isDie would skip the whole death of a stomped frog.
void FrogMonsterController::Die() {
    StandardDeath(*this, kContacts.death, dying_, isDie, myAnimator.get(), myCollider.get());
}
