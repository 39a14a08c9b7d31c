#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace eng {

// Developer aid: counts the contacts its object takes part in, so scenario scripts and level
// checks can ask "did the hero pass this zone" without a dedicated component.
class ContactCounter : public Component {
    ENG_COMPONENT(ContactCounter)
public:
    void OnTriggerEnter2D(Collider2D&) override { ++triggerEnters; }
    void OnTriggerExit2D(Collider2D&) override { ++triggerExits; }
    void OnCollisionEnter2D(Collision2D&) override { ++collisionEnters; }
    void OnCollisionExit2D(Collision2D&) override { ++collisionExits; }

    int triggerEnters = 0;
    int triggerExits = 0;
    int collisionEnters = 0;
    int collisionExits = 0;
};

}  // namespace eng
