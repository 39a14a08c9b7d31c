/*
 * Runs a GameController inside a simulated level and checks what follows: hearts, menus, time
 * scale, texts sent to the host and scenes requested. Most tests build a Level in the fixture's
 * world, run a frame so that start-up is done, then call controller methods or inject input and
 * step further frames. Saved values go into PlayerPrefs before the Level is built, because the
 * controller picks them up as it starts. Where a loop builds one Level per case, the engine is
 * reset first, so that objects of one case do not reach the next.
 */
#include <gtest/gtest.h>

#include "PlayTestSupport.h"
#include "persist/GlobalValue.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

using eng::PlayerPrefs;
using playtest::Level;

namespace {

class LevelPlay : public playtest::PlayFixture {};

TEST_F(LevelPlay, StartReadsTheLevelAndFindsTheMenuButtons) {
    PlayerPrefs::SetInt("CurrentLevel", 17);
    PlayerPrefs::SetInt("World", 2);
    Level lv(world());
    // Set before the first frame, so the 3 expected below has to come from the controller's own
    // start-up.
    lv.gc->blood = 1;
    frames(1);

    EXPECT_EQ(GameController::instance, lv.gc);
    EXPECT_EQ(GameController::Instance(), lv.gc);
    EXPECT_EQ(lv.gc->blood, 3);
    EXPECT_EQ(lv.gc->currentLevel, 17);
    EXPECT_EQ(lv.gc->world, "Pimbo世界 2");
    EXPECT_EQ(lv.gc->player.get(), lv.hero);
    EXPECT_EQ(lv.gc->loadingScreen.get(), lv.loading);
    EXPECT_EQ(lv.gc->ReliveByCoin.get(), lv.find("Continue Menu/UseCoin"));
    EXPECT_EQ(lv.gc->ReliveByVideo.get(), lv.find("Continue Menu/WatchVideo"));
    EXPECT_EQ(lv.gc->CloseButton.get(), lv.closeButton);
    EXPECT_EQ(lv.gc->WinVideo.get(), lv.find("WinGame Menu/Buttons/Video"));
    EXPECT_EQ(lv.gc->WinComment.get(), lv.find("WinGame Menu/Buttons/Comment"));
    EXPECT_EQ(lv.gc->FailVideo.get(), lv.find("GameOver Menu/Video"));
    EXPECT_EQ(lv.gc->FailComment.get(), lv.find("GameOver Menu/Comment"));
    // Level music is one of the two level tracks.
    const std::string track = lv.audio->music->lastPlayed();
    EXPECT_TRUE(track == lv.audio->clipName(0) || track == lv.audio->clipName(1)) << track;
}

TEST_F(LevelPlay, InstanceCreatesAControllerOnlyWhenTheSceneHasNone) {
    // No Level is built here, so the scene starts without a controller. The call creates one, and
    // the repeated call must return the same object rather than add a second.
    GameController* made = GameController::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "GameController");
    EXPECT_EQ(GameController::Instance(), made);
    EXPECT_EQ(world().FindObjectsOfType<GameController>().size(), 1u);
}

TEST_F(LevelPlay, LevelTitles) {
    struct Case {
        int level;
        int world;  // 0: "World" not stored
        const char* title;
    };
    // The stage number starts again every 15 levels: 16 gives 1, 17 gives 2 and 30 gives 15. The
    // world number comes from the stored value and not from the level, which is why level 1 with
    // world 3 reads 3-1. With nothing stored the world is 1, and a negative level shows the boss
    // title whatever the world.
    const Case cases[] = {
        {15, 0, "Pimbo世界 1-15"}, {16, 2, "Pimbo世界 2-1"}, {17, 2, "Pimbo世界 2-2"},
        {30, 2, "Pimbo世界 2-15"}, {1, 3, "Pimbo世界 3-1"},  {-3, 3, "Pimbo首领"},
    };
    Level lv(world());
    frames(1);
    eng::Text* text = world().CreateObject("Title")->AddComponent<eng::Text>();
    for (const Case& c : cases) {
        // The key is deleted rather than set to 0, since the case is about a missing value.
        // Otherwise the world of an earlier case would still be stored.
        if (c.world) PlayerPrefs::SetInt("World", c.world);
        else PlayerPrefs::DeleteKey("World");
        lv.gc->currentLevel = c.level;
        lv.gc->SetLevelName(*text);
        EXPECT_EQ(text->text, c.title) << "level " << c.level;
    }
}

TEST_F(LevelPlay, BloodHeartsAndHealing) {
    Level lv(world());
    frames(1);
    eng::Transform& item = world().CreateObject("Heart Item")->transform();
    item.setPosition({7, 2, 0});

    // Healing at full blood keeps 3 but still plays the sparkle where the item was.
    lv.gc->AddBlood(item);
    EXPECT_EQ(lv.gc->blood, 3);
    EXPECT_EQ(lv.heartsShown(), 3);
    auto origins = playtest::burstOrigins(lv.heartSparkle);
    ASSERT_EQ(origins.size(), 1u);
    EXPECT_FLOAT_EQ(origins[0].x, 7);
    EXPECT_FLOAT_EQ(origins[0].y, 2);

    // Two hits take blood from 3 to 1, and the heal then brings it to 2. Hearts fill from the
    // first one up, so at 2 the third heart stays hidden.
    lv.gc->PlayerBleed();
    lv.gc->PlayerBleed();
    EXPECT_EQ(lv.gc->blood, 1);
    EXPECT_EQ(lv.heartsShown(), 1);
    EXPECT_TRUE(lv.up(lv.heart[0]));
    lv.gc->AddBlood(item);
    EXPECT_EQ(lv.gc->blood, 2);
    EXPECT_TRUE(lv.up(lv.heart[1]));
    EXPECT_FALSE(lv.up(lv.heart[2]));

    // From 2, the first hit leaves 1 and a living hero. The second reaches 0, which is what kills
    // him.
    lv.gc->PlayerBleed();
    EXPECT_FALSE(lv.hero->isDead);
    lv.gc->PlayerBleed();
    EXPECT_EQ(lv.gc->blood, 0);
    EXPECT_EQ(lv.heartsShown(), 0);
    EXPECT_TRUE(lv.hero->isDead);
}

TEST_F(LevelPlay, SharedEffectsPlayWhereTheyAreAsked) {
    Level lv(world());
    frames(1);
    eng::Transform& target = world().CreateObject("Target")->transform();
    target.setPosition({4, 5, 0});
    // This effect is the shared object itself, moved to the target, so its own transform can be
    // checked. The coin effect below is a clone instead and has to be found by its name.
    lv.gc->BulletGun(target);
    EXPECT_FLOAT_EQ(lv.hitSpark->transform().position().x, 4);
    EXPECT_EQ(playtest::burstOrigins(lv.hitSpark).size(), 1u);

    lv.gc->CoinSelectedParticle(target);
    eng::Object* clone = world().Find("Coin Sparkle(Clone)");
    ASSERT_NE(clone, nullptr);
    EXPECT_FLOAT_EQ(clone->transform().position().y, 5);
    // The clone lives for about a second: it is still there after 0.9 s and gone after 1.1 s.
    seconds(0.9);
    EXPECT_NE(world().Find("Coin Sparkle(Clone)"), nullptr);
    seconds(0.2);
    EXPECT_EQ(world().Find("Coin Sparkle(Clone)"), nullptr);
}

TEST_F(LevelPlay, OptionalMenuButtonsFollowClearedLevelsAndHostFlags) {
    struct Case {
        int starredLevels;  // levels 1..n have stars
        int video, comment, showAdsLevel;
        bool winVideo, failVideo, winComment, failComment;
    };
    // A win button needs its flag and clearedLevel >= showAdsLevel, while a game-over button is
    // already satisfied one level earlier, at showAdsLevel - 1. With a showAdsLevel of 5, 3
    // cleared levels show nothing (3 < 4), and 4 show the game-over pair but not the win pair (4
    // >= 4, 4 < 5).
    const Case cases[] = {
        {0, 1, 0, 1, false, true, false, false},   // 0 >= 0 for the game-over button only
        {0, 0, 1, 1, false, false, false, true},
        {1, 1, 1, 1, true, true, true, true},
        {3, 1, 1, 5, false, false, false, false},
        {4, 1, 1, 5, false, true, false, true},
        {5, 0, 0, 0, false, false, false, false},  // flags off hide everything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "starred " << c.starredLevels << " A " << c.showAdsLevel);
        eng::Engine::instance().reset();
        eng::installPhysics();
        // All 45 keys are written, zeros included, so that stars from an earlier case cannot raise
        // the count.
        for (int i = 1; i <= 45; ++i) PlayerPrefs::SetInt("StarLevel" + std::to_string(i), i <= c.starredLevels ? 2 : 0);
        // The host flags are in place before the Level exists, so the controller finds them when
        // it starts.
        GlobalValue::SetVideoAppear(c.video);
        GlobalValue::SetCommentAppear(c.comment);
        GlobalValue::SetGetShowAdsLevel(c.showAdsLevel);
        Level lv(world());
        frames(2);
        EXPECT_EQ(lv.gc->clearedLevel, c.starredLevels);
        EXPECT_EQ(lv.gc->WinVideo->activeSelf(), c.winVideo);
        EXPECT_EQ(lv.gc->FailVideo->activeSelf(), c.failVideo);
        EXPECT_EQ(lv.gc->WinComment->activeSelf(), c.winComment);
        EXPECT_EQ(lv.gc->FailComment->activeSelf(), c.failComment);
    }
}

TEST_F(LevelPlay, ClearedLevelCountKeepsItsValueWhenEveryLevelHasStars) {
    for (int i = 1; i <= 45; ++i) PlayerPrefs::SetInt("StarLevel" + std::to_string(i), 1);
    // The argument is the value to keep. With stars on all 45 levels it comes back unchanged as
    // 12. Once level 45 has none, the count is 44, the number of levels before the first one
    // without stars.
    EXPECT_EQ(GameController::ClearedLevelCount(12), 12);
    PlayerPrefs::SetInt("StarLevel45", 0);
    EXPECT_EQ(GameController::ClearedLevelCount(12), 44);
}

TEST_F(LevelPlay, PauseFreezesTheLevelAndThePopInUntilResume) {
    Level lv(world());
    frames(1);
    const float heroY = lv.hero->transform().position().y;
    lv.gc->Pause();
    EXPECT_TRUE(wasSent("OpenPause"));
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_TRUE(lv.up(lv.pauseMenu));
    EXPECT_TRUE(playtest::played(lv.audio->clipName(AudioController::kButton)));

    // Thirty frames at time scale 0 must move neither the menu's scale nor the falling hero, as
    // both depend on scaled time.
    frames(30);
    EXPECT_FLOAT_EQ(lv.pauseMenu->transform().localScale().x, 1.0f) << "the pop-in waits on scaled time";
    EXPECT_FLOAT_EQ(lv.hero->transform().position().y, heroY);

    lv.gc->Resume();
    EXPECT_TRUE(wasSent("OpenResume"));
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(lv.up(lv.pauseMenu));
    // Each step lasts a frame: five frames up, five down, and it ends where it began.
    frames(5);
    EXPECT_NEAR(lv.pauseMenu->transform().localScale().x, 1.5f, 1e-5);
    EXPECT_NEAR(lv.pauseMenu->transform().localScale().z, 1.5f, 1e-5);
    frames(5);
    EXPECT_NEAR(lv.pauseMenu->transform().localScale().x, 1.0f, 1e-5);
    frames(5);
    EXPECT_NEAR(lv.pauseMenu->transform().localScale().y, 1.0f, 1e-5);
}

TEST_F(LevelPlay, ReplayLoadsTheLevelsOwnSceneName) {
    struct Case {
        int level;
        const char* scene;  // "" when nothing loads
    };
    // Positive levels load "Level" plus the number, and -1 to -5 load "LevelBoss" plus the number
    // without its sign. 0 and -6 lie outside both ranges and must not request a scene.
    const Case cases[] = {{8, "Level8"}, {45, "Level45"}, {-1, "LevelBoss1"}, {-3, "LevelBoss3"},
                          {-5, "LevelBoss5"}, {0, ""}, {-6, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        eng::Engine::instance().reset();
        eng::installPhysics();
        playtest::FakeScenes scenes;
        PlayerPrefs::SetInt("CurrentLevel", c.level);
        // Replay has to refill the bullets to 3, so the case starts from an empty count.
        PlayerPrefs::SetInt("Bullet", 0);
        Level lv(world());
        frames(1);
        // The menus are opened by hand so that Replay has something to close.
        lv.winMenu->SetActive(true);
        lv.buttonsWin->SetActive(true);
        lv.gameOverMenu->SetActive(true);
        // Pausing first sets the time scale to 0. Replay must put it back to 1, or the loading
        // screen's wait, which runs on scaled time, would not end.
        lv.gc->Pause();
        lv.gc->Replay();
        EXPECT_EQ(eng::Time::timeScale(), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("Bullet"), 3);
        EXPECT_FALSE(lv.up(lv.winMenu));
        EXPECT_FALSE(lv.up(lv.buttonsWin));
        EXPECT_FALSE(lv.up(lv.gameOverMenu));
        EXPECT_TRUE(wasSent("OpenReplay"));
        // Longer than the loading screen's wait of one second, so a valid scene has replaced the
        // level by now.
        seconds(1.2);
        if (*c.scene) {
            ASSERT_EQ(scenes.requests().size(), 1u);
            EXPECT_EQ(scenes.requests()[0], c.scene);
            EXPECT_TRUE(scenes.loaded(c.scene));
        } else {
            // A level without a scene must leave the loading overlay hidden too, or the player
            // would be stuck behind it.
            EXPECT_TRUE(scenes.requests().empty());
            EXPECT_FALSE(lv.up(lv.overlay));
        }
    }
}

TEST_F(LevelPlay, KillFloorOpensOneGameOverAndLetsTheHeroDropThrough) {
    Level lv(world());
    // With the ground gone, the hero falls from y 1 to the kill floor, whose object is at y -6.
    // The loop allows 120 frames, two seconds, and stops at the frame that reports the game over.
    // pushedVy then holds the speed at the end of that frame, as the base for the push check.
    lv.ground->SetActive(false);
    int contacts = 0;
    float pushedVy = 0;
    for (int i = 0; i < 120 && !lv.gc->isGameOver; ++i) {
        frames(1);
        pushedVy = lv.heroBody->velocity().y;
    }
    ASSERT_TRUE(lv.gc->isGameOver);
    // The count stays at one on purpose. The last check compares it with the number of
    // "OpenGameOver" texts, although the hero touches the floor twice.
    ++contacts;
    EXPECT_TRUE(lv.killFloor->isTrigger);
    EXPECT_TRUE(wasSent("OpenGameOver"));
    // The push of (0, 500) on a body of mass 1 over one step: 10 units per second upwards.
    frames(1);
    // The margin of 5 is half of the expected 10, which leaves room for what gravity takes away in
    // the same frame.
    EXPECT_GT(lv.heroBody->velocity().y, pushedVy + 5);

    // The floor turned solid again during the same death: the hero is pushed, no second game over.
    lv.hero->gameObject().transform().setPosition({2, -5, 0});
    lv.heroBody->setVelocity({0, -5});
    // Both colliders are made solid again, because triggers would let the hero pass without a
    // push. The floor turning back into a trigger is the sign that the controller handled this
    // contact.
    lv.hero->gameObject().GetComponent<eng::CircleCollider2D>()->isTrigger = false;
    lv.killFloor->isTrigger = false;
    for (int i = 0; i < 30 && !lv.killFloor->isTrigger; ++i) frames(1);
    EXPECT_TRUE(lv.killFloor->isTrigger) << "the second contact happened";
    EXPECT_EQ(std::count(sent().begin(), sent().end(), "OpenGameOver"), contacts);
}

TEST_F(LevelPlay, FocusLossPausesOnlyWhileTheLevelIsPlayed) {
    Level lv(world());
    frames(1);
    eng::Input::instance().injectFocusLost();
    frames(1);
    eng::Input::instance().beginFrame();
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_TRUE(lv.up(lv.pauseMenu));
    EXPECT_EQ(std::count(sent().begin(), sent().end(), "OpenPause"), 1);

    // Already paused: no second pause.
    eng::Input::instance().injectFocusLost();
    frames(1);
    eng::Input::instance().beginFrame();
    EXPECT_EQ(std::count(sent().begin(), sent().end(), "OpenPause"), 1);

    // Dying: the continue or game-over menu stays as it is.
    lv.gc->Resume();
    lv.gc->isGameOver = true;
    eng::Input::instance().injectFocusLost();
    frames(1);
    eng::Input::instance().beginFrame();
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_EQ(std::count(sent().begin(), sent().end(), "OpenPause"), 1);
}

TEST_F(LevelPlay, EscapeOrPadStartTogglesThePause) {
    Level lv(world());
    frames(1);
    // One tap is a press in one frame and a release in the next. Both are needed, so that the
    // following tap counts as a new press and not as a key still held.
    auto tap = [&](bool pad) {
        eng::Input::instance().beginFrame();
        if (pad) eng::Input::instance().injectButton(eng::GamepadButton::Start, true);
        else eng::Input::instance().injectKey(eng::Key::Escape, true);
        eng::Engine::instance().runFrame(1.0 / 60);
        eng::Input::instance().beginFrame();
        if (pad) eng::Input::instance().injectButton(eng::GamepadButton::Start, false);
        else eng::Input::instance().injectKey(eng::Key::Escape, false);
        eng::Engine::instance().runFrame(1.0 / 60);
    };
    // Escape opens the pause and the pad's Start button closes it, which shows that both inputs
    // work the same toggle.
    tap(false);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_TRUE(lv.up(lv.pauseMenu));
    tap(true);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(lv.up(lv.pauseMenu));
    EXPECT_EQ(std::count(sent().begin(), sent().end(), "OpenResume"), 1);
    lv.gc->isGameOver = true;
    tap(false);
    EXPECT_EQ(eng::Time::timeScale(), 1) << "no pause while a death is handled";
}

TEST_F(LevelPlay, ALevelSceneOpenedByNameIsPlayedAsThatLevel) {
    struct Case {
        const char* scene;
        int current, world;  // 0, 0: nothing stored
    };
    // The folder, the extension and the case of the letters do not matter, and the world follows
    // from the level at 15 levels each: 2 is in world 1, 18 in world 2 and 31 in world 3. Boss
    // scenes store a negative level. Boss 5 leaves the world at the default 0, and names without a
    // level number store nothing.
    const Case cases[] = {{"Level2", 2, 1},       {"level18", 18, 2},           {"LevelBoss2", -2, 2},
                          {"levels/Level31.tmj", 31, 3}, {"LevelBoss5", -5, 0}, {"LevelManager", 0, 0},
                          {"fixtures/hud_level.tmj", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Both keys are cleared for each case, so that the 0 read back means nothing was stored.
        PlayerPrefs::DeleteKey("CurrentLevel");
        PlayerPrefs::DeleteKey("World");
        GameController::PrepareDirectStart(c.scene);
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel", 0), c.current);
        EXPECT_EQ(PlayerPrefs::GetInt("World", 0), c.world);
    }
}

}  // namespace
