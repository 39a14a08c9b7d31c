#pragma once
#include "platform/core/Component.h"

// Floats a bullet pick-up up and down inside [minY, maxY] after a start delay.
class BulletTranslate : public eng::Component {
    ENG_COMPONENT(BulletTranslate)
public:
    static constexpr float kSpeed = 0.6f;

    float timeDelay = 0;
    float minY = 0;
    float maxY = 0;
    float speed = kSpeed;
    int direction = -1;
    bool isCollected = false;
    bool isMove = false;

    void Update() override;
};
