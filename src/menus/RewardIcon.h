#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class Text;
}

// The wheel's prize popup: the prize text of the segment drawn, and its OK button, which may
// offer a rewarded video after the second to fourth paid draw of the day.
class RewardIcon : public eng::Component {
    ENG_COMPONENT(RewardIcon)
public:
    // The number shown after an item prize: the one item really granted.
    static constexpr int kItemsShown = 1;

    std::vector<std::string> Str;
    eng::Ref<eng::Text> rewardText;
    int clearedLevel = 0;

    void Awake() override;
    void Update() override;

    void SetReward(int i);
    void Button_OK();
};
