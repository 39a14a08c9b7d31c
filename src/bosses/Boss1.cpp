/*
 * Moves a boss along an intro path, then back and forth between two patrol points, spawning an
 * enemy after patrol arrivals until bullets use up its blood. Start sets up the first leg;
 * FixedUpdate places the boss from startPoint, endPoint, startTime and duration, and arrive
 * rewrites those values when a leg ends. isIntro and isNormal choose which arrivals count, while
 * isDie stops the movement for good. Trigger and collision callbacks feed bullet hits and hero
 * contact in, and Die hands over to reward_.
 */
#include "bosses/Boss1.h"

#include <cmath>

#include "enemies/EnemyRules.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "play/AudioController.h"
#include "player/PlayerController.h"

ENG_REGISTER(Boss1) {
    t.field("blood", &Boss1::blood);
    t.field("playerControl", &Boss1::playerControl);
    t.field("listPoint", &Boss1::listPoint);
    t.field("listPoint2", &Boss1::listPoint2);
    t.field("startPoint", &Boss1::startPoint);
    t.field("endPoint", &Boss1::endPoint);
    t.field("indexPoint", &Boss1::indexPoint);
    t.field("startTime", &Boss1::startTime);
    t.field("duration", &Boss1::duration);
    t.field("isIntro", &Boss1::isIntro);
    t.field("isNormal", &Boss1::isNormal);
    t.field("isDie", &Boss1::isDie);
    t.field("enemy1", &Boss1::enemy1);
    t.field("enemy2", &Boss1::enemy2);
    t.field("listEnemys", &Boss1::listEnemys);
    t.field("coinBox", &Boss1::coinBox);
    t.field("coinItem", &Boss1::coinItem);
    // Invoke in arrive looks this method up by the same string, so the two must stay identical.
    t.method("delay", &Boss1::delay);
    t.method("Die", &Boss1::Die);
}

namespace {
// Tolerance on each axis, z included, since interpolated floats seldom land exactly on the target.
bool same(const eng::Vector3& a, const eng::Vector3& b) {
    return std::fabs(a.x - b.x) < Boss1::kArriveEpsilon && std::fabs(a.y - b.y) < Boss1::kArriveEpsilon &&
           std::fabs(a.z - b.z) < Boss1::kArriveEpsilon;
}
}  // namespace

// An index out of range or an empty reference yields the boss's own position, so a missing
// waypoint becomes a leg that ends where it stands.
eng::Vector3 Boss1::pointAt(const std::vector<eng::Ref<eng::Object>>& list, int i) const {
    if (i < 0 || i >= static_cast<int>(list.size()) || !list[static_cast<size_t>(i)]) return transform().position();
    return list[static_cast<size_t>(i)]->transform().position();
}

void Boss1::Start() {
    playerControl = world().FindObjectOfType<PlayerController>();
    startPoint = transform().position();
    indexPoint = 0;
    endPoint = pointAt(listPoint, 0);
    startTime = eng::Time::time();
    PlayBossMusic();
}

void Boss1::setAnim(const char* name, bool v) {
    if (auto* a = GetComponent<eng::Animator>()) a->SetBool(name, v);
}

void Boss1::mirror() {
    eng::Vector3 s = transform().localScale();
    s.x = -s.x;
    transform().setLocalScale(s);
}

void Boss1::FixedUpdate() {
    if (isDie) return;
    // A duration of zero or less gives 1, which puts the boss at endPoint at once and avoids
    // dividing by zero.
    const float t = duration > 0 ? (eng::Time::time() - startTime) / duration : 1.0f;
    transform().setPosition(eng::Vector3::Lerp(startPoint, endPoint, t));
    arrive();
}

void Boss1::arrive() {
    const eng::Vector3 at = transform().position();
    if (isIntro && same(at, endPoint)) {
        if (indexPoint == 0) mirror();
        if (indexPoint == 2) mirror();
        // With three points, index 2 gives 3 >= 3 and ends the intro; that arrival mirrors twice,
        // so the facing stays as it was.
        if (indexPoint + 1 >= static_cast<int>(listPoint.size())) {
            mirror();
            isIntro = false;
            isNormal = true;
            duration = kPatrolLegSeconds;
            startTime = eng::Time::time();
            indexPoint = 0;
            startPoint = pointAt(listPoint2, 0);
            endPoint = pointAt(listPoint2, 1);
        }
        if (isIntro) {
            startTime = eng::Time::time();
            startPoint = endPoint;
            indexPoint += 1;
            endPoint = pointAt(listPoint, indexPoint);
        }
    }
    // Tested separately from the intro, so the step that ends the intro can already count as a
    // patrol arrival.
    if (isNormal && same(at, endPoint)) {
        const int a = eng::Random::Range(0, 2);
        if (a < static_cast<int>(listEnemys.size()) && listEnemys[static_cast<size_t>(a)])
            listEnemys[static_cast<size_t>(a)]->SetActive(true);
        StartCoroutine(CreateNewEnemy(a));
        // Only arrival checks pause until delay runs; the return leg starts now, with its ends
        // swapped.
        isNormal = false;
        Invoke("delay", kArrivalPauseSeconds);
        mirror();
        startTime = eng::Time::time();
        std::swap(startPoint, endPoint);
    }
}

void Boss1::delay() { isNormal = true; }

eng::Routine Boss1::CreateNewEnemy(int i) {
    for (int n = 0; n < kEnemyChecks; ++n) {
        co_await eng::WaitForSeconds(kEnemyCheckSeconds);
        // Spawning waits for x to be at least 0; if every check fails, the routine ends without an
        // enemy.
        if (transform().position().x < 0) continue;
        // The conditional makes a temporary Ref, which this const reference keeps alive to the end
        // of the block.
        const eng::Ref<eng::Object>& marker =
            i < static_cast<int>(listEnemys.size()) ? listEnemys[static_cast<size_t>(i)] : eng::Ref<eng::Object>();
        const eng::Object* original = (i == 1 ? enemy1 : enemy2).get();
        if (original && marker) {
            eng::Object* e = world().Instantiate(*original, marker->transform().position(), eng::Quaternion::identity());
            auto* body = e->GetComponent<eng::Rigidbody2D>();
            if (!body && i == 1) body = e->AddComponent<eng::Rigidbody2D>();
            if (body) body->gravityScale = i == 1 ? kEnemy1GravityScale : kEnemy2GravityScale;
            if (i == 1)
                if (auto* circle = e->GetComponent<eng::CircleCollider2D>()) circle->isTrigger = false;
            e->SetActive(true);
        }
        if (marker) marker->SetActive(false);
        co_return;
    }
}

eng::Routine Boss1::ChangeColor() {
    co_await BossBlink(BossSprite(gameObject()), [this] { setAnim("isBleed", false); });
}

void Boss1::hitByBullet(eng::Object& bullet) {
    bullet.SetActive(false);
    hitSpark(transform());
    // A beaten boss is paid once: later bullets stop at it and spark, nothing more.
    if (isDie) return;
    // With blood at 1, this hit gives 0 and calls Die, yet the bleed flag and blink still follow.
    blood -= 1;
    if (blood <= 0) Die();
    setAnim("isBleed", true);
    StartCoroutine(ChangeColor());
}

void Boss1::touchHero(eng::Object& other) {
    if (!other.CompareTag("Player")) return;
    if (PlayerController* hero = playerControl.get()) BossHitsHero(*hero, transform());
}

void Boss1::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::Object& o = other.gameObject();
    if (o.CompareTag("Bullet")) hitByBullet(o);
    touchHero(o);
}

void Boss1::OnCollisionEnter2D(eng::Collision2D& c) {
    if (c.gameObject) touchHero(*c.gameObject);
}

void Boss1::Die() {
    if (isDie) return;
    // Set first so that FixedUpdate stops overwriting the position and the physics body can carry
    // the boss.
    isDie = true;
    if (AudioController* a = AudioController::Instance()) a->PlayerKillBoss();
    setAnim("isDie", true);
    auto* body = GetComponent<eng::Rigidbody2D>();
    if (!body) body = gameObject().AddComponent<eng::Rigidbody2D>();
    // Must precede AddForce, because Box2D applies forces to dynamic bodies only.
    body->setKinematic(false);
    body->gravityScale = kDeathGravityScale;
    body->AddForce({0, kDeathHopForceY});
    reward_.Start(*this, kBoss1Prize, coinBox, coinItem, [this] { world().Destroy(&gameObject()); });
}

// Also reached when the callback passed in Die destroys the boss.
void Boss1::OnDestroy() { reward_.Settle(); }
