#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

class PlayerController;

// A spring pad: the hero landing on it squashes it over three frames and is then launched
// upwards; a hero who steps off first is not, and the pad springs back half a second later.
class SpringController : public eng::Component {
    ENG_COMPONENT(SpringController)
public:
    static constexpr float kMinScaleY = 0.7f;
    static constexpr float kSquashPerFrame = 0.1f;
    static constexpr float kLaunchForce = 800.0f;  // added once to the hero's body, straight up
    static constexpr float kNormalScaleDelaySeconds = 0.5f;

    bool isSpring = false;
    bool isSpringPlayer = false;
    eng::Ref<PlayerController> player;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnCollisionExit2D(eng::Collision2D& collision) override;
    void NormalScale();
};
