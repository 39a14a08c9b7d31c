#pragma once
#include "platform/core/Component.h"
#include "enemies/EnemyRules.h"
#include "platform/core/TypeRegistry.h"

class PlayerController;

// A bee that homes in on the hero, closing a growing share of the distance each frame; it can
// be stomped, with rays shorter and lower than the other enemies'.
class BeeMonsterControl : public eng::Component {
    ENG_COMPONENT(BeeMonsterControl)
public:
    static constexpr float kPursuitGrowthPerFrame = 0.00003f;
    static const ContactRow kContacts;

    eng::Ref<PlayerController> player;
    float incre = 0;  // share of the remaining distance closed this frame
    eng::LayerMask playerLayer;
    bool isRaycast = false;
    bool isDie = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void Die();

private:
    bool dying_ = false;
};
