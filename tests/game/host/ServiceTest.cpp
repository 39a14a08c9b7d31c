/*
 * Drives a Service component the way the host does: some calls leave a request in HostBridge until
 * a reward of the same name is delivered, others arrive as an operation name with one text. The
 * effects are read back from the static order numbers, PlayerPrefs and GlobalValue. The order
 * numbers belong to the class and outlive the component, so the fixture clears them before
 * creating the service and again when the test ends.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "host/Service.h"
#include "persist/GlobalValue.h"
#include "platform/host/HostBridge.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"

using eng::PlayerPrefs;

namespace {

class HostService : public ::testing::Test, public gametest::Fixture {
protected:
    HostService() {
        Service::order_num = Service::order_num1 = Service::order_num2 = Service::kNoOrder;
        service = world().CreateObject("Main Camera")->AddComponent<Service>();
    }
    ~HostService() override { Service::order_num = Service::order_num1 = Service::order_num2 = Service::kNoOrder; }
    // The way the host reaches a callback: by object and operation name, with one text.
    bool hostCalls(const std::string& method, const std::string& arg) {
        // Looks the service up on each call instead of using the member, so the lookup is
        // exercised too. The result does not say that the text was usable: unreadable texts also
        // give true.
        return Service::Find()->CallMethod(method, arg);
    }
    Service* service = nullptr;
};

TEST_F(HostService, CreationReadsTheLastDrawTime) {
    // No frame is run after AddComponent, so all three conditions must hold as soon as the service
    // is created.
    EXPECT_TRUE(PlayerPrefs::HasKey("LastChoujiangTime"));
    EXPECT_EQ(Service::Find(), service);
    EXPECT_FALSE(Service::isEditor);
}

TEST_F(HostService, VideoWithoutAGrantOfItsOwnResetsTheOrder) {
    service->CallVideo(3);
    EXPECT_TRUE(eng::HostBridge::instance().hasPending("RewardCallVideo"));
    EXPECT_EQ(Service::order_num1, Service::kNoOrder) << "set only when the video completes";
    eng::HostBridge::instance().deliverReward("RewardCallVideo");
    EXPECT_EQ(Service::order_num1, Service::kNoOrder);
    EXPECT_FALSE(eng::HostBridge::instance().hasPending("RewardCallVideo"));
    // A continue video finished with no level around grants nothing and breaks nothing.
    service->CallVideo(2);
    eng::HostBridge::instance().deliverReward("RewardCallVideo");
    EXPECT_EQ(Service::order_num1, Service::kNoOrder);
}

TEST_F(HostService, AVideoFinishedAfterItsSceneClosedGrantsNothing) {
    // The request is made while the service is alive, and the reward comes a frame after its
    // object is destroyed. The service pointer must not be used from then on; order_num is static
    // and can still be read.
    service->CallPay2(0);
    world().Destroy(&service->gameObject());
    frames(1);
    eng::HostBridge::instance().deliverReward("RewardAdGetCoin");
    EXPECT_EQ(Service::order_num, Service::kNoOrder);
}

TEST_F(HostService, GiftPacksRaiseEveryItem) {
    struct Case {
        const char* pay;
        int each;
    };
    const Case cases[] = {{"CallPay7", 3}, {"CallPay8", 10}};
    for (const Case& c : cases) {
        int before[4];
        // Counts are read afresh for each pack because the packs add up: an item that begins at 1
        // goes to 4 after CallPay7 and to 14 after CallPay8.
        for (int n = 1; n <= 4; ++n) before[n - 1] = GlobalValue::Item(n);
        ASSERT_TRUE(service->CallMethod(c.pay, "0"));
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(GlobalValue::Item(n), before[n - 1] + c.each) << "item" << n;
        EXPECT_EQ(GlobalValue::Item5(), 1) << "the fifth slot is not part of a pack";
        EXPECT_EQ(Service::order_num, Service::kNoOrder);
    }
}

TEST_F(HostService, RatingCallback) {
    struct Case {
        const char* arg;
        int orderBefore, orderAfter;
        bool ok;
    };
    const Case cases[] = {
        {"true", 99, 99, true}, {" TRUE ", 1, 99, true}, {"False", 1, 1, true},
        {"yes", 1, 1, true},    {"", 1, 1, true},
    };
    // Case and surrounding spaces are ignored, and only "true" sets order_num2 to 99. The " TRUE "
    // row starts from 1 to show the change, while the other texts must leave 1 as it was.
    for (const Case& c : cases) {
        Service::order_num2 = c.orderBefore;
        EXPECT_EQ(hostCalls("GetCmCallback", c.arg), c.ok);
        EXPECT_EQ(Service::order_num2, c.orderAfter) << '"' << c.arg << '"';
    }
}

TEST_F(HostService, FlagCallbacksStoreTheirValues) {
    EXPECT_TRUE(hostCalls("GetScaleCallback", "1"));
    // The default of -1 tells a missing key from a stored 0, which matters below where "2" has to
    // store 0.
    EXPECT_EQ(PlayerPrefs::GetInt("getNoTest", -1), 1);
    EXPECT_TRUE(hostCalls("GetScaleCallback", "2"));
    EXPECT_EQ(PlayerPrefs::GetInt("getNoTest", -1), 0);
    // The value goes back to 1 first, so that reading "one" as 0 would show up as a change.
    hostCalls("GetScaleCallback", "1");
    hostCalls("GetScaleCallback", "one");
    EXPECT_EQ(PlayerPrefs::GetInt("getNoTest", -1), 1) << "an unreadable value changes nothing";

    EXPECT_TRUE(hostCalls("GetValueOfCommentCallback", "1"));
    EXPECT_EQ(GlobalValue::CommentAppear(), 1);
    // Neither "1.5" nor an empty text counts as a whole number, so the stored 1 stays; " 0 "
    // further down is accepted despite its spaces.
    hostCalls("GetValueOfCommentCallback", "1.5");
    hostCalls("GetValueOfCommentCallback", "");
    EXPECT_EQ(GlobalValue::CommentAppear(), 1);
    hostCalls("GetValueOfCommentCallback", " 0 ");
    EXPECT_EQ(GlobalValue::CommentAppear(), 0);

    // Callbacks without effect accept anything.
    for (const char* m : {"GetValueOfVideoCallback", "GetPercentCallback", "GetShowAdsLevel"})
        EXPECT_TRUE(hostCalls(m, "whatever")) << m;
    EXPECT_FALSE(PlayerPrefs::HasKey("videoAppear"));
}

TEST_F(HostService, UnrequestedRewardDoesNothing) {
    const int before = GlobalValue::Item1();
    eng::HostBridge::instance().deliverReward("RewardBuyChangwan");
    EXPECT_EQ(GlobalValue::Item1(), before);
    EXPECT_EQ(Service::order_num, Service::kNoOrder);
}

TEST_F(HostService, OpenInfoShowsTheCanvasInformationPanel) {
    eng::Object* canvas = world().CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::Object* info = world().CreateObject("Information", canvas);
    // The panel starts hidden, so OpenInfo has to find a child of the canvas that is inactive.
    info->SetActive(false);
    service->OpenInfo();
    EXPECT_TRUE(info->activeSelf());
}

}  // namespace
