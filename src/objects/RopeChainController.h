#pragma once
#include <vector>

#include "objects/PointChain.h"
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/math/Vector3.h"

// Moves its object along a chain of points and back, `duration` seconds per leg, each physics step.
class RopeChainController : public eng::Component {
    ENG_COMPONENT(RopeChainController)
public:
    std::vector<eng::Ref<eng::Object>> listPoint;
    eng::Vector3 startPoint;
    eng::Vector3 endPoint;
    eng::Vector3 currentPoint;
    int indexPoint = 0;
    float startTime = 0;  // game time, seconds
    float duration = PointChain::kDefaultDurationSeconds;
    int direction = 0;

    void Start() override;
    void FixedUpdate() override;

private:
    PointChain::State chain();
};
