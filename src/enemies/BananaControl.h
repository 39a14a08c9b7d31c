#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

class PlayerController;

// The monkey's banana: spins through the air (its RotateControl); the hero it hits loses one
// blood, shield or not, and the banana is gone. A "wall" breaks it: it stops spinning and is
// harmless for the 0.1 s before it disappears.
class BananaControl : public eng::Component {
    ENG_COMPONENT(BananaControl)
public:
    static constexpr float kBreakSeconds = 0.1f;
    static const ContactRow kContacts;

    bool isActive = true;
    eng::Ref<PlayerController> player;

    void Start() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;

private:
    bool spent_ = false;  // the row's "alive" test: not once it has broken
};
