/*
 * Walks an enemy between minX and maxX, turning at the ends or when its collider leaves the
 * ground, with stomps, contacts and death left to the shared rules. Each frame Update reads the
 * ground, probes for a stomp, clamps the position and, while alive, turns if needed and steps
 * along its own left axis. The rotation therefore decides where it walks, and direction changes
 * sign along with it.
 */
#include "enemies/MushroomController.h"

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

// A solid hit makes the collider a trigger, so later touches arrive as trigger contacts and need a
// hero hit of their own. The standard death makes it a trigger as well, hence whileAlive on that
// one.
const ContactRow MushroomController::kContacts = ContactRow::of("MushroomController")
                                                  .stompedBy(Stomp::standard)
                                                  .shotBy(Shot::standard)
                                                  .diesOnHuc(true, true)
                                                  .heroSolid(HeroHit::side().ownColliderToTrigger())
                                                  .heroTrigger(HeroHit::side().ownColliderToTrigger().whileAlive());

ENG_REGISTER(MushroomController) {
    t.field("maxX", &MushroomController::maxX);
    t.field("minX", &MushroomController::minX);
    t.field("direction", &MushroomController::direction);
    t.field("myAnimator", &MushroomController::myAnimator);
    t.field("playerControl", &MushroomController::playerControl);
    t.field("gameControl", &MushroomController::gameControl);
    t.field("isGround", &MushroomController::isGround);
    t.field("whatisGround", &MushroomController::whatisGround);
    t.field("myCollider", &MushroomController::myCollider);
    t.field("playerLayer", &MushroomController::playerLayer);
    t.field("isRaycast", &MushroomController::isRaycast);
    t.field("isDie", &MushroomController::isDie);
    t.method("Die", &MushroomController::Die);
}

void MushroomController::Start() {
    direction = -1;
    myAnimator = GetComponent<eng::Animator>();
    myCollider = GetComponent<eng::CircleCollider2D>();
    playerControl = world().FindObjectOfType<PlayerController>();
    gameControl = world().FindObjectOfType<GameController>();
}

void MushroomController::Update() {
    auto* col = myCollider.get();
    // With no collider this is false, which the walk below treats as being off the ground. The
    // same collider is tested after a hero hit has made it a trigger.
    isGround = col && col->IsTouchingLayers(static_cast<int>(whatisGround.value));
    StompRule(kContacts, transform(), playerLayer, playerControl.get(), isRaycast, isDie, [this] { Die(); });
    eng::Vector3 p = transform().position();
    p.x = eng::Mathf::Clamp(p.x, minX, maxX);
    transform().setPosition(p);
    // Placed after the stomp rule so that a mushroom stomped in this frame takes no further step;
    // the clamp above still holds a dying one between its limits.
    if (isDie) return;
    // The turn comes before the step, so one visit to an end gives one turn: a step past maxX = 5
    // is clamped to 5 on the next frame, turned, and moved back inside at once. Off the ground
    // there is no such exit, and it turns on each frame until the collider touches again.
    if (p.x >= maxX || p.x <= minX || !isGround) {
        direction = -direction;
        transform().setRotation(transform().rotation() * eng::Quaternion::Euler(0, 180, 0));
    }
    transform().Translate(eng::Vector3{-kWalkSpeed * eng::Time::deltaTime(), 0, 0});
}

EnemyContext MushroomController::context() {
    // isDie is bound by reference, so the dispatch reads the current flag, not a copy; ownCollider
    // is what both hero hits turn into a trigger.
    return {.enemy = transform(), .hero = playerControl.get(), .isDie = isDie, .ownCollider = myCollider.get(),
            .die = [this] { Die(); }};
}

void MushroomController::OnCollisionEnter2D(eng::Collision2D& c) { EnemyContact(kContacts, context(), *c.gameObject, false); }

void MushroomController::OnTriggerEnter2D(eng::Collider2D& other) {
    EnemyContact(kContacts, context(), other.gameObject(), true);
}

void MushroomController::Die() {
    StandardDeath(*this, kContacts.death, dying_, isDie, myAnimator.get(), myCollider.get());
}
