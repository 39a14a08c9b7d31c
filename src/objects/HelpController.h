#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

// A help zone: its panel shows while the hero (tag "Player") is inside and hides when it leaves.
class HelpController : public eng::Component {
    ENG_COMPONENT(HelpController)
public:
    eng::Ref<eng::Object> help;

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
};
