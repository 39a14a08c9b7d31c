#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

// Turns its object about z each frame: a steady spin (isNormal, 1000 degrees a second; a thrown
// banana carries one) or a rocking swing of 30 degrees a second, 0.3 s the first way and then
// 0.6 s each way about its start angle.
class RotateControl : public eng::Component {
    ENG_COMPONENT(RotateControl)
public:
    static constexpr float kSpinDegreesPerSecond = 1000.0f;
    static constexpr float kRockDegreesPerSecond = 30.0f;
    static constexpr float kRockSwingSeconds = 0.6f;

    float timeDirection = 0.3f;
    int direction = 1;
    bool isNormal = false;

    void Update() override;
};
