#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng

// A fading platform: after timeDelay it fades out and back in forever (0.8 alpha per second,
// between -0.2 and 1.2), solid only while alpha is above 0.3 (per frame).
class RedBridgeController : public eng::Component {
    ENG_COMPONENT(RedBridgeController)
public:
    static constexpr float kFadePerSecond = 0.8f;
    static constexpr float kAlphaLow = -0.2f;
    static constexpr float kAlphaHigh = 1.2f;
    static constexpr float kSolidAbove = 0.3f;

    float timeDelay = 0;
    float alpha = 1;
    int direction = 1;
    eng::Ref<eng::SpriteRenderer> sr;
    eng::Ref<eng::BoxCollider2D> myCollider;

    void Start() override;
    void Update() override;
};
