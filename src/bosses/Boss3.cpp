/*
 * Drives a boss through a cycle of walk, short standstill, surge and standstill again. Update
 * times the walk and starts ChangeStateCo, which steps the phase flags and the animator through
 * the rest. FixedUpdate only reads those flags and turns them into velocity, so the flags are the
 * link between timing and movement. Bullets cost blood only while isNormal is set, and Die sets
 * isDie, which stops both updates and hands over to the reward run.
 */
#include "bosses/Boss3.h"

#include "enemies/EnemyRules.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "play/AudioController.h"
#include "player/PlayerController.h"

ENG_REGISTER(Boss3) {
    t.field("myCollider", &Boss3::myCollider);
    t.field("isNormal", &Boss3::isNormal);
    t.field("isStartSpecial", &Boss3::isStartSpecial);
    t.field("isSpecial", &Boss3::isSpecial);
    t.field("isDie", &Boss3::isDie);
    t.field("myAnimator", &Boss3::myAnimator);
    t.field("player", &Boss3::player);
    t.field("timeChageState", &Boss3::timeChageState);
    t.field("enemy", &Boss3::enemy);
    t.field("coinBox", &Boss3::coinBox);
    t.field("coinItem", &Boss3::coinItem);
    t.field("blood", &Boss3::blood);
    t.method("Die", &Boss3::Die);
}

void Boss3::Start() {
    // The phase flags are reset to walking here, whatever they held before; blood and
    // timeChageState are left as they are.
    isNormal = true;
    isStartSpecial = false;
    isDie = false;
    isSpecial = false;
    myCollider = GetComponent<eng::BoxCollider2D>();
    myAnimator = GetComponent<eng::Animator>();
    player = world().FindObjectOfType<PlayerController>();
    PlayBossMusic();
}

void Boss3::setAnim(const char* name, bool v) {
    if (auto* a = myAnimator.get()) a->SetBool(name, v);
}

void Boss3::Update() {
    if (isDie) return;
    if (timeChageState > 0 && isNormal) {
        timeChageState -= eng::Time::deltaTime();
        return;
    }
    // Drawn every frame of the special phase; the routines started then end at once, and the value
    // drawn last is the length of the next walk.
    timeChageState = static_cast<float>(eng::Random::Range(kWalkSecondsMin, kWalkSecondsEnd));
    StartCoroutine(ChangeStateCo());
}

void Boss3::FixedUpdate() {
    if (isDie) return;
    auto* body = GetComponent<eng::Rigidbody2D>();
    if (!body) return;
    // Its own motion goes to its body as a velocity along its facing, so floor, walls and ceiling
    // stop it cleanly; when standing still (the transitions) only gravity moves it.
    const float forward = (transform().rotation() * eng::Vector3{-1, 0, 0}).x < 0 ? -1.0f : 1.0f;
    const eng::Vector2 v = body->velocity();
    // Unrotated, the boss faces left: forward is -1 and the walk gives x = -3, while y is kept so
    // that gravity still acts. The surge sets y to 14 on each physics step, so gravity cannot
    // build up during it.
    if (isNormal && !isSpecial) body->setVelocity({forward * kWalkSpeed, v.y});
    else if (isSpecial && !isNormal) body->setVelocity({forward * kSurgeForwardSpeed, kSurgeUpSpeed});
    else body->setVelocity({0, v.y});
}

eng::Routine Boss3::ChangeStateCo() {
    // Update calls this on every frame of the special phase. Without this guard each call would
    // leave another enemy and run a second cycle over the same flags.
    if (!isNormal) co_return;
    if (const eng::Object* original = enemy.get()) {
        eng::Object* e = world().Instantiate(*original, transform().position(), eng::Quaternion::identity());
        e->SetActive(true);
    }
    // With isNormal and isSpecial both false, FixedUpdate takes its last branch and holds the boss
    // still sideways for the 0.3 s wait. The same happens in the short wait after the surge.
    isNormal = false;
    isStartSpecial = true;
    isSpecial = false;
    setAnim("isNormal", false);
    setAnim("isStartSpecial", true);
    setAnim("isInSpecial", false);
    co_await eng::WaitForSeconds(kStartSpecialSeconds);
    isStartSpecial = false;
    isSpecial = true;
    setAnim("isStartSpecial", false);
    setAnim("isInSpecial", true);
    // The upper bound of the integer draw is exclusive, so an end of 15 gives at most 14 seconds.
    co_await eng::WaitForSeconds(static_cast<float>(eng::Random::Range(kSpecialSecondsMin, kSpecialSecondsEnd)));
    isStartSpecial = true;
    isSpecial = false;
    setAnim("isStartSpecial", true);
    setAnim("isInSpecial", false);
    co_await eng::WaitForSeconds(kEndSpecialSeconds);
    // Handing back to the walk: Update now counts down the time it drew last, and bullets hurt
    // again.
    isNormal = true;
    isStartSpecial = false;
    setAnim("isNormal", true);
    setAnim("isStartSpecial", false);
}

void Boss3::touchHero(eng::Object& other) {
    if (!other.CompareTag("Player")) return;
    if (PlayerController* hero = player.get()) BossHitsHero(*hero, transform());
}

void Boss3::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::Object& o = other.gameObject();
    if (o.CompareTag("Bullet")) {
        o.SetActive(false);
        hitSpark(transform());
        // Only its walking phase can be hurt; a beaten boss is paid once.
        if (isNormal && !isDie) {
            blood -= 1;
            // Die runs before the blink starts, so the last hit flashes as well. As hits count
            // only while walking, a bullet never kills the boss halfway through ChangeStateCo.
            if (blood <= 0) Die();
            StartCoroutine(BossBlink(BossSprite(gameObject())));
        }
    }
    touchHero(o);
}

void Boss3::OnCollisionEnter2D(eng::Collision2D& c) {
    if (!c.gameObject) return;
    // Half a turn about the vertical axis flips the sign of forward in FixedUpdate, so the next
    // physics step moves the boss away from the wall. A second wall turns it back.
    if (c.gameObject->CompareTag("wall")) transform().setRotation(transform().rotation() * eng::Quaternion::Euler(0, 180, 0));
    if (!isDie) touchHero(*c.gameObject);
}

void Boss3::Die() {
    if (isDie) return;
    if (AudioController* a = AudioController::Instance()) a->PlayerKillBoss();
    isDie = true;
    setAnim("isDie", true);
    // As a trigger the box is no longer stopped by the floor, so the boss can drop out of the
    // arena.
    if (auto* box = myCollider.get()) box->isTrigger = true;
    auto* body = GetComponent<eng::Rigidbody2D>();
    if (!body) body = gameObject().AddComponent<eng::Rigidbody2D>();
    body->setKinematic(false);
    // Clears the walking speed so that the hop starts from rest. isDie is already set, so
    // FixedUpdate does not write a velocity over the hop.
    body->setVelocity({0, 0});
    body->gravityScale = kDeathGravityScale;
    body->AddForce({0, kDeathHopForceY});
    if (PlayerController* hero = player.get()) hero->gameObject().setLayer(PlayerController::kLayerHurtHero);
    reward_.Start(*this, kBoss3Prize, coinBox, coinItem);
}

void Boss3::OnDestroy() { reward_.Settle(); }
