#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

class PlayerController;

// Waits inactive until its zone (ActiveAmazingMonster) wakes it, then charges left without
// stopping, a fixed step each frame. Touching it hurts; only the undying shield kills it.
class AmazingMonster : public eng::Component {
    ENG_COMPONENT(AmazingMonster)
public:
    static const ContactRow kContacts;

    eng::Ref<PlayerController> player;
    float speed = 0.25f;  // units per frame

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    // Its death when the shield touches it; no code elsewhere calls it (it is reachable by name).
    void Die();

private:
    bool dying_ = false;
};
