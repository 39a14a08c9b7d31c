#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Animator;
}
class PlayerController;

// A tree creature that rises and sinks slowly between minY and maxY, resting 0.7 s at each end
// and wiggling (mirrored every 0.3 s). Touching it hurts; a bullet kills it.
class TreeMonsterController : public eng::Component {
    ENG_COMPONENT(TreeMonsterController)
public:
    static constexpr float kClimbSpeed = 0.7f;     // units per second
    static constexpr float kRestSeconds = 0.7f;    // at each end
    static constexpr float kWiggleSeconds = 0.3f;  // between two mirrorings
    static const ContactRow kContacts;

    bool isDie = false;
    bool isMove = true;
    float minY = 0;
    float maxY = 0;
    int directionY = 1;
    float timeRotate = kWiggleSeconds;
    eng::Ref<PlayerController> player;
    eng::Ref<eng::Animator> myAnimator;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void Die();
    void TimeDelay();

private:
    bool dying_ = false;
};
