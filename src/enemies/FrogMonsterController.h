#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Animator;
class BoxCollider2D;
class Rigidbody2D;
}  // namespace eng
class PlayerController;
class GameController;

// A frog that rests, crouches and hops along its stretch with one push of its body, turning at
// the ends; a hero landing on it kills it, hurt or not.
class FrogMonsterController : public eng::Component {
    ENG_COMPONENT(FrogMonsterController)
public:
    static constexpr float kRestSeconds = 2.7f;    // sitting between hops
    static constexpr float kCrouchSeconds = 0.9f;  // jump animation before the push
    static constexpr float kAirSeconds = 1.5f;     // in the air and landing
    static constexpr float kHopForceX = 80.0f;     // times direction; force units, added once
    static constexpr float kHopForceY = 150.0f;
    static const ContactRow kContacts;

    float maxX = 0;
    float minX = 0;
    int direction = -1;
    eng::Ref<eng::Animator> myAnimator;
    eng::Ref<PlayerController> playerControl;
    eng::Ref<GameController> gameControl;
    eng::Ref<eng::BoxCollider2D> myCollider;
    eng::Ref<eng::Rigidbody2D> myRigidbody;
    eng::LayerMask playerLayer;
    bool isRaycast = false;
    bool isDie = false;
    bool isMove = true;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void Die();
    eng::Routine Jump();

private:
    EnemyContext context();
    void setJump(bool v);
    bool dying_ = false;
};
