#pragma once
#include "bosses/BossRules.h"
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Routine.h"

class PlayerController;

// The second boss: stands in its arena while Boss2Control makes it attack from afar. Ten bullets
// beat it; its touch hurts even a shielded hero. Beaten, it hops and falls, moves the hero to the
// hurt layer for good (the bees left in the arena no longer reach it), pays 301 coins and wins the
// level.
class Boss2 : public eng::Component {
    ENG_COMPONENT(Boss2)
public:
    static constexpr int kBlood = 10;
    static constexpr float kDeathHopForceY = 50.0f;
    static constexpr float kDeathGravityScale = 3.0f;

    eng::Ref<PlayerController> player;
    eng::Ref<eng::Object> coinBox;
    eng::Ref<eng::Object> coinItem;
    int blood = kBlood;
    bool isDie = false;

    bool IsDie() const { return isDie; }

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnDestroy() override;
    void Die();

    const BossReward& reward() const { return reward_; }

private:
    void touchHero(eng::Object& other);
    BossReward reward_;
};
