#pragma once
#include "platform/core/Component.h"

// A horizontal ping-pong mover (per physics step): 2 units per second between minX and maxX,
// setting off towards maxX.
class TranslateControl : public eng::Component {
    ENG_COMPONENT(TranslateControl)
public:
    static constexpr float kSpeed = 2.0f;

    float maxX = 0;
    float minX = 0;
    int direction = -1;

    void FixedUpdate() override;
};
