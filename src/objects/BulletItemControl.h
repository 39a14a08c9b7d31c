#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class BoxCollider2D;
}
class GameDataController;
class GameController;

// A bullet pick-up: touching the hero adds one bullet and sends the item flying to the HUD
// bullet icon, where it vanishes.
class BulletItemControl : public eng::Component {
    ENG_COMPONENT(BulletItemControl)
public:
    static constexpr float kStartSpeed = 1.5f;
    static constexpr float kSpeedGainPerSecond = 10.0f;
    static constexpr float kArriveMargin = 0.4f;

    eng::Ref<GameDataController> gameData;
    eng::Ref<GameController> gameControl;
    eng::Ref<eng::Object> bulletPos;
    bool isCollected = false;
    float distanceX = 0;
    float distanceY = 0;
    float speed = kStartSpeed;
    eng::Ref<eng::BoxCollider2D> myCollider;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;

    bool IsCollected() const { return isCollected; }

private:
    void collect();
};
