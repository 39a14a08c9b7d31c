#pragma once
#include "platform/core/Component.h"

// The rising hazard: travels up and down its band at 0.5 units a second and bobs near the top
// for 1.5 s each time it gets there. The hero's own contact rule makes it deadly (tag "Ramie").
class RamieController : public eng::Component {
    ENG_COMPONENT(RamieController)
public:
    static constexpr float kSpeed = 0.5f;          // units per second
    static constexpr float kTopSpeed = 0.3f;       // while it bobs at the top
    static constexpr float kTopBand = 0.1f;        // how far below the top it bobs
    static constexpr float kTopDelaySeconds = 1.5f;

    float minY = 0;
    float maxY = 0;
    int directionY = 1;
    bool isDelay = false;
    float tmp = 0;
    float speed = kSpeed;

    void Awake() override;
    void Update() override;
    void DelayTop();
};
