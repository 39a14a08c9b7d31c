#pragma once
#include <string>

#include "platform/core/Component.h"

// The host service on "Main Camera": asks the host for rewarded videos, turns completed ones into
// grants by order number, and takes the host's callbacks that set flags in the game.
class Service : public eng::Component {
    ENG_COMPONENT(Service)
public:
    static constexpr int kNoOrder = 99;
    static constexpr const char* kObjectName = "Main Camera";

    // Never set: callers reach the service through its scene object.
    static inline Service* instance = nullptr;
    // When true the level skips its ad and check hooks; nothing in the game sets it.
    static inline bool isEditor = false;
    // Pending orders of the grant, video and rating dispatches; kNoOrder when none is pending.
    static inline int order_num = kNoOrder;
    static inline int order_num1 = kNoOrder;
    static inline int order_num2 = kNoOrder;

    // The service on the scene object "Main Camera", or nullptr.
    static Service* Find();

    void Awake() override;

    // Rewarded videos and grants. The index arguments are not used.
    void CallPay2(int index);
    void CallPay5(int index);
    void CallPay7(int index);
    void CallPay8(int index);
    void CallPay9(int index);
    void GetPayCallback();
    void CallVideo(int num);
    void GetVideoCallback();
    void CallComment(int num);
    // The unlock panel's accept button: asks for the video of the lock the map shows.
    void ClickUnlockWorld();
    void OpenInfo();

    // Hooks without effect.
    // The level's ad hooks; skipped in the editor, and without effect otherwise.
    void CallShowAds() {}
    void CallCheckAgain() {}
    void CallInMenu() {}
    void CallInGame() {}
    void CallVideoAppeared() {}
    void CallCommentAppeared() {}
    void CallGetNoTest() {}
    void CallGetNoTest_BL() {}
    void CallShowAdsLevel() {}
    void GameExit() {}
    void OpenMoreGame() {}

    // Host callbacks. A text that does not parse changes nothing (logged as an error).
    void GetCmCallback(std::string str);
    void GetValueOfCommentCallback(std::string str);
    void GetScaleCallback(std::string str);
    void GetValueOfVideoCallback(std::string) {}
    void GetPercentCallback(std::string) {}
    void GetShowAdsLevel(std::string) {}
};
