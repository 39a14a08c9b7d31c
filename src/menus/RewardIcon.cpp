/*
 * Fills and closes the wheel's prize popup. Indicator calls SetReward with the segment drawn, and
 * calls Button_OK itself if the popup is still open when its timer runs out.
 */
#include "menus/RewardIcon.h"

#include "menus/MenuCalls.h"
#include "persist/GlobalValue.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"

ENG_REGISTER(RewardIcon) {
    t.field("Str", &RewardIcon::Str);
    t.field("rewardText", &RewardIcon::rewardText);
    t.field("clearedLevel", &RewardIcon::clearedLevel);
    t.method("SetReward", &RewardIcon::SetReward);
    t.method("Button_OK", &RewardIcon::Button_OK);
}

namespace {
constexpr const char* kTextPath = "MenuChoujiang/RewardPopup/Text";
}

void RewardIcon::Awake() { GlobalValue::LoadRecordNumber(); }

void RewardIcon::Update() { clearedLevel = GameController::ClearedLevelCount(clearedLevel); }

void RewardIcon::SetReward(int i) {
    if (!rewardText)
        if (eng::Object* o = world().FindIncludingInactive(kTextPath)) rewardText.reset(o->GetComponent<eng::Text>());
    if (i < 1 || i > 6 || !rewardText) return;
    const std::string base = static_cast<size_t>(i - 1) < Str.size() ? Str[i - 1] : "";
    // Segments count from 1 and Str from 0: segment 3 shows Str[2] followed by "1". Segments 5 and
    // 6 are coin prizes, so their text stands without a number.
    rewardText->text = i <= 4 ? base + std::to_string(kItemsShown) : base;
}

void RewardIcon::Button_OK() {
    gameObject().SetActive(false);
    const std::vector<int>& records = GlobalValue::TheRecordNumber;
    const int draws = records.empty() ? 0 : records[0];
    // With a show level of 5, the video needs clearedLevel of at least 4, besides two to four
    // draws today.
    if (GlobalValue::VideoAppear() == 1 && draws >= 2 && draws <= 4 && clearedLevel >= GlobalValue::GetShowAdsLevel() - 1)
        menus::callOn("Main Camera", "CallVideo", "3");
}
