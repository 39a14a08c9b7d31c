#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Animator;
class BoxCollider2D;
class LineRenderer;
}  // namespace eng
class PlayerController;

// Hangs on a thread from posLine and climbs up and down between minY and maxY, resting 1 s at
// each end. A hero landing right on top of it (one probe ray) kills it; touching it hurts.
class SpiderMonsterController : public eng::Component {
    ENG_COMPONENT(SpiderMonsterController)
public:
    static constexpr float kClimbSpeed = 5.0f;     // units per second
    static constexpr float kRestSeconds = 1.0f;    // at each end of the climb
    static constexpr float kThreadWidth = 0.05f;   // world units, both ends
    static constexpr float kThreadBelowTop = 0.2f; // the thread meets the spider this far above its position
    static constexpr float kDeathGravityScale = 5.0f;
    static const ContactRow kContacts;

    bool isDie = false;
    bool isMove = true;
    bool isRaycast = false;
    float minY = 0;
    float maxY = 0;
    int directionY = 1;
    eng::Ref<PlayerController> player;
    eng::Ref<eng::Animator> myAnimator;
    eng::LayerMask playerLayer;
    eng::Ref<eng::BoxCollider2D> myCollider;
    eng::Color mat{0.18f, 0.16f, 0.22f, 1};  // the thread's colour
    eng::Ref<eng::LineRenderer> lineRenderer;
    eng::Ref<eng::Object> posLine;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void Die();
    void TimeDelay();

private:
    void createLine();
    EnemyContext context();
    bool dying_ = false;
};
