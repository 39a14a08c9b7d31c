#pragma once
#include <vector>

#include "bosses/BossRules.h"
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace eng {
class Animator;
}
class PlayerController;

// The first boss: flies in along its intro path, then patrols between two points, 5 s a leg, and
// at each end calls in one of two enemies, which drop into the arena once the boss is on its
// right-hand side (world x 0 or more). Ten bullets beat it; its touch hurts even a shielded hero
// and it cannot be stomped. Beaten, it falls, pays 101 coins and wins the level.
class Boss1 : public eng::Component {
    ENG_COMPONENT(Boss1)
public:
    static constexpr int kBlood = 10;
    static constexpr float kIntroLegSeconds = 1.5f;
    static constexpr float kPatrolLegSeconds = 5.0f;
    static constexpr float kArrivalPauseSeconds = 3.0f;
    static constexpr float kEnemyCheckSeconds = 0.02f;
    static constexpr int kEnemyChecks = 1000;
    static constexpr float kArriveEpsilon = 0.00001f;
    static constexpr float kDeathHopForceY = 50.0f;
    static constexpr float kDeathGravityScale = 3.0f;
    static constexpr float kEnemy1GravityScale = 2.0f;
    static constexpr float kEnemy2GravityScale = 3.0f;

    int blood = kBlood;
    eng::Ref<PlayerController> playerControl;
    std::vector<eng::Ref<eng::Object>> listPoint;
    std::vector<eng::Ref<eng::Object>> listPoint2;
    eng::Vector3 startPoint{0, 0, 0};
    eng::Vector3 endPoint{0, 0, 0};
    int indexPoint = 0;
    float startTime = 0;
    float duration = kIntroLegSeconds;
    bool isIntro = true;
    bool isNormal = false;
    bool isDie = false;
    eng::Ref<eng::Object> enemy1;
    eng::Ref<eng::Object> enemy2;
    std::vector<eng::Ref<eng::Object>> listEnemys;
    eng::Ref<eng::Object> coinBox;
    eng::Ref<eng::Object> coinItem;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnDestroy() override;

    void delay();
    void Die();
    eng::Routine CreateNewEnemy(int i);
    eng::Routine ChangeColor();

    const BossReward& reward() const { return reward_; }

private:
    void mirror();
    void arrive();
    void hitByBullet(eng::Object& bullet);
    void touchHero(eng::Object& other);
    eng::Vector3 pointAt(const std::vector<eng::Ref<eng::Object>>& list, int i) const;
    void setAnim(const char* name, bool v);

    BossReward reward_;
};
