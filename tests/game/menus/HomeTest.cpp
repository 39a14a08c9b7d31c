/*
 * Runs the home scene's menu and its version popup in a test world and checks them through three
 * outputs: which scene objects are active and what they say, the stored preferences, and the
 * messages sent to the recording host. Tests load the scene, call the handlers directly, then read
 * the result. A video reward comes in two halves, a request by the game and a later delivery by
 * the test. Run settings, the app version and the list of opened addresses outlive a single test,
 * so the tests that use them clear or restore them. The version number rules are also checked
 * alone, without a scene.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "HomeScene.h"
#include "menus/UpdatePopup.h"
#include "platform/core/Application.h"
#include "platform/render/SpriteIndex.h"
#include "platform/ui/Image.h"
#include "platform/prefs/Settings.h"

namespace {

using eng::PlayerPrefs;

class Home : public hometest::HomeFixture {
protected:
    // A store with nothing saved reads as one of each item, so expected stocks are this plus the
    // grant: 1 + 3 = 4 for the small gift, 1 + 10 = 11 for the large one.
    const std::vector<int> ones{1, 1, 1, 1};
    std::vector<int> each(int n) { return {n, n, n, n}; }
};

TEST_F(Home, OpensOnTheButtonRowWithTheMenuMusicAndTheCounterText) {
    load();
    EXPECT_TRUE(shown("Canvas/MenuButtons"));
    // shown() is also false when a path finds no object, so a panel renamed in the scene must be
    // renamed here too.
    for (const char* panel : {"Canvas/MenuChoujiang", "Canvas/GiftMengmeng", "Canvas/GiftChangwan", "Canvas/Panel",
                              "Shop/shopMenu", "Canvas/UpdatePopup/panelupdate"})
        EXPECT_FALSE(shown(panel)) << panel;
    EXPECT_EQ(text("Canvas/GiftChangwan/Panel/GiftChangwantext"), "观看3个视频解锁");
    EXPECT_EQ(home->MenuButtonVideo.get(), at("Canvas/MenuButtons/VideoButton"));
    EXPECT_EQ(home->MenuButtonComment.get(), at("Canvas/MenuButtons/RateButton"));
    // The fixture's constructor empties this static list, so the twenty entries must have been put
    // there by this load.
    EXPECT_EQ(GlobalValue::TheRecordNumber.size(), 20u);
    auto* music = at("AudioController/Music")->GetComponent<eng::AudioSource>();
    EXPECT_EQ(music->clip, "HomeMusic");
}

TEST_F(Home, EveryPictureOfTheHomeSceneAndTheShopIsAKnownSprite) {
    load();
    ASSERT_TRUE(eng::SpriteIndex::shared().load(std::string(PIMBO_ASSET_DIR) + "/art/sprites.json"));
    int images = 0;
    for (eng::Image* image : world().FindObjectsOfType<eng::Image>(true)) {
        // An image may have no sprite name at all; such images are neither looked up nor counted.
        if (image->sprite.empty()) continue;
        ++images;
        EXPECT_NE(eng::SpriteIndex::shared().find(image->sprite), nullptr)
            << image->gameObject().name() << ": sprite '" << image->sprite << "'";
    }
    // Keeps the test from passing on an empty loop: with no images found, no lookup above would
    // have run.
    EXPECT_GT(images, 40);
}

TEST_F(Home, EachPanelSwapsWithTheButtonRow) {
    load();
    // Plain functions rather than member pointers: the sanitizer build misreads calls through those.
    struct Case {
        // A lambda without captures converts to this plain pointer type, so the table can hold the
        // calls directly.
        void (*open)(HomeControl&);
        void (*close)(HomeControl&);
        const char* panel;
        const char* openName;
        const char* closeName;
    };
    const Case cases[] = {
        {[](HomeControl& h) { h.OpenChoujiang(); }, [](HomeControl& h) { h.ExitChoujiang(); }, "Canvas/MenuChoujiang",
         "OpenChoujiang", "ExitChoujiang"},
        {[](HomeControl& h) { h.OpenMengmeng(); }, [](HomeControl& h) { h.ExitMengmeng(); }, "Canvas/GiftMengmeng",
         "OpenMengmeng", "ExitMengmeng"},
        {[](HomeControl& h) { h.OpenChangwan(); }, [](HomeControl& h) { h.ExitChangwan(); }, "Canvas/GiftChangwan",
         "OpenChangwan", "ExitChangwan"},
    };
    for (const Case& c : cases) {
        // Forgets the messages of the load and of the case before, so that only this case's calls
        // can satisfy wasSent().
        clearSent();
        c.open(*home);
        EXPECT_TRUE(shown(c.panel));
        EXPECT_FALSE(shown("Canvas/MenuButtons"));
        EXPECT_TRUE(wasSent(std::string("Open") + c.openName));
        c.close(*home);
        EXPECT_FALSE(shown(c.panel));
        EXPECT_TRUE(shown("Canvas/MenuButtons"));
        // The message is "Open" plus the handler's name even when a panel closes, so ExitMengmeng
        // sends "OpenExitMengmeng".
        EXPECT_TRUE(wasSent(std::string("Open") + c.closeName));
    }
}

// Stocks go from 1 to 4 by the video, stay at 4 on a repeated delivery, and reach 7 by the exit,
// which grants three without a video.
TEST_F(Home, TheSmallGiftGivesThreeOfEachForAVideoAndOnItsExit) {
    load();
    home->OpenMengmeng();
    home->BuyMengmeng();
    EXPECT_TRUE(wasSent("RewardBuyMengmeng"));
    EXPECT_EQ(stocks(), ones) << "nothing before the video is watched";
    EXPECT_TRUE(shown("Canvas/GiftMengmeng"));
    watched("RewardBuyMengmeng");
    EXPECT_EQ(stocks(), each(4));
    EXPECT_FALSE(shown("Canvas/GiftMengmeng"));
    EXPECT_TRUE(shown("Canvas/MenuButtons"));
    // No new request was made since the last delivery, so this one has nothing to complete.
    watched("RewardBuyMengmeng");
    EXPECT_EQ(stocks(), each(4)) << "one watched video grants once";
    home->OpenMengmeng();
    home->ExitMengmeng();
    EXPECT_EQ(stocks(), each(7));
}

// The stored count runs 3, 2, 1 and back to 3; only the third video grants the items, and the
// count starts over with that grant.
TEST_F(Home, TheLargeGiftCountsThreeVideosAcrossRunsThenGivesTenOfEach) {
    load();
    for (int left : {2, 1}) {
        // Opened again in each round because a delivered reward closes the panel.
        home->OpenChangwan();
        home->BuyChangwan();
        watched("RewardBuyChangwan");
        // The fallback of 3 differs from both expected values, so a count that was not stored
        // fails here.
        EXPECT_EQ(PlayerPrefs::GetInt("GiftChangwantext", 3), left);
        EXPECT_EQ(text("Canvas/GiftChangwan/Panel/GiftChangwantext"), HomeControl::CounterText(left));
        EXPECT_FALSE(shown("Canvas/GiftChangwan"));
        EXPECT_EQ(stocks(), ones);
    }
    // A new run of the app reads the count from the store.
    reload();
    EXPECT_EQ(text("Canvas/GiftChangwan/Panel/GiftChangwantext"), "观看1个视频解锁");
    home->OpenChangwan();
    home->BuyChangwan();
    watched("RewardBuyChangwan");
    EXPECT_EQ(stocks(), each(11));
    // Here the fallback is 0, which proves that the 3 was really written back and is not just the
    // default.
    EXPECT_EQ(PlayerPrefs::GetInt("GiftChangwantext", 0), 3);
    EXPECT_EQ(text("Canvas/GiftChangwan/Panel/GiftChangwantext"), "观看3个视频解锁");
    EXPECT_TRUE(home->Panel->activeSelf());
    // The two waits bracket the notice's time on screen: still up after 1.9 seconds, gone after
    // 2.1.
    seconds(1.9);
    EXPECT_TRUE(home->Panel->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(home->Panel->activeSelf());
}

// One video brings the count from 3 to 2; the exit then gives the ten items and must leave that 2
// alone.
TEST_F(Home, TheLargeGiftsExitGivesTenOfEachAndKeepsTheCount) {
    load();
    home->OpenChangwan();
    home->BuyChangwan();
    watched("RewardBuyChangwan");
    home->OpenChangwan();
    home->ExitChangwan();
    EXPECT_EQ(stocks(), each(11));
    EXPECT_EQ(PlayerPrefs::GetInt("GiftChangwantext", 3), 2);
}

TEST_F(Home, AVideoNeverWatchedGrantsNothingAndLeavesThePanelOpen) {
    load();
    home->OpenChangwan();
    home->BuyChangwan();
    // Long enough for a grant or a close driven by a timer to show itself; only a delivery may
    // cause either.
    seconds(5);
    EXPECT_TRUE(shown("Canvas/GiftChangwan"));
    EXPECT_EQ(PlayerPrefs::GetInt("GiftChangwantext", 3), 3);
    // The pending request is for the other gift, so this key must not complete it or grant its own
    // items.
    watched("RewardBuyMengmeng");  // never requested
    EXPECT_EQ(stocks(), ones);
}

TEST_F(Home, PlayAsksForTheMapAndTheRatingButtonOpensOnlyASetAddress) {
    playtest::FakeScenes scenes;
    load();
    home->PlayGame();
    EXPECT_TRUE(wasSent("OpenPlayGame"));
    // Gives the request for the map up to a second and a half of game time to arrive.
    seconds(1.5);
    EXPECT_TRUE(scenes.loaded("LevelManager"));
    load();  // the map replaced home; back on a fresh home for the rating button

    // The opened addresses and run settings are shared by the whole process, so both start empty
    // before the rating checks.
    eng::Application::clearOpenedUrls();
    eng::Settings::clearRunValues();
    home->RateGame();
    EXPECT_TRUE(eng::Application::openedUrls().empty()) << "no address by default";
    // Refused in turn: a file scheme, a script scheme, an address with a space, and text that
    // looks like a command line option.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x.example/a b", "--help"}) {
        eng::Settings::setForRun(eng::Settings::kRateUrl, bad);
        home->RateGame();
    }
    // One check after the loop is enough: the list was empty before it, so an address opened in
    // any round would still be there.
    EXPECT_TRUE(eng::Application::openedUrls().empty());
    eng::Settings::setForRun(eng::Settings::kRateUrl, "https://games.example/pimbo/rate");
    home->RateGame();
    EXPECT_EQ(eng::Application::openedUrls(), std::vector<std::string>{"https://games.example/pimbo/rate"});
    eng::Settings::clearRunValues();
}

// ---- version check ----

TEST(VersionNumber, DotsAreDroppedAndTheRestReadAsADecimal) {
    const struct {
        const char* text;
        // Empty for text that is no version: a sign, a space, a letter, nothing left once the dots
        // are gone, or a number too large for an int.
        std::optional<int> number;
    } cases[] = {{"1.2.3", 123}, {"2.0", 20}, {"1.0.5", 105}, {"10", 10}, {"", std::nullopt}, {"1.2a", std::nullopt},
                 {"-1.0", std::nullopt}, {" 1.0", std::nullopt}, {"99999999999", std::nullopt}, {"..", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(UpdatePopup::GetNumbleOnStringVS(c.text), c.number) << c.text;
}

TEST(VersionNumber, AnUpdateIsOfferedOnlyWhenNewerAndNotSkipped) {
    // Joined, this is 105, but the order cannot come from joined numbers alone: 2.0 joins to 20,
    // which is below 105, and must still be offered.
    const std::string installed = "1.0.5";
    const struct {
        const char* doc;
        // Kept in joined form, so 110 stands for 1.1.0: that version is held back while 1.2.0 is
        // offered. Empty means nothing has been skipped.
        std::optional<int> skipped;
        bool offered;
        const char* why;
    } cases[] = {
        {R"({"version": {"name": "1.0.5"}})", 105, false, "equal"},
        {R"({"version": {"name": "1.0.4"}})", 105, false, "older"},
        {R"({"version": {"name": "1.1.0"}})", 105, true, "newer"},
        {R"({"version": {"name": "1.1.0"}})", 110, false, "the skipped one"},
        {R"({"version": {"name": "1.2.0"}})", 110, true, "newer than the skipped one"},
        {R"({"version": {"name": "1.1.0"}})", std::nullopt, true, "nothing skipped yet"},
        {R"({"version": "1.1.0"})", 105, false, "no name member"},
        {R"({"version": {"name": 110}})", 105, false, "name not a text"},
        {R"({"version": {"name": "1.x"}})", 105, false, "no number"},
        {"not json", 105, false, "bad document"},
        {"", 105, false, "empty"},
        {R"({"version": {"name": "2.0"}})", 105, true, "2.0 is later than 1.0.5 though its number 20 is smaller"},
        {R"({"version": {"name": "1.0.10"}})", 105, true, "a two-digit part"},
    };
    for (const auto& c : cases) EXPECT_EQ(UpdatePopup::Offers(c.doc, installed, c.skipped), c.offered) << c.why;
}

class Version : public hometest::HomeFixture {
protected:
    // Done in the destructor so that it also runs when an ASSERT ends a test early; otherwise the
    // next test would start with this one's version and sources.
    ~Version() override {
        eng::Settings::clearRunValues();
        eng::Application::setVersion("1.0.0");
    }
    // Asked for at each use instead of being kept, because reload() replaces the scene and the
    // popup with it.
    UpdatePopup* popup() { return UpdatePopup::instance; }
    // The document is read on another thread: give it real time, a frame at a time.
    bool fetched() {
        // Waits at least two seconds of real time before giving up, but stops as soon as the text
        // is held, so that little game time passes before the caller's own wait.
        for (int i = 0; i < 2000 && popup()->checkStr.empty(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !popup()->checkStr.empty();
    }
    bool panelShown() { return shown("Canvas/UpdatePopup/panelupdate"); }
    std::string writeDoc(const std::string& body) {
        // The process number keeps test processes running side by side from overwriting each
        // other's file; within one process the path is reused.
        const std::string path = ::testing::TempDir() + "pimbo-version-" + std::to_string(::getpid()) + ".json";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is handed out.
        std::ofstream(path) << body;
        return path;
    }
};

TEST_F(Version, FirstStartStoresTheInstalledNumberAndLaterStartsLeaveIt) {
    eng::Application::setVersion("1.0.5");
    load();
    EXPECT_EQ(PlayerPrefs::GetInt("skipvs", 0), 105);
    // A start that stored its number again would leave 107 here instead of 105.
    eng::Application::setVersion("1.0.7");
    reload();
    EXPECT_EQ(PlayerPrefs::GetInt("skipvs", 0), 105);
}

TEST_F(Version, WithoutASourceThePopupStaysHidden) {
    load();
    seconds(3);
    EXPECT_FALSE(panelShown());
}

TEST_F(Version, ANewerDocumentShowsThePopupASecondLaterAndSkipStoresIt) {
    // Set before load(), because the popup looks for its source when the scene starts.
    eng::Settings::setForRun(eng::Settings::kUpdateSource, writeDoc(R"({"version": {"name": "1.1.0"}})"));
    load();
    ASSERT_TRUE(fetched());
    // Holding the document is not enough: the popup waits another second of game time, which the
    // next step lets pass.
    EXPECT_FALSE(panelShown());
    seconds(1.1);
    EXPECT_TRUE(panelShown());
    EXPECT_NE(text("Canvas/UpdatePopup/panelupdate/Panel/Content").find("1.1.0"), std::string::npos);
    popup()->OnClicSkipVs();
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(PlayerPrefs::GetInt("skipvs", 0), 110);

    // The next visit offers nothing: 1.1.0 is skipped.
    reload();
    seconds(2);
    EXPECT_FALSE(panelShown());
}

TEST_F(Version, LaterStoresNothingAndUpdateOpensTheStorePage) {
    eng::Settings::setForRun(eng::Settings::kUpdateSource, writeDoc(R"({"version": {"name": "2.0"}})"));
    eng::Settings::setForRun(eng::Settings::kStoreUrl, "https://store.example/pimbo");
    load();
    ASSERT_TRUE(fetched());
    seconds(1.1);
    ASSERT_TRUE(panelShown());
    popup()->OnClicLater();
    EXPECT_FALSE(panelShown());
    // The first start stored 100 for version 1.0.0. Had this button stored the offered 2.0, the
    // value would be 20.
    EXPECT_EQ(PlayerPrefs::GetInt("skipvs", 0), 100);
    eng::Application::clearOpenedUrls();
    popup()->OnClicUpDate();
    EXPECT_EQ(eng::Application::openedUrls(), std::vector<std::string>{"https://store.example/pimbo"});
}

TEST_F(Version, SkipWithoutAHeldDocumentStoresNothing) {
    load();
    const int before = PlayerPrefs::GetInt("skipvs", 0);
    // The held text has a version object without a name, so there is no number to store and the
    // one from the first start must remain.
    popup()->checkStr = R"({"version": {}})";
    popup()->OnClicSkipVs();
    EXPECT_EQ(PlayerPrefs::GetInt("skipvs", 0), before);
}

TEST_F(Version, AMissingFileOrAnotherSchemeGivesNoPopup) {
    for (const char* source : {"/nonexistent/pimbo/version.json", "ftp://example.com/v.json", "http://example.com/v"}) {
        eng::Settings::setForRun(eng::Settings::kUpdateSource, source);
        reload();
        // 200 frames are over three seconds of game time, well past the popup's one second delay,
        // and the sleeps give the reading thread at least 200 milliseconds of real time.
        for (int i = 0; i < 200; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(panelShown()) << source;
    }
}

}  // namespace
