/*
 * Plays death, continue and goal in a built level by calling its controller and stepping frames,
 * sixty to the second. A death before a checkpoint leads to the game over menu after a short
 * delay. A death after one opens the continue menu, from which a video or coins bring the hero
 * back to the checkpoint, while closing it ends in game over. The tests let one frame pass before
 * they teleport the hero into a trigger, and they check delays by looking just before and just
 * after the time is up.
 */
#include <gtest/gtest.h>

#include "PlayTestSupport.h"
#include "host/Service.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "play/CheckpointControl.h"

using eng::PlayerPrefs;
using playtest::Level;

namespace {

class DeathAndContinue : public playtest::PlayFixture {
protected:
    // A flag post whose trigger box the hero is teleported into.
    CheckpointControl* addCheckpoint(const std::string& name, float x, float flagMin = 0, float flagMax = 3) {
        // The name decides what the post does: one called "Target" wins the level instead of
        // becoming the respawn point.
        eng::Object* post = world().CreateObject(name);
        post->transform().setPosition({x, 1, 0});
        auto* box = post->AddComponent<eng::BoxCollider2D>();
        box->isTrigger = true;
        // Centred on the post at height 1, the box reaches from 0 to 2 and half a unit to each
        // side, so a hero put at (x, 1) is inside and one ten units away is well clear.
        box->size = {1, 2};
        eng::Object* flag = world().CreateObject(name + " Flag", post);
        flag->transform().setPosition({x, flagMin, 0});
        auto* cp = post->AddComponent<CheckpointControl>();
        cp->flag.reset(flag);
        cp->minY = flagMin;
        cp->maxY = flagMax;
        return cp;
    }
    // The position is set directly, so nothing between the two places is touched. The frames give
    // physics time to report the trigger.
    void moveHeroTo(Level& lv, float x, float y) {
        lv.hero->transform().setPosition({x, y, 0});
        frames(2);
    }
    Service* addService() {
        return world().CreateObject("Main Camera")->AddComponent<Service>();
    }
    // Death by blood as the hero takes it, then the "Game Over" zone under the level.
    void dieByBlood(Level& lv) {
        // A full hero has 3 blood, so the third hit is the deadly one.
        lv.gc->PlayerBleed();
        lv.gc->PlayerBleed();
        lv.gc->PlayerBleed();
        ASSERT_TRUE(lv.hero->isDead);
        // The guard keeps the game over from being started a second time when it is already under
        // way.
        if (!lv.gc->isGameOver) lv.gc->GameOver();
    }
    int countSent(const std::string& text) const { return int(std::count(sent().begin(), sent().end(), text)); }
};

TEST_F(DeathAndContinue, DeathBeforeAnyCheckpointOpensGameOverHalfASecondLater) {
    PlayerPrefs::SetInt("CurrentLevel", 4);
    Level lv(world());
    frames(1);
    lv.gc->GameOver();
    EXPECT_TRUE(wasSent("OpenGameOver"));
    EXPECT_TRUE(lv.gc->isGameOver);
    EXPECT_TRUE(lv.hero->isDead);
    EXPECT_EQ(lv.levelInGameOver->text, "Pimbo世界 1-4");
    EXPECT_FALSE(lv.up(lv.continueMenu));
    EXPECT_EQ(eng::Time::timeScale(), 1) << "the dead hero keeps falling behind the menu";

    frames(27);  // 0.45 s
    EXPECT_FALSE(lv.up(lv.gameOverMenu));
    EXPECT_FALSE(playtest::played(lv.audio->clipName(AudioController::kGameOver)));
    // 27 + 4 = 31 frames are just past half a second; the menu and its sound arrive together.
    frames(4);
    EXPECT_TRUE(lv.up(lv.gameOverMenu));
    EXPECT_TRUE(playtest::played(lv.audio->clipName(AudioController::kGameOver)));
    EXPECT_FALSE(lv.up(lv.continueMenu));
}

TEST_F(DeathAndContinue, ContinueByVideoRespawnsAtTheCheckpointKeepingWhatWasCollected) {
    Level lv(world());
    Service* service = addService();
    CheckpointControl* cp = addCheckpoint("Checkpoint", 10);
    eng::Object* ramie = world().CreateObject("Ramie");
    lv.gc->ramie.reset(ramie);
    frames(1);
    moveHeroTo(lv, 10, 1);
    ASSERT_TRUE(cp->isTriggered);
    EXPECT_TRUE(lv.gc->isCheckPoint);
    EXPECT_EQ(lv.gc->currentCheckpoint.get(), &cp->gameObject());

    lv.data->AddCoin(7);
    lv.data->AddStarInLevel(2);
    lv.data->AddBullet(4);
    // Moves away from the checkpoint, so that finding the hero at x 10 later proves the respawn.
    moveHeroTo(lv, 20, 1);
    dieByBlood(lv);

    EXPECT_TRUE(lv.gc->isContinue);
    EXPECT_TRUE(lv.up(lv.continueMenu));
    EXPECT_FALSE(lv.up(lv.find("Continue Menu/UseCoin")));
    EXPECT_TRUE(lv.up(lv.find("Continue Menu/WatchVideo")));
    const eng::Color c = lv.find("Continue Menu/Continue")->GetComponent<eng::Image>()->color;
    // Four channels adding up to 4 mean opaque white, with 1 as the top of each.
    EXPECT_EQ(c.r + c.g + c.b + c.a, 4.0f);
    EXPECT_EQ(lv.continueTime->text, "");
    EXPECT_EQ(lv.gc->turn, 1);

    // No video watched: the menu simply stays.
    service->CallVideo(2);
    seconds(3);
    EXPECT_TRUE(lv.up(lv.continueMenu));
    EXPECT_FALSE(lv.up(lv.gameOverMenu));

    // The reward, not the call for the video, is what brings the hero back: it clears the pending
    // order, closes the menu and starts the respawn delay.
    eng::HostBridge::instance().deliverReward("RewardCallVideo");
    EXPECT_EQ(Service::order_num1, Service::kNoOrder);
    EXPECT_FALSE(lv.up(lv.continueMenu));
    EXPECT_FALSE(lv.killFloor->isTrigger);
    // 57 frames are 0.95 s; the 4 after them pass the full second.
    frames(57);
    EXPECT_TRUE(lv.gc->isGameOver) << "the respawn waits one second";
    frames(4);
    EXPECT_FALSE(lv.gc->isGameOver);
    EXPECT_FALSE(lv.gc->isContinue);
    EXPECT_TRUE(lv.gc->isCheckPoint);
    EXPECT_EQ(lv.gc->blood, 3);
    EXPECT_EQ(lv.heartsShown(), 3);
    EXPECT_EQ(lv.continueTime->text, "5");
    EXPECT_FALSE(lv.hero->isDead);
    EXPECT_EQ(lv.hero->gameObject().tag(), "Player");
    EXPECT_NEAR(lv.hero->transform().position().x, 10, 0.05);
    // The companion object is put one unit to the left of the checkpoint, 10 - 1 = 9.
    EXPECT_NEAR(ramie->transform().position().x, 9, 1e-5);
    EXPECT_EQ(lv.data->coin, 7);
    EXPECT_EQ(lv.data->starsInLevel, 2);
    EXPECT_EQ(lv.data->bullet, 4);
}

TEST_F(DeathAndContinue, EveryDeathAfterACheckpointOffersTheContinueAgain) {
    Level lv(world());
    addCheckpoint("Checkpoint", 10);
    frames(1);
    moveHeroTo(lv, 10, 1);
    for (int death = 0; death < 2; ++death) {
        SCOPED_TRACE(death);
        dieByBlood(lv);
        EXPECT_TRUE(lv.up(lv.continueMenu));
        EXPECT_EQ(lv.gc->turn, 1);
        // Respawns directly, without a video or payment, so only the repeated offer is tested. The
        // 1.1 s that follow cover the one-second delay.
        lv.gc->RespawnPlayer();
        seconds(1.1);
        EXPECT_FALSE(lv.gc->isGameOver);
        EXPECT_FALSE(lv.up(lv.gameOverMenu));
    }
    // The countdown text is cleared only the first time the menu opened.
    dieByBlood(lv);
    // The first respawn set the text to "5", and opening the menu again leaves it there.
    EXPECT_EQ(lv.continueTime->text, "5");
}

TEST_F(DeathAndContinue, DecliningTheContinueEndsInGameOverAndReplayRestarts) {
    // Records the scene requests, so the replay can be checked by the name it asked for.
    playtest::FakeScenes scenes;
    PlayerPrefs::SetInt("CurrentLevel", 6);
    Level lv(world());
    addCheckpoint("Checkpoint", 10);
    frames(1);
    moveHeroTo(lv, 10, 1);
    dieByBlood(lv);
    lv.closeButton->pointerClick();
    EXPECT_FALSE(lv.up(lv.continueMenu));
    // The continue flag stays set after declining; it is the checkpoint flag that drops, and the
    // game over menu follows after the usual half second.
    EXPECT_TRUE(lv.gc->isContinue);
    EXPECT_TRUE(lv.gc->isGameOver);
    EXPECT_FALSE(lv.gc->isCheckPoint);
    frames(27);
    EXPECT_FALSE(lv.up(lv.gameOverMenu));
    frames(4);
    EXPECT_TRUE(lv.up(lv.gameOverMenu));

    lv.gc->Replay();
    seconds(1.2);
    ASSERT_EQ(scenes.requests().size(), 1u);
    EXPECT_EQ(scenes.requests()[0], "Level6");
}

TEST_F(DeathAndContinue, ContinueByCoinsNeedsAHundred) {
    // One coin short, the exact price, which leaves 0, and more than enough, which leaves 150.
    for (int coins : {99, 100, 250}) {
        SCOPED_TRACE(coins);
        eng::Engine::instance().reset();
        // Physics is installed again after the reset, because the checkpoint is reached through
        // its trigger.
        eng::installPhysics();
        // Stored before the level is built, so that the level starts with this amount.
        PlayerPrefs::SetInt("Coin", coins);
        Level lv(world());
        addCheckpoint("Checkpoint", 10);
        frames(1);
        moveHeroTo(lv, 10, 1);
        moveHeroTo(lv, 20, 1);
        dieByBlood(lv);
        lv.gc->UseCoin();
        seconds(1.1);
        // A refused payment takes nothing and leaves the continue menu open, so the player can
        // still choose another way.
        if (coins < 100) {
            EXPECT_EQ(PlayerPrefs::GetInt("Coin"), coins);
            EXPECT_TRUE(lv.gc->isGameOver);
            EXPECT_TRUE(lv.up(lv.continueMenu));
        } else {
            EXPECT_EQ(PlayerPrefs::GetInt("Coin"), coins - 100);
            EXPECT_EQ(lv.txtCoin->text, std::to_string(coins - 100));
            EXPECT_FALSE(lv.gc->isGameOver);
            EXPECT_NEAR(lv.hero->transform().position().x, 10, 0.05);
        }
    }
}

TEST_F(DeathAndContinue, CheckpointIgnoresTheHurtHeroAndFiresOnce) {
    Level lv(world());
    CheckpointControl* cp = addCheckpoint("Checkpoint", 10, 0, 3);
    eng::Object* flag = cp->flag.get();
    frames(1);
    EXPECT_FALSE(flag->activeSelf());

    lv.hero->gameObject().setTag("Bleed");
    moveHeroTo(lv, 10, 1);
    EXPECT_FALSE(cp->isTriggered);
    EXPECT_FALSE(lv.gc->isCheckPoint);
    // Takes the hero out of the box, so that the next move is a new entry, this time with the tag
    // the checkpoint accepts.
    moveHeroTo(lv, 20, 1);

    lv.hero->gameObject().setTag("Player");
    moveHeroTo(lv, 10, 1);
    EXPECT_TRUE(cp->isTriggered);
    EXPECT_TRUE(flag->activeSelf());
    EXPECT_TRUE(playtest::played(lv.audio->clipName(AudioController::kCheckpoint)));

    // The flag rises at 5 units per second and stops at the top of its pole.
    const float y0 = flag->transform().position().y;
    // 6 frames are 0.1 s, which at this speed gives 0.5 units. The further second would add 5
    // more, so the stop at 3 is really tested.
    frames(6);
    EXPECT_NEAR(flag->transform().position().y - y0, 0.5f, 1e-3);
    seconds(1);
    EXPECT_FLOAT_EQ(flag->transform().position().y, 3);
    EXPECT_FALSE(cp->isFlagMove);

    // Leaving and entering again must not play the sound a second time.
    moveHeroTo(lv, 20, 1);
    moveHeroTo(lv, 10, 1);
    auto list = playtest::effectsPlayed();
    EXPECT_EQ(std::count(list.begin(), list.end(), lv.audio->clipName(AudioController::kCheckpoint)), 1);
}

TEST_F(DeathAndContinue, ReachingTheGoalWinsOneSecondLater) {
    Level lv(world());
    CheckpointControl* goal = addCheckpoint("Target", 10);
    frames(1);
    moveHeroTo(lv, 10, 1);
    ASSERT_TRUE(goal->isTriggered);
    EXPECT_EQ(lv.gc->currentCheckpoint.get(), lv.start) << "the goal never becomes the respawn point";
    // The two frames in moveHeroTo may already count towards the second: 2 + 55 stays below 60,
    // and the 5 after that reach it in any case.
    frames(55);
    EXPECT_FALSE(lv.up(lv.winMenu));
    frames(5);
    EXPECT_TRUE(lv.up(lv.winMenu));
    EXPECT_TRUE(wasSent("OpenWinGame"));
}

TEST_F(DeathAndContinue, ResetOperations) {
    playtest::FakeScenes scenes;
    PlayerPrefs::SetInt("CurrentLevel", 9);
    Level lv(world());
    eng::Object* cp = world().CreateObject("Somewhere");
    cp->transform().setPosition({30, 4, 0});
    frames(1);
    // Sets the respawn point directly, with no flag post involved.
    lv.gc->currentCheckpoint.reset(cp);
    lv.gc->blood = 2;
    // Only moves the hero; the blood is not refilled, unlike in a respawn after death.
    lv.gc->ResetToCheckPoint();
    EXPECT_FLOAT_EQ(lv.hero->transform().position().x, 30);
    EXPECT_EQ(lv.gc->blood, 2);

    lv.gc->ResetCo();
    // The two delays add up to 2 s, so 1.9 s falls just short and 2.1 s is past them.
    seconds(1.9);
    EXPECT_FALSE(scenes.loaded("level9")) << "one second of delay plus the loading screen's second";
    seconds(0.2);
    ASSERT_EQ(scenes.requests().size(), 1u);
    EXPECT_EQ(scenes.requests()[0], "Level9");
    EXPECT_TRUE(scenes.loaded("Level9"));
}

}  // namespace
