/*
 * Declares the walking and rolling enemy: the phase flags that Update reads and ChangeStateCo
 * writes, the tuning of both phases, and the references Start looks up.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"
#include "enemies/EnemyRules.h"

namespace eng {
class Animator;
class CircleCollider2D;
}  // namespace eng
class PlayerController;

// A walker that curls up and rolls fast for a while when it sees the hero ahead; turns at walls.
class RollEnemyControl : public eng::Component {
    ENG_COMPONENT(RollEnemyControl)
public:
    static constexpr float kWalkSpeed = 3.0f;
    static constexpr float kRollSpeed = 7.0f;
    static constexpr float kSightUnits = 5.0f;
    // The curl, roll and uncurl times run in sequence, 3.31 s from sighting to walking again.
    static constexpr float kCurlSeconds = 0.3f;
    static constexpr float kRollSeconds = 3.0f;
    static constexpr float kUncurlSeconds = 0.01f;
    static const ContactRow kContacts;

    eng::Ref<eng::CircleCollider2D> myCollider;
    bool isNormal = true;
    bool isStartSpecial = false;
    bool isSpecial = false;
    bool isRaycast = false;
    // State handed to the stomp rule, separate from isRaycast, which holds the sight ray's result.
    bool isRaycast1 = false;
    bool isDie = false;
    eng::LayerMask playerLayer;
    // 1 faces -x and -1 faces +x; a wall contact negates it.
    int direction = 1;
    eng::Ref<eng::Animator> myAnimator;
    eng::Ref<PlayerController> player;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void Die();
    eng::Routine ChangeStateCo();

private:
    EnemyContext context();
    void setAnim(const char* name, bool v);
    bool dying_ = false;
};
