#pragma once
#include "platform/core/Component.h"

// A vertical ping-pong mover (per frame): rises at 0.66 and sinks at 0.46 units per second
// between minY and maxY. It starts only once it stands at or beyond a bound, so one placed
// strictly inside its band stays still.
class Translate : public eng::Component {
    ENG_COMPONENT(Translate)
public:
    static constexpr float kRiseSpeed = 0.66f;
    static constexpr float kSinkSpeed = 0.46f;

    float minY = 0;
    float maxY = 0;
    float speed = 0;
    int direction = -1;

    void Update() override;
};
