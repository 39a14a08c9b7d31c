#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

// Draws the eye to an object by its tag (per frame): one tagged "Play" pulses, stretching wide
// and then tall by turns; one tagged "Button" wiggles for a moment every few seconds.
class ScaleControl : public eng::Component {
    ENG_COMPONENT(ScaleControl)
public:
    static constexpr float kScaleSpeed = 0.005f;
    static constexpr float kPulseMax = 1.15f;
    static constexpr float kWiggleDegreesPerSecond = 300.0f;
    static constexpr float kWiggleDelaySeconds = 3.0f;

    float scaleMin = 0;  // not read: the pulse runs between 1 and 1.15
    float scaleMax = 0;  // not read
    float increment = 0;  // not read
    float timer = 0;
    float timer1 = 0;
    float scaleSpeed = kScaleSpeed;

    void Update() override;

    // One pulse step (tag "Play").
    void Pulse();
    // Waits, then runs one wiggle step (tag "Button"); a new one starts every frame.
    eng::Routine Left_Right_Rotate();

private:
    eng::Routine wiggleStep();
};
