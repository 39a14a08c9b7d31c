#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class Animator;
}
class PlayerController;

// The boots overlay: follows the hero every physics step, mirrors its facing and animation,
// and shows in front of it only while boots are on.
class BootStateControl : public eng::Component {
    ENG_COMPONENT(BootStateControl)
public:
    // Catch-up rate of the follow, per second of physics time.
    static constexpr float kFollowRate = 40.0f;

    eng::Ref<PlayerController> playerControl;
    eng::Ref<eng::Object> target;
    eng::Ref<eng::Animator> playerAnimator;

    void Start() override;
    void FixedUpdate() override;

    void RotateLeft();
    void RotateRight();
};
