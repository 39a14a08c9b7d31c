#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider2D.h"

namespace eng {
class Animator;
class Collider2D;
class Component;
class Object;
class Transform;
}  // namespace eng
class PlayerController;

// The enemy side of every contact with the hero, its bullets and hazards, written once.
//
// Each enemy class declares one ContactRow: which steps its solid and its trigger contacts run,
// its stomp variant and its death style. It then writes only its own movement and calls:
//
//   // in the .cpp, next to the class
//   const ContactRow FrogMonsterController::kContacts = ContactRow::of("FrogMonsterController")
//       .stompedBy(Stomp::noBleedTest)
//       .shotBy(Shot::standard)
//       .diesOnHuc(true, true)
//       .heroSolid(HeroHit::side().fixed(1))
//       .heroTrigger(HeroHit::side().noShield().ownColliderToTrigger().whileAlive());
//   void Update()  { StompRule(kContacts, transform(), playerLayer, hero, isRaycast, isDie, die); ...its movement... }
//   void OnCollisionEnter2D(Collision2D& c)  { EnemyContact(kContacts, context(), *c.gameObject, false); }
//   void OnTriggerEnter2D(Collider2D& other) { EnemyContact(kContacts, context(), other.gameObject(), true); }
//   void Die() { StandardDeath(*this, kContacts.death, dying_, isDie, animator, collider); }
//
// where context() fills an EnemyContext (the enemy's transform, the hero found at creation, its
// isDie flag, its own collider and its Die). Solid contacts run "Player" then "Huc"; trigger
// contacts "Bullet", "Huc", "Player" (change with solidSteps / triggerSteps). A row defaults to
// nothing: no stomp, bullets ignored, no hazard, no hero hit, the standard death. Contacts with
// anything else are left to the class (a roller's "wall", say), which handles them before or
// after the dispatch as its behaviour needs. A hero tagged "Bleed" (hurt) is never "Player", so
// it meets nothing here.
//
// Scene data: a kind with a body whose own collider turns into a trigger while it lives (the
// mushroom, the frog) stands on a child "Feet" collider on layer 16, which touches only the
// ground, so it does not sink; the standard death makes the feet triggers too.
// Add the kind's line to tests/game/enemies/ContactTableTest.cpp.

// Stomp probe: three short rays straight up above the enemy (the middle one only with
// middleOnly) against playerLayer; true when any of them hits.
struct StompProbeShape {
    float startAboveY = 1.0f;   // rays start this far above the enemy's position
    float lengthUnits = 0.05f;  // and reach this far up
    float sideOffsetX = 0.5f;   // the outer rays' horizontal offset
    bool middleOnly = false;
};
bool StompProbe(const eng::Vector3& enemyPosition, eng::LayerMask playerLayer, const StompProbeShape& shape = {});

// Knock-back direction for the hero's Bleed: +1 exactly when the y component of the enemy's
// rotation quaternion is -1 (after its 3rd, 7th, ... half turn), else -1.
int KnockBackDirection(const eng::Transform& enemy);

enum class Stomp : std::uint8_t {
    none,         // cannot be stomped
    standard,     // three rays from y + 1, 0.05 long; not while the hero is hurt
    noBleedTest,  // standard rays; kills whatever the hero's hurt state (the frog)
    bee,          // rays from y + 0.65, 0.005 long
    middleRay,    // the middle ray only (the spider)
};
StompProbeShape StompShape(Stomp s);

enum class Shot : std::uint8_t {
    none,        // bullets pass (or the class handles them itself, as bosses do)
    standard,    // bullet back to its pool, Die(), hit spark
    sparkFirst,  // bullet back to its pool, hit spark, Die()
};

// What a contact with the hero (tagged "Player") does; absent unless built with side().
struct HeroHit {
    bool present = false;
    bool onlyWhileAlive = false;  // a dead enemy ignores the contact
    bool shield = true;           // the undying shield kills the enemy instead
    bool stop = true;             // the hero's body is stopped first
    bool toTrigger = false;       // the enemy's own collider becomes a trigger (the hero passes through from then on)
    int fixedDirection = 0;       // non-zero: this knock-back instead of the facing rule

    static constexpr HeroHit side() { return HeroHit{.present = true}; }
    constexpr HeroHit whileAlive() const { HeroHit h = *this; h.onlyWhileAlive = true; return h; }
    constexpr HeroHit noShield() const { HeroHit h = *this; h.shield = false; return h; }
    constexpr HeroHit noStop() const { HeroHit h = *this; h.stop = false; return h; }
    constexpr HeroHit ownColliderToTrigger() const { HeroHit h = *this; h.toTrigger = true; return h; }
    constexpr HeroHit fixed(int direction) const { HeroHit h = *this; h.fixedDirection = direction; return h; }
};

// Standard death: kill sound and count, "isDie", the enemy's colliders to triggers, a small hop
// on a body (added when missing), gravity scale 3, object destroyed 1.5 s later.
// The end of every enemy's death: its body (added when it has none) falls with gravityScale and
// the object is removed 1.5 s later.
void FallAway(eng::Component& enemy, float gravityScale = 3.0f);

struct DeathStyle {
    bool own = false;          // the class dies its own way (the row only documents it)
    bool setTrigger = true;    // false: the colliders stay as they are (the bat)
    bool setAnimation = true;  // false: no "isDie" parameter (the bee)
};

// The steps of a contact, in the order a row runs them.
enum class Step : std::uint8_t { bullet, huc, player };

struct ContactRow {
    const char* kind = "";
    Stomp stomp = Stomp::none;
    Shot shot = Shot::none;
    bool hucSolid = false;    // a solid contact with "Huc" runs Die()
    bool hucTrigger = false;  // a trigger contact with "Huc" runs Die()
    HeroHit playerSolid;
    HeroHit playerTrigger;
    DeathStyle death;
    std::array<Step, 2> solidOrder{Step::player, Step::huc};
    std::array<Step, 3> triggerOrder{Step::bullet, Step::huc, Step::player};

    // Builders, so a row reads as one declaration.
    static constexpr ContactRow of(const char* kind) { ContactRow r; r.kind = kind; return r; }
    constexpr ContactRow stompedBy(Stomp s) const { ContactRow r = *this; r.stomp = s; return r; }
    constexpr ContactRow shotBy(Shot s) const { ContactRow r = *this; r.shot = s; return r; }
    constexpr ContactRow diesOnHuc(bool solid, bool trigger) const {
        ContactRow r = *this;
        r.hucSolid = solid;
        r.hucTrigger = trigger;
        return r;
    }
    constexpr ContactRow heroSolid(HeroHit h) const { ContactRow r = *this; r.playerSolid = h; return r; }
    constexpr ContactRow heroTrigger(HeroHit h) const { ContactRow r = *this; r.playerTrigger = h; return r; }
    constexpr ContactRow dies(DeathStyle d) const { ContactRow r = *this; r.death = d; return r; }
    constexpr ContactRow triggerSteps(Step a, Step b, Step c) const {
        ContactRow r = *this;
        r.triggerOrder = {a, b, c};
        return r;
    }
    constexpr ContactRow solidSteps(Step a, Step b) const {
        ContactRow r = *this;
        r.solidOrder = {a, b};
        return r;
    }
};

// Death styles by name.
inline constexpr DeathStyle kStandardDeath{};
inline constexpr DeathStyle kOwnDeath{true, true, true};
inline constexpr DeathStyle kDeathWithoutTrigger{false, false, true};
inline constexpr DeathStyle kDeathWithoutAnimation{false, true, false};

// What the dispatch needs of one enemy.
struct EnemyContext {
    eng::Transform& enemy;
    PlayerController* hero = nullptr;  // the scene's hero, found at creation
    const bool& isDie;
    eng::Collider2D* ownCollider = nullptr;  // for HeroHit::toTrigger
    std::function<void()> die = nullptr;
    // Optional: runs just before a hero hit's steps (a bite), after its knock-back (a banana breaks),
    // and a knock-back rule of the class's own instead of the facing rule.
    std::function<void()> beforeHeroHit = nullptr;
    std::function<void()> afterHeroHit = nullptr;
    std::function<int()> knockBack = nullptr;
};

// The one dispatch both contact callbacks call: runs the row's steps for a contact that began
// with `other` (trigger = a trigger contact, else a solid collision).
void EnemyContact(const ContactRow& row, const EnemyContext& ctx, eng::Object& other, bool trigger);

// Per-frame stomp rule: while alive, probes (result into isRaycast); a positive probe on a live
// enemy (and a hero not hurt, unless the row's variant skips that test) sets isDie, runs die and
// bounces the hero. Rows without a stomp do nothing.
void StompRule(const ContactRow& row, const eng::Transform& enemy, eng::LayerMask playerLayer, PlayerController* hero,
               bool& isRaycast, bool& isDie, const std::function<void()>& die);

// The shared steps, also for classes with rules of their own.
// Side hit; returns true when the shield sent the enemy to die (die was called).
bool SideHit(PlayerController& hero, const HeroHit& hit, const EnemyContext& ctx);
// Shot rule for a bullet that touched the enemy.
void ShotRule(eng::Object& bullet, eng::Transform& enemy, Shot shot, const std::function<void()>& die);

// The standard death. It runs once per enemy: `dying` is the enemy's own once-flag (set here),
// so a second bullet or hazard on a dying enemy counts no second kill.
void StandardDeath(eng::Component& enemy, const DeathStyle& style, bool& dying, bool& isDie, eng::Animator* animator,
                   eng::Collider2D* collider);

// The hit spark of the level play controller at t.
void hitSpark(eng::Transform& t);
