/*
 * Turns bullet hits into lost blood, and the hit that empties it into a death and a reward run.
 * Trigger and solid contacts both go through touchHero, which hands the hero cached in Start to
 * BossHitsHero. isDie is the latch between fight and aftermath: Die sets it once, and hits after
 * that cost no blood. The reward is paid step by step on this component's own routines, so
 * OnDestroy has to settle what they leave unpaid.
 */
#include "bosses/Boss2.h"

#include "enemies/EnemyRules.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "play/AudioController.h"
#include "player/PlayerController.h"

ENG_REGISTER(Boss2) {
    t.field("player", &Boss2::player);
    t.field("coinBox", &Boss2::coinBox);
    t.field("coinItem", &Boss2::coinItem);
    t.field("blood", &Boss2::blood);
    t.field("isDie", &Boss2::isDie);
    t.property("IsDie", &Boss2::IsDie);
    t.method("Die", &Boss2::Die);
}

void Boss2::Start() {
    player = world().FindObjectOfType<PlayerController>();
    PlayBossMusic();
}

void Boss2::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::Object& o = other.gameObject();
    if (o.CompareTag("Bullet")) {
        o.SetActive(false);
        hitSpark(transform());
        // A beaten boss is paid once: later bullets stop at it and spark, nothing more.
        if (!isDie) {
            blood -= 1;
            if (blood <= 0) Die();
            // Started after either outcome, so the hit that takes blood from 1 to 0 blinks too.
            StartCoroutine(BossBlink(BossSprite(gameObject())));
        }
    }
    touchHero(o);
}

void Boss2::OnCollisionEnter2D(eng::Collision2D& c) {
    if (c.gameObject) touchHero(*c.gameObject);
}

void Boss2::touchHero(eng::Object& other) {
    if (!other.CompareTag("Player")) return;
    if (PlayerController* hero = player.get()) BossHitsHero(*hero, transform());
}

void Boss2::Die() {
    if (isDie) return;
    if (AudioController* a = AudioController::Instance()) a->PlayerKillBoss();
    isDie = true;
    if (auto* anim = GetComponent<eng::Animator>()) {
        anim->SetBool("isDie", true);
        anim->SetBool("isAttack", false);
    }
    auto* body = GetComponent<eng::Rigidbody2D>();
    if (!body) body = gameObject().AddComponent<eng::Rigidbody2D>();
    // A kinematic body ignores gravity and forces, so without this the hop and fall below would
    // not happen.
    body->setKinematic(false);
    body->gravityScale = kDeathGravityScale;
    body->AddForce({0, kDeathHopForceY});
    if (PlayerController* hero = player.get()) hero->gameObject().setLayer(PlayerController::kLayerHurtHero);
    reward_.Start(*this, kBoss2Prize, coinBox, coinItem);
}

// If the scene ends after 120 of the 301 one-coin steps, the other 181 coins are paid here.
void Boss2::OnDestroy() { reward_.Settle(); }
