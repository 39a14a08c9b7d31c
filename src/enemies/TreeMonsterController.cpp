/*
 * Moves an enemy slowly between two heights, mirrors it on a timer and passes trigger contacts to
 * the enemy rules. Update clamps first, then climbs, wiggles and tests the bounds; a bound clears
 * isMove until the delayed TimeDelay sets it again. Die is handed over in the contact context and
 * leaves the clamp and the wiggle running.
 */
#include "enemies/TreeMonsterController.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "play/AudioController.h"
#include "player/PlayerController.h"

// No stomp rule is listed, and Update runs none; the hero is answered through triggers only.
const ContactRow TreeMonsterController::kContacts = ContactRow::of("TreeMonsterController")
                                                        .shotBy(Shot::sparkFirst)
                                                        .heroTrigger(HeroHit::side().noStop().fixed(1))
                                                        .dies(kOwnDeath);

ENG_REGISTER(TreeMonsterController) {
    t.field("isDie", &TreeMonsterController::isDie);
    t.field("isMove", &TreeMonsterController::isMove);
    t.field("minY", &TreeMonsterController::minY);
    t.field("maxY", &TreeMonsterController::maxY);
    t.field("directionY", &TreeMonsterController::directionY);
    t.field("timeRotate", &TreeMonsterController::timeRotate);
    t.field("player", &TreeMonsterController::player);
    t.field("myAnimator", &TreeMonsterController::myAnimator);
    t.method("Die", &TreeMonsterController::Die);
    t.method("TimeDelay", &TreeMonsterController::TimeDelay);
}

void TreeMonsterController::Start() {
    player = world().FindObjectOfType<PlayerController>();
    myAnimator = GetComponent<eng::Animator>();
}

void TreeMonsterController::Update() {
    // The clamp goes on while it dies, so a dying tree sinks no lower than minY.
    eng::Vector3 p = transform().position();
    p.y = eng::Mathf::Clamp(p.y, minY, maxY);
    transform().setPosition(p);
    if (!isDie && isMove)
        transform().Translate(eng::Vector3{0, eng::Time::deltaTime() * kClimbSpeed * static_cast<float>(directionY), 0});
    // The flip comes on the first Update that finds the timer spent: at 0.125 s a frame, 0.3 falls
    // to 0.175, 0.05 and -0.075, and the fourth Update mirrors the tree.
    if (timeRotate > 0) {
        timeRotate -= eng::Time::deltaTime();
    } else {
        eng::Vector3 s = transform().localScale();
        s.x = -s.x;
        transform().setLocalScale(s);
        timeRotate = kWiggleSeconds;
    }
    const float y = transform().position().y;
    if (y >= maxY || y <= minY) {
        isMove = false;
        directionY = -directionY;
        Invoke("TimeDelay", kRestSeconds);
    }
}

// May still fire after death; Update tests isDie too, so the climb does not resume.
void TreeMonsterController::TimeDelay() { isMove = true; }

void TreeMonsterController::OnTriggerEnter2D(eng::Collider2D& other) {
    // ownCollider is left at its default, since this class keeps no collider reference.
    EnemyContact(kContacts, {.enemy = transform(), .hero = player.get(), .isDie = isDie, .die = [this] { Die(); }},
                 other.gameObject(), true);
}

void TreeMonsterController::Die() {
    // Dies once: a second bullet still stops at it but counts no second kill.
    if (dying_) return;
    dying_ = true;
    if (AudioController* audio = AudioController::Instance()) audio->PlayerKillBoss();
    isDie = true;
    if (eng::Animator* a = myAnimator.get()) a->SetTrigger("isDie");
    FallAway(*this);
}
