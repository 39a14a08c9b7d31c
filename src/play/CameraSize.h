#pragma once
#include "platform/core/Component.h"

// Fixes the frame rate and gives the on-screen item panel a larger scale on wide screens.
class CameraSize : public eng::Component {
    ENG_COMPONENT(CameraSize)
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr float kWideRatio = 1.78f;
    static constexpr float kWideScale = 1.3f;

    void Update() override;

    // Screen height / width, rounded to two decimals.
    static float ScreenRatio();
};
