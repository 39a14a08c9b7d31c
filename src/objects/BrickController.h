#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

// A brick: the hero bumping into it, or a hero bullet passing through it, breaks it into four
// flying fragments. It gives nothing, and the bullet flies on.
class BrickController : public eng::Component {
    ENG_COMPONENT(BrickController)
public:
    eng::Ref<eng::Object> fragment1;
    eng::Ref<eng::Object> fragment2;
    eng::Ref<eng::Object> fragment3;
    eng::Ref<eng::Object> fragment4;
    eng::Ref<eng::Object> child1;
    eng::Ref<eng::Object> child2;
    eng::Ref<eng::Object> child3;
    eng::Ref<eng::Object> child4;
    eng::Ref<eng::Object> listChilds;
    eng::Ref<eng::Object> brick;
    eng::Ref<eng::Object> musMonster;

    void Start() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    void DestroyBrick();
    void KillMushroom();

private:
    bool broken_ = false;
};
