/*
 * Declares a pacing enemy that keeps only its own movement and life state; its contact behaviour
 * is data in a static row, read by the shared rules.
 */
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

// A walker that paces between two x bounds without a ledge test; it cannot be stomped.
class BuleMushroomMonster : public eng::Component {
    ENG_COMPONENT(BuleMushroomMonster)
public:
    // Units per second.
    static constexpr float kWalkSpeed = 2.0f;
    static const ContactRow kContacts;

    // World x, not relative to the parent.
    float maxX = 0;
    float minX = 0;
    int direction = -1;
    eng::Ref<eng::Animator> myAnimator;
    eng::Ref<PlayerController> playerControl;
    eng::Ref<GameController> gameControl;
    eng::Ref<eng::CircleCollider2D> myCollider;
    bool isDie = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void Die();

private:
    EnemyContext context();
    // Lets StandardDeath run once, however often Die is called.
    bool dying_ = false;
};
