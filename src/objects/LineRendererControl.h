#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/math/Vector3.h"

namespace eng {
class LineRenderer;
}

// A plain rope line from posLine to just above this object, kept in place every physics step.
class LineRendererControl : public eng::Component {
    ENG_COMPONENT(LineRendererControl)
public:
    eng::Color mat = eng::Color::black();
    eng::Ref<eng::LineRenderer> lineRenderer;
    eng::Vector3 startVertex;
    eng::Ref<eng::Object> posLine;

    void FixedUpdate() override;
};
