#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/math/Vector3.h"

namespace eng {
class LineRenderer;
}
class PlayerController;

// An axe hanging from a pivot: turned each frame to point away from the pivot, with its rope
// drawn from posLine; an unshielded hero it touches is knocked towards positive x. What swings
// it is another component (AxeSwing).
class AxeController : public eng::Component {
    ENG_COMPONENT(AxeController)
public:
    eng::Ref<eng::Object> fixedPoint;
    eng::Vector3 currentVector;
    float angle = 0;  // degrees from straight down, negative when the axe hangs left of the pivot
    eng::Ref<PlayerController> player;
    eng::Color mat = eng::Color::black();  // the rope's colour
    eng::Ref<eng::LineRenderer> lineRenderer;
    eng::Vector3 startVertex;
    eng::Ref<eng::Object> posLine;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};
