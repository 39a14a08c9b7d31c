#pragma once
#include "enemies/EnemyRules.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

namespace eng {
class Animator;
}
class PlayerController;

// A monkey that stands still, always faces the hero and throws a banana towards it every 1.5 s.
// Its touch does nothing and it cannot be stomped; only a hero bullet kills it.
class MonkeyMonsterControl : public eng::Component {
    ENG_COMPONENT(MonkeyMonsterControl)
public:
    static constexpr float kThrowSeconds = 1.5f;
    static constexpr int kPushMin = 100;  // force units, horizontal, added once
    static constexpr int kPushEnd = 400;  // excluded
    static const ContactRow kContacts;

    eng::Ref<PlayerController> player;
    eng::Ref<eng::Object> banana;
    int direction = 1;
    bool isThrow = true;
    float distance = 0;
    bool isDie = false;
    eng::Ref<eng::Animator> myAnimator;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void Die();
    eng::Routine ThrowBanana();

private:
    bool dying_ = false;
};
