/*
 * Carries out the contact outcomes enemies share: finding the hero overhead, choosing a knock-back
 * side, acting on the hero and running a death. Enemies probe from their update and reach
 * StandardDeath through their own Die, while the SideHit and ShotRule templates call the small
 * hero and spark helpers. Nothing is remembered here between calls; the once-flag belongs to the
 * enemy and comes in by reference.
 */
#include "enemies/EnemyRules.h"

#include "persist/GameDataController.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "play/AudioController.h"
#include "play/GameController.h"
#include "player/PlayerController.h"

namespace {

constexpr float kDeathHopForceY = 50.0f;
constexpr float kDeathGravityScale = 3.0f;
constexpr float kDeathRemoveSeconds = 1.5f;

}  // namespace

bool StompProbe(const eng::Vector3& p, eng::LayerMask playerLayer, const StompProbeShape& shape) {
    const float y = p.y + shape.startAboveY;
    // With the default shape an enemy at x 4 is probed at x 3.5, 4 and 4.5; index 1 is the ray
    // that middleOnly keeps.
    const float xs[3] = {p.x - shape.sideOffsetX, p.x, p.x + shape.sideOffsetX};
    for (int i = 0; i < 3; ++i) {
        if (shape.middleOnly && i != 1) continue;
        if (eng::Physics2D::Raycast({xs[i], y}, {0, 1}, shape.lengthUnits, static_cast<int>(playerLayer.value)))
            return true;
    }
    return false;
}

int KnockBackDirection(const eng::Transform& enemy) { return enemy.rotation().y == -1.0f ? 1 : -1; }

bool heroShieldOn(const PlayerController& hero) { return hero.IsUnDying(); }

void stopHero(PlayerController& hero) {
    if (auto* rb = hero.playerRigid.get()) rb->setVelocity({0, 0});
}

void bleedHero(PlayerController& hero, int direction) { hero.Bleed(direction); }

void hitSpark(eng::Transform& t) {
    if (GameController* gc = GameController::instance) gc->BulletGun(t);
}

void StandardDeath(eng::Component& enemy, bool& dying, bool& isDie, eng::Animator* animator, eng::Collider2D* collider,
                   const DeathStyle& style) {
    // An enemy dies once: later bullets and hazards still stop at it but count no second kill.
    if (dying) return;
    // Kept apart from isDie because stomp code sets isDie before calling Die; a guard on isDie
    // would skip the sound, hop and removal.
    dying = true;
    if (AudioController* audio = AudioController::Instance()) audio->PlayerKillBoss();
    isDie = true;
    if (style.setAnimation && animator) animator->SetBool("isDie", true);
    if (style.setTrigger && collider) collider->isTrigger = true;
    eng::Object& o = enemy.gameObject();
    auto* body = o.GetComponent<eng::Rigidbody2D>();
    if (!body) body = o.AddComponent<eng::Rigidbody2D>();
    body->AddForce({0, kDeathHopForceY});
    body->gravityScale = kDeathGravityScale;
    // The object outlives this call by 1.5 s, so enemy code that must stop at death has to test
    // isDie itself.
    enemy.world().Destroy(&o, kDeathRemoveSeconds);
}
