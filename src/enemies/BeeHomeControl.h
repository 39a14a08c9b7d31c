#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "enemies/EnemyRules.h"
#include "platform/core/TypeRegistry.h"

class PlayerController;

// A beehive. In a level it sends out a bee every 4 s while the hero is within 4 units
// horizontally, and a bullet kills it. The hives boss 2 drops (isInBoss) send none by proximity,
// let bullets through, and hatch two bees when they land on a "wall". On the home scene it
// releases a single bee.
class BeeHomeControl : public eng::Component {
    ENG_COMPONENT(BeeHomeControl)
public:
    static constexpr float kBeeRangeUnits = 4.0f;
    static constexpr float kBeeEverySeconds = 4.0f;
    static constexpr int kBlinks = 5;
    static constexpr float kBlinkHalfSeconds = 0.02f;
    static constexpr float kSecondBeeSeconds = 1.0f;
    static constexpr const char* kHomeScene = "Home";
    static const ContactRow kContacts;
    static const ContactRow kBossContacts;

    bool isDie = false;
    bool isGen = true;  // the next bee may be sent out
    eng::Ref<eng::Object> beeMonster;
    float distance = 0;  // horizontal distance to the hero
    eng::Ref<PlayerController> player;
    bool isInBoss = false;
    int beeCount = 0;  // bees sent out on the home scene

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void Die();

    void BeeBorn();
    eng::Routine BeeBornCo();
    eng::Routine ChangeColor();

private:
    bool onHomeScene() const;
    void tint(const eng::Color& c);
    EnemyContext context();
    bool dying_ = false;
};
