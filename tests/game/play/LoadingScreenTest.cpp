/*
 * Exercises the loading overlay: its moving text, the minimum wait before the new scene takes
 * over, and the refusal of an unknown scene. The tests that load put a FakeScenes in place first,
 * which answers the request without scene files, and run one frame before calling LoadLevel.
 */
#include <gtest/gtest.h>

#include "PlayTestSupport.h"
#include "platform/core/Time.h"

namespace {

class Loading : public playtest::PlayFixture {
protected:
    // Leaves overlay and text set for the test to inspect. The overlay starts hidden, so seeing it
    // active later means that LoadLevel showed it.
    LoadingScreen* makeScreen() {
        eng::Object* root = world().CreateObject("Loading");
        overlay = playtest::Level::child(root, "Overlay", false);
        text = playtest::Level::child(overlay, "Text", true)->AddComponent<eng::Text>();
        auto* ls = root->AddComponent<LoadingScreen>();
        ls->loadingScreen.reset(overlay);
        ls->loadingText.reset(text);
        return ls;
    }
    eng::Object* overlay = nullptr;
    eng::Text* text = nullptr;
};

TEST_F(Loading, TextCountsDotsEveryHalfSecond) {
    makeScreen();
    frames(1);
    EXPECT_EQ(text->text, "正在加载.");
    // Half a second is 30 frames; the text moves on once more than that has passed.
    const char* expected[] = {"正在加载..", "正在加载...", "正在加载.", "正在加载.."};
    for (const char* e : expected) {
        frames(31);
        EXPECT_EQ(text->text, e);
    }
}

TEST_F(Loading, ALoadTakesAtLeastOneSecondThenReplacesTheScene) {
    playtest::FakeScenes scenes;
    LoadingScreen* ls = makeScreen();
    frames(1);
    ls->LoadLevel("level8");
    EXPECT_TRUE(overlay->activeSelf());
    // Read at once, so a scene that cannot load is known before anything changes; shown a second later.
    ASSERT_EQ(scenes.requests().size(), 1u);
    // 59 frames is just short of a second, and the next 0.1 s passes it. The request count stays
    // at 1, as the scene read at the start is the one shown.
    frames(59);
    EXPECT_EQ(world().Find("Loaded:level8"), nullptr);
    seconds(0.1);
    ASSERT_EQ(scenes.requests().size(), 1u);
    EXPECT_EQ(scenes.requests()[0], "level8");
    EXPECT_TRUE(scenes.loaded("level8"));
    EXPECT_EQ(world().Find("Loading"), nullptr) << "the old scene and its overlay are gone";
}

TEST_F(Loading, TheWaitRunsOnScaledTime) {
    playtest::FakeScenes scenes;
    LoadingScreen* ls = makeScreen();
    frames(1);
    eng::Time::setTimeScale(0);
    ls->LoadLevel("LevelManager");
    // Three seconds of frames at scale 0 add nothing to the wait, which still needs its full
    // second after the scale returns to 1.
    seconds(3);
    EXPECT_FALSE(scenes.loaded("LevelManager"));
    eng::Time::setTimeScale(1);
    seconds(1.2);
    EXPECT_TRUE(scenes.loaded("LevelManager"));
}

TEST_F(Loading, AnUnknownSceneIsRefusedAtOnceAndNothingShows) {
    playtest::FakeScenes scenes;
    LoadingScreen* ls = makeScreen();
    eng::Object* keep = world().CreateObject("Still Here");
    frames(1);
    EXPECT_FALSE(ls->LoadLevel("Missing"));
    EXPECT_FALSE(overlay->activeSelf());
    // Longer than the usual wait, so a late scene change would have removed "Still Here" by now.
    seconds(1.3);
    ASSERT_EQ(scenes.requests().size(), 1u);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(world().Find("Still Here"), keep);
    EXPECT_EQ(ls->loadingSceneName(), "");
}

}  // namespace
