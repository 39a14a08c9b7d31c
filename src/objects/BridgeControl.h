#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/math/Vector3.h"

// A swinging platform: it travels back and forth between two markers on an arc that sags below
// the straight line, slowing near either end like a pendulum (per physics step).
class BridgeControl : public eng::Component {
    ENG_COMPONENT(BridgeControl)
public:
    static constexpr float kDefaultIncre = 0.015f;
    static constexpr float kSagUnits = -1.7f;

    eng::Ref<eng::Object> startPos;
    eng::Ref<eng::Object> endPos;
    eng::Vector3 startPoint;
    eng::Vector3 endPoint;
    eng::Vector3 currentPoint;
    float increment = 0;
    float height = kSagUnits;
    float incre = 0;

    void Start() override;
    void FixedUpdate() override;

    // Progress per step for a platform d units (horizontally) from the nearer end.
    static float SpeedFor(float d);
};
