#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

// Depth for backdrop scenery: the object follows the camera by `factor` of its movement (0 stays
// put in the world, 1 moves with the view), so far layers slide by slower than the level; with a
// `drift` it also travels sideways on its own (clouds), wrapping round the view every `wrapUnits`
// so the sky never empties.
class ParallaxLayer : public eng::Component {
    ENG_COMPONENT(ParallaxLayer)
public:
    float factor = 0.5f;      // share of the camera's movement taken
    float drift = 0.0f;       // units per second, +right
    float wrapUnits = 48.0f;  // with drift: the band round the camera a drifting object wraps in

    void Start() override;
    void LateUpdate() override;

private:
    eng::Vector3 base_;
    float cameraStartX_ = 0, cameraStartY_ = 0;
    bool started_ = false;
};
