#pragma once
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/math/Vector3.h"

namespace eng {
class Animator;
class Collider2D;
class Component;
class Object;
class Transform;
}  // namespace eng
class PlayerController;

// The enemy side of every contact with the hero, its bullets and hazards, written once and
// called by each enemy and boss with its own variant.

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

// What an enemy does when a contact with the hero (tagged "Player") begins.
struct SideHitRule {
    bool shield = true;                       // the undying shield kills the enemy instead
    bool stop = true;                         // the hero's body is stopped first
    eng::Collider2D* colliderToTrigger = nullptr;  // made a trigger so the hero passes through
    int fixedDirection = 0;                   // non-zero: this knock-back instead of the facing rule
};
// Returns true when the shield test sent the enemy to die (the caller's die was called).
template <typename Die>
bool SideHit(PlayerController& hero, const eng::Transform& enemy, const SideHitRule& rule, Die&& die);

// Shot rule for a bullet that touched the enemy: the bullet goes back to its pool, the enemy dies
// (die is called) and the hit spark plays at the enemy.
template <typename Die>
void ShotRule(eng::Object& bullet, eng::Transform& enemy, Die&& die);

// Standard death: kill sound and count, "isDie", collider to trigger, a small hop on a body
// (added when missing), gravity scale 3, object destroyed 1.5 s later. Runs once per enemy:
// `dying` is the enemy's own once-flag (set here).
struct DeathStyle {
    bool setTrigger = true;
    bool setAnimation = true;
};
void StandardDeath(eng::Component& enemy, bool& dying, bool& isDie, eng::Animator* animator, eng::Collider2D* collider,
                   const DeathStyle& style = {});

// Shared helpers the templates above use.
bool heroShieldOn(const PlayerController& hero);
void stopHero(PlayerController& hero);
void bleedHero(PlayerController& hero, int direction);
// The hit spark of the level play controller at t.
void hitSpark(eng::Transform& t);

template <typename Die>
bool SideHit(PlayerController& hero, const eng::Transform& enemy, const SideHitRule& rule, Die&& die) {
    if (rule.shield && heroShieldOn(hero)) {
        die();
        return true;
    }
    if (rule.stop) stopHero(hero);
    if (rule.colliderToTrigger) rule.colliderToTrigger->isTrigger = true;
    bleedHero(hero, rule.fixedDirection != 0 ? rule.fixedDirection : KnockBackDirection(enemy));
    return false;
}

template <typename Die>
void ShotRule(eng::Object& bullet, eng::Transform& enemy, Die&& die) {
    bullet.SetActive(false);
    die();
    hitSpark(enemy);
}
