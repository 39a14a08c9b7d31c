#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class Animator;
}

// Boss 2's attacks: 4 s after the level starts and every 10 s after that, while the boss lives, it
// plays the attack, shakes the camera for 2 s and drops its two hives from above the arena at
// random x; each hive that lands on a "wall" hatches two bees. The same two hives serve every
// attack: each is placed and dropped again wherever it was.
class Boss2Control : public eng::Component {
    ENG_COMPONENT(Boss2Control)
public:
    static constexpr float kFirstAttackSeconds = 4.0f;
    static constexpr float kAttackEverySeconds = 10.0f;
    static constexpr float kAttackAnimSeconds = 1.2f;
    static constexpr float kShakeSeconds = 2.0f;

    eng::Ref<eng::Object> beeHome1;
    eng::Ref<eng::Object> beeHome2;
    eng::Ref<eng::Object> boss;
    eng::Ref<eng::Animator> bossAnimator;
    float minX = -7.0f;
    float maxX = 5.23f;
    float posY = 14.5f;
    float time = kFirstAttackSeconds;

    void Start() override;
    void Update() override;
    void BossIdle();

private:
    void drop(const eng::Ref<eng::Object>& hive);
};
