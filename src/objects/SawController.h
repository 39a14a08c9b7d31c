#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

class PlayerController;

// A spinning saw blade: turns clockwise and knocks an unshielded hero towards negative x.
class SawController : public eng::Component {
    ENG_COMPONENT(SawController)
public:
    static constexpr float kSpinDegreesPerSecond = 500.0f;

    eng::Ref<PlayerController> player;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};
