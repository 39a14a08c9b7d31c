#include <gtest/gtest.h>

#include "PlayTestSupport.h"
#include "persist/LevelNumbers.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

using eng::PlayerPrefs;
using playtest::Level;

namespace {

class Winning : public playtest::PlayFixture {
protected:
    // Frames until the object shows, up to a limit.
    int framesUntilShown(eng::Object* o, int limit = 400) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (o->activeSelf()) return i;
        }
        return -1;
    }
};

TEST_F(Winning, ThreeStarsAppearOneAfterAnotherAndAreSaved) {
    PlayerPrefs::SetInt("CurrentLevel", 7);
    PlayerPrefs::SetInt("World", 1);
    Level lv(world());
    frames(1);
    // The rating has to be in place before WinGame, which saves it and starts the star sequence
    // from it.
    lv.data->AddStarInLevel(3);
    lv.gc->WinGame();

    EXPECT_TRUE(wasSent("OpenWinGame"));
    EXPECT_EQ(lv.hero->gameObject().tag(), "Bleed");
    EXPECT_TRUE(lv.heroBody->isKinematic());
    EXPECT_EQ(lv.levelInWingame->text, "Pimbo世界 1-7");
    EXPECT_TRUE(lv.up(lv.winMenu));
    EXPECT_EQ(PlayerPrefs::GetInt("StarLevel7"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalStars1"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Level8"), 1);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    // The win jingle plays alone: the level music stopped.
    EXPECT_FALSE(lv.audio->music->isPlaying());
    EXPECT_TRUE(playtest::played(lv.audio->clipName(AudioController::kWin)));

    // 0.7 s apart (42 frames at 60 per second), each popping in with both sparkles.
    EXPECT_EQ(framesUntilShown(lv.star[0]), 42);
    EXPECT_FALSE(lv.up(lv.star[1]));
    EXPECT_EQ(playtest::burstOrigins(lv.starSparkle1).size(), 1u);
    EXPECT_EQ(playtest::burstOrigins(lv.starSparkle2).size(), 1u);
    EXPECT_FLOAT_EQ(lv.starSparkle1->transform().position().x, lv.star[0]->transform().position().x);
    // These three frames land in the middle of the pop-in, where the star is larger than its final
    // size.
    frames(3);
    EXPECT_GT(lv.star[0]->transform().localScale().x, 1.2f);
    // The gap is still 42 frames; three of them were spent above, which leaves 39.
    EXPECT_EQ(framesUntilShown(lv.star[1]), 39);
    EXPECT_FALSE(lv.up(lv.buttonsWin));
    EXPECT_EQ(framesUntilShown(lv.star[2]), 42);
    EXPECT_TRUE(lv.up(lv.buttonsWin)) << "the buttons follow the last star";
    EXPECT_FLOAT_EQ(lv.starSparkle2->transform().position().x, lv.star[2]->transform().position().x);
    // After twelve more frames the pop-in has settled back to the normal scale of 1.
    frames(12);
    EXPECT_NEAR(lv.star[2]->transform().localScale().x, 1.0f, 1e-5);

    // Standing still on the win menu.
    const eng::Vector3 at = lv.hero->transform().position();
    frames(30);
    EXPECT_NEAR(lv.hero->transform().position().y, at.y, 1e-4);
}

TEST_F(Winning, NoStarsShowsTheButtonsAtOnceAndStillOpensTheNextLevel) {
    PlayerPrefs::SetInt("CurrentLevel", 3);
    Level lv(world());
    frames(1);
    lv.gc->WinGame();
    EXPECT_TRUE(lv.up(lv.buttonsWin));
    for (eng::Object* s : lv.star) EXPECT_FALSE(lv.up(s));
    // HasKey rather than a zero value: without stars the entries must not be written at all.
    EXPECT_FALSE(PlayerPrefs::HasKey("StarLevel3"));
    EXPECT_FALSE(PlayerPrefs::HasKey("TotalStars1"));
    EXPECT_EQ(PlayerPrefs::GetInt("Level4"), 1);

    // A rating beyond three is no rating either.
    lv.buttonsWin->SetActive(false);
    // The buttons were hidden just before, so finding them up again proves that this call showed
    // them.
    lv.gc->ShowStar(4);
    EXPECT_TRUE(lv.up(lv.buttonsWin));
    for (eng::Object* s : lv.star) EXPECT_FALSE(lv.up(s));
}

TEST_F(Winning, BossLevelWinText) {
    PlayerPrefs::SetInt("CurrentLevel", -2);
    Level lv(world());
    frames(1);
    lv.gc->WinGame();
    EXPECT_EQ(lv.levelInWingame->text, "完   成");
    // Boss levels have negative numbers, and the same step of one applies: -2 + 1 gives "Level-1".
    EXPECT_EQ(PlayerPrefs::GetInt("Level-1"), 1);
}

TEST_F(Winning, NextLevelGoesOnOrToTheWorldsBoss) {
    struct Case {
        int level;
        const char* scene;
        int nextCurrent;
        int world;  // "World" afterwards; it is the level's world (or the boss's) before
    };
    // After a boss the map opens on the next world; after the last boss it stays on world 3.
    const Case cases[] = {{7, "Level8", 8, 1},          {14, "Level15", 15, 1},        {15, "LevelBoss1", -1, 1},
                          {30, "LevelBoss2", -2, 2},    {45, "LevelBoss3", -3, 3},     {-1, "LevelManager", -1, 2},
                          {-2, "LevelManager", -2, 3},  {-3, "LevelManager", -3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        eng::Engine::instance().reset();
        eng::installPhysics();
        playtest::FakeScenes scenes;
        clearSent();
        PlayerPrefs::SetInt("CurrentLevel", c.level);
        PlayerPrefs::SetInt("World", LevelNumbers::WorldOf(c.level));
        PlayerPrefs::SetInt("Bullet", 9);
        Level lv(world());
        frames(1);
        lv.gc->WinGame();
        seconds(2.5);
        lv.gc->NextLevel();
        EXPECT_EQ(PlayerPrefs::GetInt("World"), c.world);
        EXPECT_TRUE(wasSent("OpenNextLevel"));
        EXPECT_FALSE(lv.up(lv.winMenu));
        EXPECT_FALSE(lv.up(lv.buttonsWin));
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), c.nextCurrent);
        EXPECT_EQ(PlayerPrefs::GetInt("Bullet"), 3);
        seconds(1.2);
        ASSERT_EQ(scenes.requests().size(), 1u);
        EXPECT_EQ(scenes.requests()[0], c.scene);
    }
}

TEST_F(Winning, BackToMapFromThePauseMenuRestoresTimeFirst) {
    playtest::FakeScenes scenes;
    Level lv(world());
    frames(1);
    // Pausing sets the time scale to 0, and the loading wait runs on scaled time. If BackToMap did
    // not restore the scale, the request checked below would not go out.
    lv.gc->Pause();
    ASSERT_EQ(eng::Time::timeScale(), 0);
    lv.gameOverMenu->SetActive(true);
    lv.gc->BackToMap();
    EXPECT_TRUE(wasSent("OpenBackToMap"));
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(lv.up(lv.gameOverMenu));
    EXPECT_EQ(lv.audio->music->lastPlayed(), lv.audio->clipName(AudioController::kMapMusic));
    seconds(1.2);
    ASSERT_EQ(scenes.requests().size(), 1u);
    EXPECT_EQ(scenes.requests()[0], "LevelManager");
    EXPECT_TRUE(scenes.loaded("LevelManager"));
    // The audio controller outlives the level.
    EXPECT_NE(world().Find("AudioController"), nullptr);
}

}  // namespace

// A way out of the level whose scene cannot load leaves everything as it was: the menu that was
// up stays up, time runs (or stands) as before, no loading overlay covers the level and the saves
// keep the level being played.
TEST_F(Winning, AWayOutToASceneThatCannotLoadLeavesTheLevelAsItWas) {
    struct Case {
        const char* what;
        int level;
        const char* missing;
    };
    const Case cases[] = {{"map from the pause menu", 3, "LevelManager"},
                          {"next level from the win menu", 3, "Level4"},
                          {"replay from the win menu", 3, "Level3"},
                          {"boss after the world's last level", 15, "LevelBoss1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Engine::instance().reset();
        eng::installPhysics();
        playtest::FakeScenes scenes({c.missing});
        eng::Time::setTimeScale(1);
        PlayerPrefs::SetInt("CurrentLevel", c.level);
        PlayerPrefs::SetInt("Bullet", 7);
        Level lv(world());
        frames(1);
        const bool fromPause = std::string(c.what).find("pause") != std::string::npos;
        if (fromPause) {
            lv.gc->Pause();
        } else {
            lv.gc->WinGame();
            seconds(0.2);
        }
        const float timeScale = eng::Time::timeScale();
        eng::Object* menu = fromPause ? lv.pauseMenu : lv.winMenu;
        ASSERT_TRUE(lv.up(menu));
        const bool buttonsUp = lv.up(lv.buttonsWin);
        clearSent();

        if (fromPause) lv.gc->BackToMap();
        else if (std::string(c.what).find("replay") != std::string::npos) lv.gc->Replay();
        else lv.gc->NextLevel();
        if (fromPause) {
            // Paused time would hold a loading screen for ever; step the frames regardless.
            for (int i = 0; i < 90; ++i) frames(1);
        } else {
            seconds(1.5);
        }

        EXPECT_TRUE(lv.up(menu));
        EXPECT_EQ(lv.up(lv.buttonsWin), buttonsUp);
        EXPECT_FALSE(lv.up(lv.overlay));
        EXPECT_EQ(eng::Time::timeScale(), timeScale);
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), c.level);
        EXPECT_EQ(PlayerPrefs::GetInt("Bullet"), 7);
        EXPECT_FALSE(scenes.loaded(c.missing));
        EXPECT_NE(lv.w.Find("Control Canvas"), nullptr) << "the level is still the scene";
    }
}

// The star sparkles belong to the win menu: leaving it ends them, so none drift over the loading
// screen of the next level.
TEST_F(Winning, StarSparklesEndWithTheWinMenu) {
    playtest::FakeScenes scenes;
    PlayerPrefs::SetInt("CurrentLevel", 4);
    Level lv(world());
    frames(1);
    lv.data->AddStarInLevel(3);
    lv.gc->WinGame();
    seconds(2.1);  // the third star has just popped in with its sparkles
    ASSERT_FALSE(playtest::burstOrigins(lv.starSparkle1).empty());
    lv.gc->NextLevel();
    EXPECT_TRUE(lv.up(lv.overlay));
    EXPECT_TRUE(playtest::burstOrigins(lv.starSparkle1).empty());
    EXPECT_TRUE(playtest::burstOrigins(lv.starSparkle2).empty());
}
