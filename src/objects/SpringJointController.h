#pragma once
#include <vector>

#include "objects/PointChain.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/math/Vector3.h"

namespace eng {
class LineRenderer;
}

// An object on a rope: the rope is drawn from posLine to it every physics step and, unless
// isNormal, the object runs along a chain of points as RopeChainController does.
class SpringJointController : public eng::Component {
    ENG_COMPONENT(SpringJointController)
public:
    eng::Color mat = eng::Color::black();
    eng::Ref<eng::LineRenderer> lineRenderer;
    eng::Vector3 startVertex;
    eng::Ref<eng::Object> posLine;
    std::vector<eng::Ref<eng::Object>> listPoint;
    eng::Vector3 startPoint;
    eng::Vector3 endPoint;
    eng::Vector3 currentPoint;
    int indexPoint = 0;
    float startTime = 0;
    float duration = PointChain::kDefaultDurationSeconds;
    int direction = 0;
    bool isNormal = false;  // draw the rope only; the object stays put

    void Start() override;
    void FixedUpdate() override;

private:
    PointChain::State chain();
};
