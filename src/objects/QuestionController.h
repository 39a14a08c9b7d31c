#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

// A question block: the hero bumping into it breaks it into four flying fragments and throws
// out one item. A block named for a power-up gives that one; any other gives a coin or a bullet
// at random.
class QuestionController : public eng::Component {
    ENG_COMPONENT(QuestionController)
public:
    static constexpr const char* kBootBlockName = "DestroyQuestion_Boot";
    static constexpr const char* kMagnetBlockName = "DestroyQuestion_Magnet";
    static constexpr const char* kHeartBlockName = "DestroyQuestion_Heart";

    eng::Ref<eng::Object> fragment1;
    eng::Ref<eng::Object> fragment2;
    eng::Ref<eng::Object> fragment3;
    eng::Ref<eng::Object> fragment4;
    eng::Ref<eng::Object> child1;
    eng::Ref<eng::Object> child2;
    eng::Ref<eng::Object> child3;
    eng::Ref<eng::Object> child4;
    eng::Ref<eng::Object> listChilds;
    eng::Ref<eng::Object> question;
    eng::Ref<eng::Object> musMonster;
    eng::Ref<eng::Object> coinItem;
    eng::Ref<eng::Object> bulletItem;
    eng::Ref<eng::Object> bootItem;
    eng::Ref<eng::Object> magnetItem;
    eng::Ref<eng::Object> heartItem;

    void Start() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;

    // Throws out the block's item at its position; returns the copy (null without a template).
    eng::Object* GenItem();
    void KillMushroom();

private:
    bool broken_ = false;
};
