#pragma once
#include "platform/core/Component.h"

// A sinking bridge: it sinks at 2 units per second while the hero (in its normal state) stands
// in its zone and stops when the hero leaves; it never rises back (per physics step).
class BrigdeController : public eng::Component {
    ENG_COMPONENT(BrigdeController)
public:
    static constexpr float kSinkSpeed = 2.0f;

    bool isMove = false;

    void FixedUpdate() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
};
