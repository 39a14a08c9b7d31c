#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace eng {
class Camera;
}
class PlayerController;

// The level camera: follows the hero with smoothing inside the level's bounds, zooms out while
// the player steers and slowly in after a few idle seconds, and can shake.
class CameraFollow : public eng::Component {
    ENG_COMPONENT(CameraFollow)
public:
    static constexpr float kSizeMax = 5.0f;
    static constexpr float kIdleSecondsBeforeZoom = 3.0f;
    static constexpr float kHeroHeadroom = 0.9f;
    static constexpr float kShakeRadius = 0.08f;
    static constexpr float kShakeSeconds = 2.0f;
    static constexpr float kCameraZ = -10.0f;
    static constexpr float kSquareAspect = 1.4f;
    static constexpr float kSquareExtraBound = 2.0f;
    static constexpr float kDefaultMinY = -0.63f;

    eng::Vector2 velocity{0, 0};
    float smoothtimeX = 0.05f;
    float smoothTimeY = 0.3f;
    eng::Ref<eng::Object> player;
    eng::Ref<PlayerController> playerControl;
    float camSizeMin = 4.2f;
    float increment = 0.4f;
    float timeLerp = 1.0f;
    float shakeIntensity = 0;
    eng::Vector3 originalPos{0, 0, 0};
    bool isZoomIn = false;
    bool isZoomOut = false;
    float timeToZoom = 2.0f;
    float maxX = 0;
    float minX = -1.07f;
    float minY = 0;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Two seconds of shaking.
    void Shake();

private:
    eng::Camera* camera() const;
};

// The usual critically damped smoothing step (no speed limit): moves current towards target,
// keeping the rate in velocity between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
