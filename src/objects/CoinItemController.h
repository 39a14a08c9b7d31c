#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class BoxCollider2D;
}
class GameDataController;
class GameController;
class PlayerController;

// A coin: taken on touching the hero, it flies to the HUD coin icon and vanishes there; while
// the hero's magnet is on it is drawn towards the hero.
class CoinItemController : public eng::Component {
    ENG_COMPONENT(CoinItemController)
public:
    static constexpr float kStartSpeed = 1.5f;
    // Flight speed factor gained per second while flying to the HUD.
    static constexpr float kSpeedGainPerSecond = 10.0f;
    // Distance short of the icon's x and y at which the coin counts as arrived.
    static constexpr float kArriveMargin = 0.4f;
    // Half-width of the square around the hero in which the magnet pulls.
    static constexpr float kMagnetReach = 5.0f;
    static constexpr float kMagnetPull = 6.0f;

    eng::Ref<GameDataController> gameData;
    eng::Ref<GameController> gameControl;
    eng::Ref<PlayerController> player;
    eng::Ref<eng::Object> coinPos;
    bool isCollected = false;
    float distanceX = 0;
    float distanceY = 0;
    float speed = kStartSpeed;
    bool isMove = true;
    eng::Ref<eng::BoxCollider2D> myCollider;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;

    bool IsCollected() const { return isCollected; }
    // Spawners that count the coin themselves set this so it only flies to the HUD.
    void SetIsCollected(bool collected) { isCollected = collected; }

private:
    void collect();
};
