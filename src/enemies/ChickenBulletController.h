#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

// The chicken's egg: flies straight ahead the way it was laid, through walls and enemies, and
// is gone after 5 s. It has no contact code: it carries the tag "ChickenBullet" and the hero's
// own rule takes the hit and breaks it.
class ChickenBulletController : public eng::Component {
    ENG_COMPONENT(ChickenBulletController)
public:
    static constexpr float kStepPerFrame = 0.1f;  // along its own left axis, a fixed step per frame
    static constexpr float kLifeSeconds = 5.0f;

    void Start() override;
    void Update() override;
};
