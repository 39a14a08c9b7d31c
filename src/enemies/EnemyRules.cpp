/*
 * Carries out the contact rules that enemies describe as rows of data. EnemyContact walks the
 * row's step order for a solid or trigger touch, and runStep sends each step to the bullet, Huc or
 * hero rule. Stomps take a separate path: StompRule probes above the enemy and is meant to be
 * called every frame. The rules reach the enemy only through its context and callbacks, and an
 * enemy's die callback can end in StandardDeath, which hands over to FallAway.
 */
#include "enemies/EnemyRules.h"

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

void hucRule(const EnemyContext& ctx) {
    if (ctx.die) ctx.die();
}

void heroRule(const HeroHit& hit, const EnemyContext& ctx) {
    if (!hit.present || !ctx.hero) return;
    if (hit.onlyWhileAlive && ctx.isDie) return;
    SideHit(*ctx.hero, hit, ctx);
}

// A step acts only if the row enables it and the other object's tag matches. Bullets count only as
// triggers.
void runStep(Step step, const ContactRow& row, const EnemyContext& ctx, eng::Object& other, bool trigger) {
    switch (step) {
    case Step::bullet:
        if (trigger && row.shot != Shot::none && other.CompareTag("Bullet")) ShotRule(other, ctx.enemy, row.shot, ctx.die);
        break;
    case Step::huc:
        if ((trigger ? row.hucTrigger : row.hucSolid) && other.CompareTag("Huc")) hucRule(ctx);
        break;
    case Step::player:
        if (other.CompareTag("Player")) heroRule(trigger ? row.playerTrigger : row.playerSolid, ctx);
        break;
    }
}

}  // namespace

// Casts up to three upward rays from one height and succeeds on the first hit; middleOnly keeps
// just the centre one.
bool StompProbe(const eng::Vector3& p, eng::LayerMask playerLayer, const StompProbeShape& shape) {
    const float y = p.y + shape.startAboveY;
    const float xs[3] = {p.x - shape.sideOffsetX, p.x, p.x + shape.sideOffsetX};
    for (int i = 0; i < 3; ++i) {
        if (shape.middleOnly && i != 1) continue;
        if (eng::Physics2D::Raycast({xs[i], y}, {0, 1}, shape.lengthUnits, static_cast<int>(playerLayer.value)))
            return true;
    }
    return false;
}

StompProbeShape StompShape(Stomp s) {
    StompProbeShape shape;
    if (s == Stomp::bee) {
        // For a bee at y 2 the rays run from 2.65 to 2.655.
        shape.startAboveY = 0.65f;
        shape.lengthUnits = 0.005f;
    }
    if (s == Stomp::middleRay) shape.middleOnly = true;
    return shape;
}

int KnockBackDirection(const eng::Transform& enemy) { return enemy.rotation().y == -1.0f ? 1 : -1; }

void hitSpark(eng::Transform& t) {
    if (GameController* gc = GameController::instance) gc->BulletGun(t);
}

// Returns true when the shield kills the enemy instead of the hero bleeding. beforeHeroHit runs in
// both cases, afterHeroHit only after a bleed.
bool SideHit(PlayerController& hero, const HeroHit& hit, const EnemyContext& ctx) {
    if (ctx.beforeHeroHit) ctx.beforeHeroHit();
    if (hit.shield && hero.IsUnDying()) {
        if (ctx.die) ctx.die();
        return true;
    }
    if (hit.stop)
        if (auto* rb = hero.playerRigid.get()) rb->setVelocity({0, 0});
    if (hit.toTrigger && ctx.ownCollider) ctx.ownCollider->isTrigger = true;
    int direction = hit.fixedDirection;
    // A fixedDirection of 0 means none was set; the enemy's own knockBack callback then comes
    // before the default.
    if (direction == 0) direction = ctx.knockBack ? ctx.knockBack() : KnockBackDirection(ctx.enemy);
    hero.Bleed(direction);
    if (ctx.afterHeroHit) ctx.afterHeroHit();
    return false;
}

void ShotRule(eng::Object& bullet, eng::Transform& enemy, Shot shot, const std::function<void()>& die) {
    // The bullet is switched off before die runs; sparkFirst only decides whether the spark comes
    // before or after the death.
    bullet.SetActive(false);
    if (shot == Shot::sparkFirst) hitSpark(enemy);
    if (die) die();
    if (shot != Shot::sparkFirst) hitSpark(enemy);
}

void EnemyContact(const ContactRow& row, const EnemyContext& ctx, eng::Object& other, bool trigger) {
    if (trigger) {
        for (Step s : row.triggerOrder) runStep(s, row, ctx, other, true);
    } else {
        for (Step s : row.solidOrder) runStep(s, row, ctx, other, false);
    }
}

void StompRule(const ContactRow& row, const eng::Transform& enemy, eng::LayerMask playerLayer, PlayerController* hero,
               bool& isRaycast, bool& isDie, const std::function<void()>& die) {
    if (row.stomp == Stomp::none) return;
    // After death the probe is skipped, so isRaycast keeps its last value.
    if (!isDie) isRaycast = StompProbe(enemy.position(), playerLayer, StompShape(row.stomp));
    if (!isRaycast || isDie || !hero) return;
    if (row.stomp != Stomp::noBleedTest && hero->IsBleed()) return;
    // StandardDeath guards on its separate dying flag, so setting isDie before die() does not make
    // it return early.
    isDie = true;
    if (die) die();
    hero->KillBoss();
}

void StandardDeath(eng::Component& enemy, const DeathStyle& style, bool& dying, bool& isDie, eng::Animator* animator,
                   eng::Collider2D* collider) {
    // An enemy dies once: later bullets and hazards still stop at it but count no second kill.
    if (dying) return;
    dying = true;
    if (AudioController* audio = AudioController::Instance()) audio->PlayerKillBoss();
    isDie = true;
    if (style.setAnimation && animator) animator->SetBool("isDie", true);
    eng::Object& o = enemy.gameObject();
    if (style.setTrigger) {
        // Its own collider and any feet under it, so it no longer stands on anything and falls.
        if (collider) collider->isTrigger = true;
        for (eng::Object* child : o.children())
            for (eng::Collider2D* c : child->GetComponents<eng::Collider2D>()) c->isTrigger = true;
    }
    // Has to come before AddForce, because FallAway adds the Rigidbody2D if the enemy has none and
    // the next line uses it without a null test.
    FallAway(enemy, kDeathGravityScale);
    o.GetComponent<eng::Rigidbody2D>()->AddForce({0, kDeathHopForceY});  // a small hop first
}

void FallAway(eng::Component& enemy, float gravityScale) {
    eng::Object& o = enemy.gameObject();
    auto* body = o.GetComponent<eng::Rigidbody2D>();
    if (!body) body = o.AddComponent<eng::Rigidbody2D>();
    body->gravityScale = gravityScale;
    enemy.world().Destroy(&o, kDeathRemoveSeconds);
}
