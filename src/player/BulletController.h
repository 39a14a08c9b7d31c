#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

class PlayerController;
class GameController;

// A hero bullet: flies straight along x until it meets a wall or a "Huc" object, then goes
// back to the pool (enemies switch it off themselves when it hits them).
class BulletController : public eng::Component {
    ENG_COMPONENT(BulletController)
public:
    static constexpr float kSpeed = 10.0f;

    eng::Ref<PlayerController> playerControl;
    eng::Ref<GameController> gameCotrol;
    int direction = 1;
    bool isStarted = false;
    float speed = kSpeed;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // direction = +1 when directionPlayer is 0 (the hero's rotation y of a right-facing hero), else -1.
    void checkDirection(float directionPlayer);
};
