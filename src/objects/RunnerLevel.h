#pragma once
#include "platform/core/Component.h"

// Moves its object along its own x axis by a fixed distance every physics step, whatever the
// frame time.
class RunnerLevel : public eng::Component {
    ENG_COMPONENT(RunnerLevel)
public:
    float speed = 0;  // units per physics step

    void FixedUpdate() override;
};
