#pragma once
#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class Text;
}

// One level button of the map: its number within the world, its lock and open pictures and its
// three best-star marks. The map fills it (LevelManager::FillList).
class LevelButton : public eng::Component {
    ENG_COMPONENT(LevelButton)
public:
    eng::Ref<eng::Text> levelText;
    int unLock = 0;
    eng::Ref<eng::Object> levelUnLock;
    eng::Ref<eng::Object> star1, star2, star3;
    eng::Ref<eng::Object> levelLock;
    eng::Ref<eng::Object> levelUnlocked;
};
