#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace eng {
class Text;
}
class LoadingScreen;

// The home scene's menu: the play and rating buttons, the lucky wheel panel and the two gift
// panels, each of which swaps with the row of menu buttons. The small gift gives three of each
// item for one video; the large gift gives ten of each for a run of three videos, counted in the
// store across app runs.
class HomeControl : public eng::Component {
    ENG_COMPONENT(HomeControl)
public:
    static constexpr int kLargeGiftVideos = 3;
    static constexpr float kNoticeSeconds = 2.0f;
    static constexpr const char* kCounterKey = "GiftChangwantext";
    static constexpr const char* kMapScene = "LevelManager";

    eng::Ref<eng::Object> Panel;
    static inline HomeControl* instance = nullptr;
    eng::Ref<eng::Object> Background;
    eng::Ref<eng::Object> Logo;
    eng::Ref<eng::Object> Canvas;
    eng::Ref<eng::Object> MenuButtons;
    eng::Ref<eng::Object> MenuButtonVideo;
    eng::Ref<eng::Object> MenuButtonComment;
    eng::Ref<eng::Object> MenuChoujiang;
    eng::Ref<eng::Object> GiftMengmeng;
    eng::Ref<eng::Text> GiftChangwantext;
    eng::Ref<eng::Object> GiftChangwan;
    int clearedLevel = 0;
    // The coin counter of the home screen's top bar (scene data; optional).
    eng::Ref<eng::Text> coinLabel;
    eng::Ref<LoadingScreen> loadingScreen;

    void Awake() override;
    void Start() override;
    void Update() override;

    void PlayGame();
    void RateGame();
    void OpenChoujiang();
    void ExitChoujiang();
    void OpenMengmeng();
    void BuyMengmeng();
    void ExitMengmeng();
    void OpenChangwan();
    void BuyChangwan();
    void ExitChangwan();
    void CloePanel();
    void CheckButtonsAppeared() {}

    // "观看" + n + "个视频解锁".
    static std::string CounterText(int videosLeft);

private:
    void swapIn(const eng::Ref<eng::Object>& panel);
    void swapOut(const eng::Ref<eng::Object>& panel);
    void showCounter(int videosLeft);
};
