#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Animator;
class BoxCollider2D;
}  // namespace eng
class PlayerController;

// A biting flower rooted to one spot: it always faces the hero and bites when touched, pushing
// the hero away from itself. A bullet kills it.
class FlowerEnemy : public eng::Component {
    ENG_COMPONENT(FlowerEnemy)
public:
    static const ContactRow kContacts;

    eng::Ref<eng::Animator> myAnimator;
    eng::Ref<eng::BoxCollider2D> myCollider;
    eng::Ref<PlayerController> player;
    bool isDie = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void Die();
    // The knock-back of a bite: -1 while it faces left (the y of its rotation is 0), else +1.
    int BiteDirection() const;

private:
    EnemyContext context();
    bool dying_ = false;
};
