/*
 * Tests when the host service pays coins for a watched video or a rating, and where the new total
 * shows up. A request or a pending order is put in place first, then the host's answer is
 * delivered and the total compared. The order numbers are static members of Service and link a
 * request to its later answer, so the tests also check that they return to kNoOrder.
 */
#include <gtest/gtest.h>

#include "menus/HomeScene.h"
#include "persist/GameDataController.h"

namespace {

using eng::PlayerPrefs;

// The host service's coin grants on the shipped home scene: through the shop, which shows them.
class ServiceCoins : public hometest::HomeFixture {
protected:
    Service* service() { return Service::Find(); }
};

TEST_F(ServiceCoins, VideoCoinGrantsGoThroughTheShopAndEndWithNoOrderPending) {
    load();
    PlayerPrefs::SetInt("Coin", 10);
    struct Case {
        void (*ask)(Service&);
        const char* key;
        int coins;
    };
    // The total carries over from row to row: 10 becomes 1510, then 2010, and stays there for the
    // last two orders, which pay nothing but must still be cleared.
    const Case cases[] = {
        {[](Service& s) { s.CallPay2(0); }, "RewardAdGetCoin", 1500},
        {[](Service& s) { s.CallVideo(1); }, "RewardCallVideo", 500},
        {[](Service& s) { s.CallVideo(3); }, "RewardCallVideo", 0},
        {[](Service& s) { s.CallVideo(7); }, "RewardCallVideo", 0},
    };
    for (const Case& c : cases) {
        const int before = coins();
        c.ask(*service());
        EXPECT_TRUE(wasSent(c.key));
        EXPECT_EQ(coins(), before) << "nothing before the video is watched";
        watched(c.key);
        EXPECT_EQ(coins(), before + c.coins) << c.key;
        EXPECT_EQ(shop->coinText->text, std::to_string(coins()));
        EXPECT_EQ(Service::order_num, Service::kNoOrder);
        EXPECT_EQ(Service::order_num1, Service::kNoOrder);
    }
    EXPECT_TRUE(playtest::played("Coin"));
}

TEST_F(ServiceCoins, TheRatingRewardPaysOnlyForAPendingRatingOrder) {
    load();
    Service::order_num2 = 1;
    EXPECT_TRUE(service()->CallMethod("GetCmCallback", "maybe"));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(Service::order_num2, 1) << "an unreadable text changes nothing";
    // Outer spaces and capitals do not keep the text from counting as true.
    service()->CallMethod("GetCmCallback", " True ");
    EXPECT_EQ(coins(), 5000);
    EXPECT_EQ(Service::order_num2, Service::kNoOrder);
    // The paid answer cleared the order, so a repeat finds none pending and adds nothing.
    service()->CallMethod("GetCmCallback", "true");
    EXPECT_EQ(coins(), 5000);
}

TEST_F(ServiceCoins, InALevelTheCoinGrantReachesTheLevelsCounter) {
    // A level has no shop: the video coins of its game-over and win menus go to its HUD counter.
    world().CreateObject("Main Camera")->AddComponent<Service>();
    auto* data = world().CreateObject("Game Data")->AddComponent<GameDataController>();
    auto* label = world().CreateObject("Coin Text")->AddComponent<eng::Text>();
    data->txtCoin.reset(label);
    frames(1);
    PlayerPrefs::SetInt("Coin", 7);
    // The stored total and the level's own count start equal, so 7 + 500 must give 507 in both and
    // on the label.
    data->coin = 7;
    Service::Find()->CallVideo(1);
    watched("RewardCallVideo");
    EXPECT_EQ(coins(), 507);
    EXPECT_EQ(data->coin, 507);
    EXPECT_EQ(label->text, "507");
}

}  // namespace
