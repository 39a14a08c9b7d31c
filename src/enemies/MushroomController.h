#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "enemies/EnemyRules.h"

namespace eng {
class Animator;
class CircleCollider2D;
}  // namespace eng
class PlayerController;
class GameController;

// A walker that paces between two x bounds, turns at the bounds and at ledges, and can be stomped.
class MushroomController : public eng::Component {
    ENG_COMPONENT(MushroomController)
public:
    static constexpr float kWalkSpeed = 2.0f;  // units per second along its own left axis
    static const ContactRow kContacts;

    float maxX = 0;
    float minX = 0;
    int direction = -1;
    eng::Ref<eng::Animator> myAnimator;
    eng::Ref<PlayerController> playerControl;
    eng::Ref<GameController> gameControl;
    bool isGround = false;
    eng::LayerMask whatisGround;
    eng::Ref<eng::CircleCollider2D> myCollider;
    eng::LayerMask playerLayer;
    bool isRaycast = false;
    bool isDie = false;

    float MaxX() const { return maxX; }
    void SetMaxX(float v) { maxX = v; }
    float MinX() const { return minX; }
    void SetMinX(float v) { minX = v; }
    int Direction() const { return direction; }
    void SetDirection(int d) { direction = d; }

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void Die();

private:
    EnemyContext context();
    bool dying_ = false;
};
