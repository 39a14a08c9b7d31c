#pragma once
#include "bosses/BossRules.h"
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Routine.h"

namespace eng {
class Animator;
class BoxCollider2D;
}  // namespace eng
class PlayerController;

// The third boss: walks its closed arena, turning at every "wall". After 5 s (then every 7 to
// 10 s) it leaves an enemy behind and surges forward and steeply up for 7 to 14 s, when bullets
// cannot hurt it; then it walks again. Ten bullets in its walking phases beat it; its touch hurts
// even a shielded hero. Beaten, it hops and falls out of the arena, moves the hero to the hurt
// layer for good, pays 303 coins and wins the level.
class Boss3 : public eng::Component {
    ENG_COMPONENT(Boss3)
public:
    static constexpr int kBlood = 10;
    static constexpr float kFirstWalkSeconds = 5.0f;
    static constexpr int kWalkSecondsMin = 7;       // drawn from 7..10
    static constexpr int kWalkSecondsEnd = 11;
    static constexpr int kSpecialSecondsMin = 7;    // drawn from 7..14
    static constexpr int kSpecialSecondsEnd = 15;
    static constexpr float kStartSpecialSeconds = 0.3f;
    static constexpr float kEndSpecialSeconds = 0.01f;
    static constexpr float kWalkSpeed = 3.0f;
    static constexpr float kSurgeForwardSpeed = 3.5f;
    static constexpr float kSurgeUpSpeed = 14.0f;
    static constexpr float kDeathHopForceY = 300.0f;
    static constexpr float kDeathGravityScale = 3.0f;

    eng::Ref<eng::BoxCollider2D> myCollider;
    bool isNormal = true;
    bool isStartSpecial = false;
    bool isSpecial = false;
    bool isDie = false;
    eng::Ref<eng::Animator> myAnimator;
    eng::Ref<PlayerController> player;
    float timeChageState = kFirstWalkSeconds;
    eng::Ref<eng::Object> enemy;
    eng::Ref<eng::Object> coinBox;
    eng::Ref<eng::Object> coinItem;
    int blood = kBlood;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnDestroy() override;
    void Die();
    eng::Routine ChangeStateCo();

    const BossReward& reward() const { return reward_; }

private:
    void setAnim(const char* name, bool v);
    void touchHero(eng::Object& other);
    BossReward reward_;
};
