#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "enemies/EnemyRules.h"

namespace eng {
class BoxCollider2D;
}
class PlayerController;

// A ball that bobs between two heights while pulsing in size; only a bullet kills it.
class BallMonsterController : public eng::Component {
    ENG_COMPONENT(BallMonsterController)
public:
    static constexpr float kPulseStep = 0.015f;  // local scale change per frame
    static constexpr float kPulseMax = 1.0f;
    static constexpr float kPulseMin = 0.7f;
    static constexpr float kDeathGravityScale = 5.0f;
    static const ContactRow kContacts;

    float minY = 0;
    float maxY = 0;
    float speed = 0;  // units per frame
    int direction = 1;
    int directionScale = -1;
    eng::Ref<PlayerController> player;
    eng::Ref<eng::BoxCollider2D> myCollider;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void Die();

private:
    bool dying_ = false;
};
