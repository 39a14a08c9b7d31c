#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Animator;
}
class PlayerController;

// A mud crawler. Patrol mode (isNormal): paces left and right between minX and maxX at `speed`.
// Circling mode: crawls clockwise round the rectangle [minX, maxX] x [minY, maxY] (a block's
// outline) at 0.8 units per second, a quarter turn at each corner. Bounds are in its parent's
// space. Touching it hurts; a bullet kills it.
class MudMonsterController : public eng::Component {
    ENG_COMPONENT(MudMonsterController)
public:
    static constexpr float kDefaultSpeed = 0.8f;  // units per second, patrol speed when the data gives 0
    static constexpr float kCircleSpeed = 0.8f;   // units per second round the rectangle
    static const ContactRow kContacts;

    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
    bool isNormal = true;
    float speed = 0;
    eng::Ref<PlayerController> player;
    eng::Ref<eng::Animator> myAnimator;
    bool isDie = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void Die();

private:
    void patrol();
    void circle();
    bool dying_ = false;
};
