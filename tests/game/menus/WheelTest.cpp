/*
 * Tests the prize wheel from the paid click to the prize popup, and its slow-down rule alone. A
 * click takes the coins, counts the draw for the day and starts a spin; once the disc stops, the
 * following frames grant the prize under the pointer and show the popup. Some tests let a real
 * spin run out, while others set the resting state by hand to choose the prize. A test clock
 * replaces the system time where the date matters.
 */
#include <gtest/gtest.h>

#include "HomeScene.h"
#include "menus/Indicator.h"
#include "menus/Jqueryrotate.h"
#include "menus/RewardIcon.h"
#include "persist/PlayerPrefsExtend.h"

namespace {

using eng::PlayerPrefs;

// Local time as seconds since the epoch for the test clock.
int64_t when(int year, int month, int day, int h, int m, int s) {
    // Both totals count from the same zero, so it cancels out in the difference, and no time zone
    // enters into it.
    return eng::DateTime{year, month, day, h, m, s}.totalSeconds() - eng::DateTime{1970, 1, 1, 0, 0, 0}.totalSeconds();
}

class Wheel : public hometest::HomeFixture {
protected:
    void open() {
        load();
        home->OpenChoujiang();
        // The wheel sits on the panel just opened, so a frame runs before its instance is read.
        frames(1);
        wheel = Jqueryrotate::instance;
        ASSERT_NE(wheel, nullptr);
    }
    int slot0() { return PlayerPrefsExtend::GetIntArray("TheRecordNumber", 0, 20)[0]; }
    // Turns the disc so segment k rests under the pointer, then lets the wheel stop there.
    void stopOn(int k) {
        // Segments are 60 degrees wide, so segment 3 rests at 2 * 60 + 7 = 127 degrees; the extra
        // 7 keeps the disc off exact multiples of 60.
        wheel->m_turntable->transform().setLocalEulerAngles({0, 0, 60.0f * static_cast<float>(k - 1) + 7.0f});
        wheel->isRotate = false;
        // A disc at rest with this flag set is what the next frames turn into a prize, so no coins
        // are spent and no draw is counted.
        wheel->CanGetAward = true;
    }
    Jqueryrotate* wheel = nullptr;
};

TEST_F(Wheel, ADrawCostsAHundredAndFiftyCoinsAndIsCountedForTheDay) {
    eng::DateTime::setClockForTests([] { return when(2026, 5, 4, 12, 0, 0); });
    open();
    PlayerPrefs::SetInt("Coin", 149);
    wheel->OnJqueryrBtnClick();
    EXPECT_FALSE(wheel->isRotate);
    EXPECT_EQ(hometest::HomeFixture::coins(), 149);
    EXPECT_EQ(wheel->spendCoinText->text, "金币不足");
    // A refused draw is neither charged nor counted.
    EXPECT_EQ(slot0(), 0);

    // Exactly the price is enough here, unlike in the shop, where the coins must exceed it.
    PlayerPrefs::SetInt("Coin", 150);
    wheel->OnJqueryrBtnClick();
    EXPECT_TRUE(wheel->isRotate);
    // The starting speed varies from draw to draw, so only its range can be checked.
    EXPECT_GE(wheel->InitVelocity, 4);
    EXPECT_LE(wheel->InitVelocity, 9);
    EXPECT_EQ(hometest::HomeFixture::coins(), 0);
    EXPECT_EQ(wheel->spendCoinText->text, "金币 -150");
    EXPECT_TRUE(wheel->spendCoinText->gameObject().activeSelf());
    EXPECT_EQ(slot0(), 1);
    EXPECT_EQ(PlayerPrefs::GetString("LastChoujiangTime"), "2026-05-04 12:00:00");
    // While it spins another click does nothing and the close button stays hidden.
    PlayerPrefs::SetInt("Coin", 500);
    wheel->OnJqueryrBtnClick();
    // An accepted click would have left 350.
    EXPECT_EQ(hometest::HomeFixture::coins(), 500);
    frames(1);
    EXPECT_FALSE(shown("Canvas/MenuChoujiang/Panel/CloseButton"));
    until([&] { return !wheel->isRotate; }, 30);
    EXPECT_FALSE(wheel->spendCoinText->gameObject().activeSelf());
    frames(3);
    EXPECT_TRUE(shown("Canvas/MenuChoujiang/Panel/CloseButton"));
    EXPECT_TRUE(shown("Canvas/MenuChoujiang/RewardPopup")) << "the stop grants whatever lies under the pointer";
}

TEST_F(Wheel, TheDayCountRestartsAtLocalMidnight) {
    int64_t now = when(2026, 5, 4, 23, 59, 0);
    // The clock reads now by reference, so assigning to it below moves the time.
    eng::DateTime::setClockForTests([&] { return now; });
    open();
    PlayerPrefs::SetInt("Coin", 1000);
    wheel->OnJqueryrBtnClick();
    // The spin has to end first, since a click during a spin is ignored and the later draw would
    // not count.
    until([&] { return !wheel->isRotate; }, 30);
    EXPECT_EQ(slot0(), 1);
    now = when(2026, 5, 4, 23, 59, 59);
    frames(1);
    EXPECT_EQ(slot0(), 1) << "still the same day";
    now = when(2026, 5, 5, 0, 0, 1);
    frames(1);
    // A frame alone notices the new day; no click is needed to reset the count.
    EXPECT_EQ(slot0(), 0);
    wheel->OnJqueryrBtnClick();
    EXPECT_EQ(slot0(), 1);
}

TEST_F(Wheel, EachSegmentGrantsItsPrize) {
    open();
    struct Case {
        int segment;
        std::vector<int> items;
        int coins;
        const char* text;
    };
    const Case cases[] = {
        {1, {2, 1, 1, 1}, 0, "恭喜获得 跑鞋 x1"},   {2, {1, 1, 2, 1}, 0, "恭喜获得 护盾 x1"},
        {3, {1, 2, 1, 1}, 0, "恭喜获得 磁铁 x1"},   {4, {1, 1, 1, 2}, 0, "恭喜获得 大鸡腿 x1"},
        {5, {1, 1, 1, 1}, 300, "恭喜获得 300金币"}, {6, {1, 1, 1, 1}, 200, "恭喜获得 200金币"},
    };
    for (const Case& c : cases) {
        for (int n = 1; n <= 4; ++n) GlobalValue::SetItem(n, 1);
        PlayerPrefs::SetInt("Coin", 0);
        stopOn(c.segment);
        frames(3);
        EXPECT_EQ(stocks(), c.items) << "segment " << c.segment;
        EXPECT_EQ(coins(), c.coins) << "segment " << c.segment;
        EXPECT_EQ(text("Canvas/MenuChoujiang/RewardPopup/Text"), c.text);
        EXPECT_FALSE(wheel->CanGetAward) << "one prize per stop";
        frames(3);
        EXPECT_EQ(stocks(), c.items) << "no second prize from the same stop";
        // Closes the popup so that the next segment has to open it again.
        at("Canvas/MenuChoujiang/RewardPopup")->GetComponent<RewardIcon>()->Button_OK();
    }
}

TEST_F(Wheel, ThePrizePopupClosesItselfAfterThreeSecondsAndMayOfferAVideo) {
    open();
    GlobalValue::SetVideoAppear(1);
    PlayerPrefs::SetInt("Coin", 1000);
    // Two paid draws bring the day's count to 2, which the video offer needs besides its flag.
    for (int draw = 0; draw < 2; ++draw) {
        wheel->OnJqueryrBtnClick();
        until([&] { return !wheel->isRotate; }, 30);
    }
    frames(3);
    // Hidden directly, not through its button, so the draws' own popup is out of the way before
    // the stop set up below.
    at("Canvas/MenuChoujiang/RewardPopup")->SetActive(false);
    stopOn(3);
    frames(3);
    ASSERT_TRUE(shown("Canvas/MenuChoujiang/RewardPopup"));
    seconds(2.5);
    EXPECT_TRUE(shown("Canvas/MenuChoujiang/RewardPopup"));
    // 3.1 seconds in all, just past the popup's three.
    seconds(0.6);
    EXPECT_FALSE(shown("Canvas/MenuChoujiang/RewardPopup"));
    EXPECT_TRUE(wasSent("RewardCallVideo")) << "second paid draw of the day with the video flag on";
    // Its completion grants nothing.
    const int before = coins();
    watched("RewardCallVideo");
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(Service::order_num1, Service::kNoOrder);
}

TEST_F(Wheel, TheFirstDrawOfTheDayOffersNoVideo) {
    open();
    GlobalValue::SetVideoAppear(1);
    PlayerPrefs::SetInt("Coin", 150);
    wheel->OnJqueryrBtnClick();
    until([&] { return !wheel->isRotate; }, 30);
    frames(3);
    // The flag is on, but the day's count is only 1, so closing the popup must not ask for a
    // video.
    at("Canvas/MenuChoujiang/RewardPopup")->GetComponent<RewardIcon>()->Button_OK();
    EXPECT_FALSE(wasSent("RewardCallVideo"));
}

TEST(WheelSlowDown, SpeedFourTakesSeventyFourPlainStepsThenSlowsByBands) {
    float v = 4;
    int plain = 0;
    while (v > Jqueryrotate::kBandedBelow) {
        v = Jqueryrotate::SlowDown(v, 0.03f);
        ++plain;
    }
    EXPECT_EQ(plain, 74);
    const struct {
        // Each loss divided by the 0.03 step gives a rate: 0.027 is 0.9 a second, falling through
        // the bands to 0.003, or 0.1 a second, for the slowest two.
        float v, after;
    } bands[] = {{1.7f, 1.7f - 0.027f}, {1.5f, 1.5f - 0.024f}, {1.1f, 1.1f - 0.018f},
                 {0.5f, 0.5f - 0.009f}, {0.3f, 0.3f - 0.006f}, {0.2f, 0.2f - 0.003f}, {0.05f, 0.05f - 0.003f}};
    for (const auto& b : bands) EXPECT_NEAR(Jqueryrotate::SlowDown(b.v, 0.03f), b.after, 1e-5f) << b.v;
    int frames = plain;
    // Ends only because the last band takes off a fixed amount; a loss in proportion to the speed
    // would keep nearing zero without a clear end.
    while (v > 0) {
        v = Jqueryrotate::SlowDown(v, 0.03f);
        ++frames;
    }
    // 600 steps of 0.03 are 18 seconds.
    EXPECT_LT(frames, 600) << "the disc comes to rest";
}

}  // namespace
