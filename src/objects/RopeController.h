#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class BoxCollider2D;
}

// A rope bridge: passable until the hero enters this object's zone, solid while it is inside,
// and solid for good once an item (tag "Item") has landed on it.
class RopeController : public eng::Component {
    ENG_COMPONENT(RopeController)
public:
    eng::Ref<eng::Object> rope;
    eng::Ref<eng::BoxCollider2D> ropeCollider;
    bool isItemOn = false;

    void Awake() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

private:
    void setSolid(bool solid);
};
