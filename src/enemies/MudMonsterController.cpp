/*
 * Crawls by small steps along its own left axis and changes course by rotating itself, so the
 * rotation holds the heading. Update picks patrol or circle by isNormal; both clamp the position
 * first, then move, then test the limits. Contacts go through the shared rules, but Die is the
 * class's own sequence and sets isDie, which ends the crawling.
 */
#include "enemies/MudMonsterController.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "play/AudioController.h"
#include "player/PlayerController.h"

const ContactRow MudMonsterController::kContacts = ContactRow::of("MudMonsterController")
                                                       .shotBy(Shot::sparkFirst)
                                                       .heroTrigger(HeroHit::side().noStop().fixed(1))
                                                       .dies(kOwnDeath);

ENG_REGISTER(MudMonsterController) {
    t.field("minX", &MudMonsterController::minX);
    t.field("minY", &MudMonsterController::minY);
    t.field("maxX", &MudMonsterController::maxX);
    t.field("maxY", &MudMonsterController::maxY);
    t.field("isNormal", &MudMonsterController::isNormal);
    t.field("speed", &MudMonsterController::speed);
    t.field("player", &MudMonsterController::player);
    t.field("myAnimator", &MudMonsterController::myAnimator);
    t.field("isDie", &MudMonsterController::isDie);
    t.method("Die", &MudMonsterController::Die);
}

void MudMonsterController::Start() {
    player = world().FindObjectOfType<PlayerController>();
    myAnimator = GetComponent<eng::Animator>();
    if (speed == 0) speed = kDefaultSpeed;
}

void MudMonsterController::Update() {
    // The crawl has to stop at death because both modes rewrite the position: the clamp in circle
    // would hold y at minY and keep the body from falling away.
    if (isDie) return;
    if (isNormal) patrol();
    else circle();
}

void MudMonsterController::patrol() {
    eng::Transform& t = transform();
    eng::Vector3 p = t.localPosition();
    // Clamping before the move prevents a double turn. With maxX = 5 and a step of 0.016, x goes
    // from 4.99 to 5.006 and it turns; the next frame starts from 5 and ends at 4.984, inside.
    // Without the clamp, a shorter next step could end still outside and turn it back.
    p.x = eng::Mathf::Clamp(p.x, minX, maxX);
    t.setLocalPosition(p);
    t.Translate(eng::Vector3{-speed * eng::Time::deltaTime(), 0, 0});
    const float x = t.localPosition().x;
    if (x >= maxX || x <= minX) t.setLocalRotation(t.localRotation() * eng::Quaternion::Euler(0, 180, 0));
}

void MudMonsterController::circle() {
    eng::Transform& t = transform();
    eng::Vector3 p = t.localPosition();
    p.x = eng::Mathf::Clamp(p.x, minX, maxX);
    p.y = eng::Mathf::Clamp(p.y, minY, maxY);
    // The clamp keeps it on the side it follows, so a corner is where the second limit is met too.
    // With maxX = 2, maxY = 1 and a step of 0.016, (1.99, 1) becomes (2.006, 1) and it turns down;
    // next frame (2, 1) becomes (2, 0.984), no longer top, so it does not turn again. It must
    // start on the outline, heading along it: from inside it would meet one side away from a
    // corner and be held there.
    t.setLocalPosition(p);
    t.Translate(eng::Vector3{-kCircleSpeed * eng::Time::deltaTime(), 0, 0});
    const eng::Vector3 q = t.localPosition();
    const bool right = q.x >= maxX, left = q.x <= minX, top = q.y >= maxY, bottom = q.y <= minY;
    // Moving along its own left axis, a quarter turn clockwise at each corner takes it round
    // clockwise: right along the top, down the right side, left along the bottom, up the left.
    if ((right && top) || (right && bottom) || (left && bottom) || (left && top))
        t.setLocalRotation(t.localRotation() * eng::Quaternion::Euler(0, 0, -90));
}

void MudMonsterController::OnTriggerEnter2D(eng::Collider2D& other) {
    EnemyContact(kContacts, {.enemy = transform(), .hero = player.get(), .isDie = isDie, .die = [this] { Die(); }},
                 other.gameObject(), true);
}

void MudMonsterController::Die() {
    // Dies once: a second bullet still stops at it but counts no second kill.
    if (dying_) return;
    dying_ = true;
    if (AudioController* audio = AudioController::Instance()) audio->PlayerKillBoss();
    isDie = true;
    if (eng::Animator* a = myAnimator.get()) a->SetTrigger("isDie");
    // The collider must stop being solid before the fall, or the ground would hold the body up.
    if (auto* c = GetComponent<eng::BoxCollider2D>()) c->isTrigger = true;
    FallAway(*this);
}
