/*
 * Sound and music are checked by what the two audio sources last played, since nothing can be
 * heard in a test. Each test creates the controller, runs a frame so that it starts up, and then
 * calls its operations. Settings that matter at the start, such as the saved mute or the kill
 * count, are stored before the controller exists. The controller outlives scene loads, and the
 * pause menu changes its mute state through the same stored key.
 */
#include <gtest/gtest.h>

#include <set>

#include "PlayTestSupport.h"
#include "persist/GameDataController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "play/PauseManager.h"

using eng::PlayerPrefs;
using playtest::Level;

namespace {

class Audio : public playtest::PlayFixture {};

TEST_F(Audio, FirstControllerSurvivesLoadsAndAnnouncesTheAppOnce) {
    playtest::FakeScenes scenes;
    AudioController* first = Level::makeAudio(world());
    frames(1);
    EXPECT_EQ(AudioController::Instance(), first);
    EXPECT_TRUE(first->gameObject().keptAcrossLoads());
    EXPECT_TRUE(wasSent("Open" + first->splashLogoName));
    EXPECT_EQ(first->listAudioClip.size(), 19u);

    // A scene bringing its own copy keeps the surviving one.
    eng::Engine::instance().scenes().LoadScene("Home");
    // The load gets a frame before the copy is made, and the copy gets two frames to notice the
    // survivor and disappear.
    frames(1);
    Level::makeAudio(world(), "AudioController Copy");
    frames(2);
    EXPECT_EQ(AudioController::Instance(), first);
    EXPECT_EQ(world().Find("AudioController Copy"), nullptr);
    // The copy started up as well, yet the splash message was still sent only once.
    EXPECT_EQ(std::count(sent().begin(), sent().end(), "Open" + first->splashLogoName), 1);
}

TEST_F(Audio, SoundOperationsPlayTheirClipsOverEachOther) {
    AudioController* a = Level::makeAudio(world());
    frames(1);
    struct Case {
        // A pointer to a member function lets one loop call all the operations, each paired with
        // the index of the clip it must play.
        void (AudioController::*op)();
        int clip;
    };
    const Case cases[] = {
        {&AudioController::PlayerJump, 2},      {&AudioController::PlayerFire, 3},
        {&AudioController::PlayerDie, 5},       {&AudioController::PlayerBleed, 6},
        {&AudioController::CoinCollected, 7},   {&AudioController::BulletCollected, 8},
        {&AudioController::StarCollected, 9},   {&AudioController::BrickBreak, 10},
        {&AudioController::QuestionBreak, 11},  {&AudioController::CheckPointUnlock, 12},
        {&AudioController::ButtonClick, 14},
    };
    for (const Case& c : cases) {
        (a->*c.op)();
        EXPECT_EQ(a->sound->lastPlayed(), a->clipName(c.clip)) << c.clip;
    }
    // The loop runs no frames between the calls, so a source limited to one voice would show up
    // here.
    EXPECT_GE(a->sound->voiceCount(), 2) << "effects do not cut each other off";
}

TEST_F(Audio, KillSoundCountsEveryKillInTheStore) {
    // Two kills on top of 41 give 43, which must appear both in the store and in the data
    // controller.
    PlayerPrefs::SetInt("EnemyKilled", 41);
    AudioController* a = Level::makeAudio(world());
    frames(1);
    a->PlayerKillBoss();
    a->PlayerKillBoss();
    EXPECT_EQ(a->sound->lastPlayed(), a->clipName(AudioController::kKill));
    EXPECT_EQ(PlayerPrefs::GetInt("EnemyKilled"), 43);
    ASSERT_NE(GameDataController::instance, nullptr);
    EXPECT_EQ(GameDataController::instance->enemyKilled, 43);
}

TEST_F(Audio, MusicSelection) {
    AudioController* a = Level::makeAudio(world());
    frames(1);
    a->MusicPlay(18);
    EXPECT_EQ(a->music->lastPlayed(), a->clipName(18));
    EXPECT_TRUE(a->music->isPlaying());
    a->MusicPlay(13);
    EXPECT_EQ(a->music->lastPlayed(), a->clipName(13));
    std::set<std::string> levelTracks;
    // Index 1 stands for either of the two level tracks, 0 or 1. If the pick is random and even,
    // the chance that forty calls miss one of them is 2 in 2^40.
    for (int i = 0; i < 40; ++i) {
        a->MusicPlay(1);
        levelTracks.insert(a->music->lastPlayed());
    }
    EXPECT_EQ(levelTracks, (std::set<std::string>{a->clipName(0), a->clipName(1)}));
    a->WinGame();
    EXPECT_FALSE(a->music->isPlaying());
    EXPECT_EQ(a->sound->lastPlayed(), a->clipName(AudioController::kWin));
}

TEST_F(Audio, SoundSwitchOnThePauseMenuFlipsAndPersists) {
    Level lv(world());
    eng::Object* soundOn = Level::child(lv.pauseMenu, "SoundOn", true);
    eng::Text* title = Level::child(lv.pauseMenu, "Title", true)->AddComponent<eng::Text>();
    auto* pm = lv.pauseMenu->AddComponent<PauseManager>();
    // The references are set by hand before the first frame, as a scene would supply them.
    pm->soundOn.reset(soundOn);
    pm->levelText.reset(title);
    // No "World" is stored, so the title below falls back to world 1 and reads 1-2.
    PlayerPrefs::SetInt("CurrentLevel", 2);
    frames(1);
    lv.gc->Pause();
    frames(1);
    EXPECT_TRUE(soundOn->activeSelf()) << "a fresh store has the sound on";
    EXPECT_EQ(title->text, "Pimbo世界 1-2");

    // A stored 1 means silent. The icon is shown while the sound is on, so it goes the opposite
    // way to the key, and both sources follow at once.
    pm->ChangeSound();
    EXPECT_EQ(PlayerPrefs::GetInt("Mute"), 1);
    EXPECT_FALSE(soundOn->activeSelf());
    EXPECT_TRUE(lv.audio->music->mute);
    EXPECT_TRUE(lv.audio->sound->mute);
    pm->ChangeSound();
    EXPECT_EQ(PlayerPrefs::GetInt("Mute"), 0);
    EXPECT_TRUE(soundOn->activeSelf());
    EXPECT_FALSE(lv.audio->music->mute);
    EXPECT_FALSE(lv.audio->sound->mute);

    // The time scale is global, so the pause from above has to be lifted by Resume.
    pm->Resume();
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(lv.up(lv.pauseMenu));
}

TEST_F(Audio, SavedMuteAppliesAtStart) {
    PlayerPrefs::SetInt("Mute", 1);
    AudioController* a = Level::makeAudio(world());
    frames(1);
    EXPECT_TRUE(a->isMute);
    EXPECT_EQ(a->mute, 1);
    EXPECT_TRUE(a->music->mute);
    EXPECT_TRUE(a->sound->mute);
}

}  // namespace
