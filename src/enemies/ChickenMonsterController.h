#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Animator;
class BoxCollider2D;
}  // namespace eng
class PlayerController;

// A chicken that patrols slowly between two x bounds; when it sees the hero ahead within 10
// units it stops and lays an egg that flies straight ahead. It can be stomped.
class ChickenMonsterController : public eng::Component {
    ENG_COMPONENT(ChickenMonsterController)
public:
    static constexpr float kWalkSpeed = 0.8f;      // units per second along its own left axis
    static constexpr float kSightUnits = 10.0f;
    static constexpr float kAimSeconds = 0.3f;     // hero seen -> stops
    static constexpr float kLaySeconds = 0.5f;     // stopped -> egg
    static constexpr float kStandSeconds = 1.0f;   // stopped -> walks again
    static const ContactRow kContacts;

    float maxX = 0;
    float minX = 0;
    int direction = -1;
    bool isFire = false;
    bool isDie = false;
    bool isRaycast = false;
    bool isRaycast1 = false;
    bool isMove = true;
    eng::Ref<eng::Object> bullet;
    eng::Ref<eng::Animator> myAnimator;
    eng::LayerMask playerLayer;
    eng::Ref<PlayerController> playerControl;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void Die();
    void Fire();
    void DelayFire();
    void StopFire();
    eng::Routine FireCo();

private:
    EnemyContext context();
    void setFire(bool v);
    bool dying_ = false;
};
