#pragma once
#include "platform/core/Component.h"
#include "enemies/EnemyRules.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Animator;
}
class PlayerController;

// A bat that flies inside a rectangle of its parent's coordinates, bouncing off the sides with
// separate horizontal and vertical steps per frame; it can be stomped.
class BatMonsterController : public eng::Component {
    ENG_COMPONENT(BatMonsterController)
public:
    static const ContactRow kContacts;

    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
    float vX = 0;  // units per frame
    float vY = 0;  // units per frame
    int directionX = -1;
    int directionY = 1;
    bool isDie = false;
    eng::Ref<PlayerController> playerControl;
    eng::Ref<eng::Animator> myAnimator;
    eng::LayerMask playerLayer;
    bool isRaycast = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void Die();

private:
    EnemyContext context();
    bool dying_ = false;
};
