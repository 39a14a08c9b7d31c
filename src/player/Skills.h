#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class Text;
}

// The power-up bar: shows the owned counts of boots, magnet, shield and bullet packs.
class Skills : public eng::Component {
    ENG_COMPONENT(Skills)
public:
    // Boots, magnet, undying shield, bullet pack.
    std::vector<eng::Ref<eng::Text>> skills;

    void Update() override;
    void SetSkill();
};
