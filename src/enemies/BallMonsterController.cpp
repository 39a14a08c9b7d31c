/*
 * Moves a ball up and down between minY and maxY while its size pulses, both by fixed steps in
 * Update. Each motion has its own sign, direction and directionScale, which flips when a limit is
 * reached. Contacts go to EnemyContact with the kContacts row, which gets Die as a callback. Die
 * does not stop Update; it opens the lower limit and lets FallAway take the ball down.
 */
#include "enemies/BallMonsterController.h"

#include <limits>

#include "enemies/EnemyRules.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/AudioController.h"
#include "player/PlayerController.h"

// Touch hurts whatever its state; the hero's touch is handled before a bullet's.
const ContactRow BallMonsterController::kContacts = ContactRow::of("BallMonsterController")
                                                     .shotBy(Shot::standard)
                                                     .heroTrigger(HeroHit::side().noShield().noStop().fixed(1))
                                                     .dies(kOwnDeath)
                                                     .triggerSteps(Step::player, Step::bullet, Step::huc);

ENG_REGISTER(BallMonsterController) {
    t.field("minY", &BallMonsterController::minY);
    t.field("maxY", &BallMonsterController::maxY);
    t.field("speed", &BallMonsterController::speed);
    t.field("direction", &BallMonsterController::direction);
    t.field("directionScale", &BallMonsterController::directionScale);
    t.field("player", &BallMonsterController::player);
    t.field("myCollider", &BallMonsterController::myCollider);
    t.method("Die", &BallMonsterController::Die);
}

void BallMonsterController::Start() {
    player = world().FindObjectOfType<PlayerController>();
    myCollider = GetComponent<eng::BoxCollider2D>();
}

void BallMonsterController::Update() {
    eng::Vector3 p = transform().position();
    // Brings the ball back to the limit before it steps. With maxY 2 and a step of 0.1, a ball at
    // 1.95 goes to 2.05 and turns, then is clamped to 2 and moves to 1.9. Without the clamp, a
    // ball more than one step outside would turn on every frame and never get back in.
    p.y = eng::Mathf::Clamp(p.y, minY, maxY);
    transform().setPosition(p);
    // A fixed step per frame, as the ball was tuned.
    transform().Translate(eng::Vector3{0, speed * static_cast<float>(direction), 0});
    const float y = transform().position().y;
    if (y >= maxY || y <= minY) direction = -direction;
    eng::Vector3 s = transform().localScale();
    s.x += static_cast<float>(directionScale) * kPulseStep;
    s.y += static_cast<float>(directionScale) * kPulseStep;
    transform().setLocalScale(s);
    // Only x is tested; y grows and shrinks by the same steps and simply follows it.
    if (s.x >= kPulseMax || s.x <= kPulseMin) directionScale = -directionScale;
}

void BallMonsterController::OnTriggerEnter2D(eng::Collider2D& other) {
    static const bool alive = false;  // the ball has no isDie: its touch hurts also while it falls
    EnemyContact(kContacts, {.enemy = transform(), .hero = player.get(), .isDie = alive, .die = [this] { Die(); }},
                 other.gameObject(), true);
}

void BallMonsterController::Die() {
    // Dies once; its bob and pulse go on while it falls.
    if (dying_) return;
    dying_ = true;
    // Otherwise the clamp in Update would lift the falling ball back to minY on every frame.
    // lowest() is the most negative float, whereas min() would be a tiny positive one. From here
    // on direction turns only at maxY.
    minY = std::numeric_limits<float>::lowest();
    if (AudioController* audio = AudioController::Instance()) audio->PlayerKillBoss();
    if (auto* c = myCollider.get()) c->isTrigger = true;
    FallAway(*this, kDeathGravityScale);
}
