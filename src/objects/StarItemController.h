#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class ParticleBurst;
}
class GameDataController;

// A star: rocks about its start angle; touching the hero counts it for the level rating,
// lights its HUD slot and hides the star.
class StarItemController : public eng::Component {
    ENG_COMPONENT(StarItemController)
public:
    static constexpr float kFirstSwingSeconds = 0.3f;
    static constexpr float kSwingSeconds = 0.6f;
    static constexpr float kSwingDegreesPerSecond = 30.0f;

    float timeDirection = kFirstSwingSeconds;
    int direction = 1;
    eng::Ref<eng::Object> starCollected;
    eng::Ref<GameDataController> gameData;
    eng::Ref<eng::ParticleBurst> starParticle;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};
