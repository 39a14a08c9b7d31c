#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class BoxCollider2D;
}
class PlayerController;

// A power-up lying in the level (boots, magnet or shield): the hero takes it by touch, and its
// object name tells the hero which one it is.
class ItemBootController : public eng::Component {
    ENG_COMPONENT(ItemBootController)
public:
    eng::Ref<PlayerController> playerControl;
    eng::Ref<eng::BoxCollider2D> myCollider;

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;

private:
    void take();
    bool taken_ = false;
};
