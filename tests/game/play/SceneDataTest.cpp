/*
 * Loads a small level from JSON text and checks that values and object references end up in the
 * right component fields. Lookups by type and by path then compare each checked field with the
 * scene, including objects that start inactive. At the end the scene runs for two frames, which
 * shows that the loaded controller can start with parts of a normal level absent.
 */
#include <gtest/gtest.h>

#include "PlayTestSupport.h"
#include "play/CameraFollow.h"
#include "play/CheckpointControl.h"
#include "play/PauseManager.h"
#include "platform/data/SceneLoader.h"

namespace {

class LevelSceneData : public playtest::PlayFixture {};

// The level prefab sets these components' fields by name; a misspelt or mistyped field would stop
// every level from loading.
TEST_F(LevelSceneData, LevelComponentsLoadFromSceneDataByFieldName) {
    const char* scene = R"({
      "version": 1,
      "objects": [
        {"name": "Start", "position": [1, 2]},
        {"name": "Heart1"}, {"name": "Heart2"}, {"name": "Heart3"},
        {"name": "Pause Menu", "active": false, "children": [{"name": "SoundOn"},
          {"name": "Title", "components": [{"type": "Text"}]}],
          "components": [{"type": "PauseManager", "soundOn": "Pause Menu/SoundOn", "levelText": "Pause Menu/Title"}]},
        {"name": "Coin Text", "components": [{"type": "Text"}]},
        {"name": "Sparkle", "components": [{"type": "ParticleBurst"}]},
        {"name": "Loading", "children": [{"name": "Overlay", "active": false}],
          "components": [{"type": "LoadingScreen", "loadingScreen": "Loading/Overlay",
                          "textList": ["a", "b", "c"]}]},
        {"name": "Game Data", "components": [{"type": "GameDataController", "txtCoin": "Coin Text"}]},
        {"name": "Flag"},
        {"name": "Checkpoint", "components": [{"type": "CheckpointControl", "flag": "Flag", "minY": 1, "maxY": 4}]},
        {"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "Service"},
          {"type": "CameraFollow", "maxX": 42.5, "minX": -3, "minY": 0}]},
        {"name": "AudioController", "components": [{"type": "AudioSource"}, {"type": "AudioSource"},
          {"type": "AudioController", "listAudioClip": ["x"], "splashLogoName": "Logo"}]},
        {"name": "GameController", "components": [{"type": "BoxCollider2D"},
          {"type": "GameController", "currentCheckpoint": "Start", "blood1": "Heart1", "blood2": "Heart2",
           "blood3": "Heart3", "pauseMenu": "Pause Menu", "heartCollected": "Sparkle", "timeContinue": 5}]}
      ]
    })";
    // A failed load ends the test here, since every later check needs the objects it creates. The
    // pointer checks below use ASSERT for the same reason: the next line dereferences the result.
    ASSERT_TRUE(eng::loadSceneText(world(), scene, "level-data"));
    auto* gc = world().FindObjectOfType<GameController>();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->currentCheckpoint.get(), world().Find("Start"));
    EXPECT_EQ(gc->blood3.get(), world().Find("Heart3"));
    // "Pause Menu" is inactive in the data, so it takes the lookup that includes inactive objects.
    EXPECT_EQ(gc->pauseMenu.get(), world().FindIncludingInactive("Pause Menu"));
    EXPECT_NE(gc->heartCollected.get(), nullptr);
    auto* ls = world().FindObjectOfType<LoadingScreen>();
    ASSERT_NE(ls, nullptr);
    // Comparing the whole vector also checks the length, so leftover default entries would show up
    // as a failure.
    EXPECT_EQ(ls->textList, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ls->loadingScreen.get(), world().FindIncludingInactive("Loading/Overlay"));
    auto* cp = world().FindObjectOfType<CheckpointControl>();
    ASSERT_NE(cp, nullptr);
    EXPECT_FLOAT_EQ(cp->maxY, 4);
    auto* follow = world().FindObjectOfType<CameraFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_FLOAT_EQ(follow->maxX, 42.5f);
    auto* data = world().FindObjectOfType<GameDataController>();
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data->txtCoin.get(), nullptr);
    // PauseManager sits on the inactive menu itself; the true argument makes the search include
    // it.
    auto* pm = world().FindObjectOfType<PauseManager>(true);
    ASSERT_NE(pm, nullptr);
    // The target here is a Text component rather than an object, named in the data by the path of
    // the object that carries it.
    EXPECT_NE(pm->levelText.get(), nullptr);

    // The scene runs: a level without hero or canvas still starts.
    frames(2);
    // Checked only after frames have run, because the test is about the state of a started
    // controller: it is the shared instance and has three hearts.
    EXPECT_EQ(GameController::instance, gc);
    EXPECT_EQ(gc->blood, 3);
}

}  // namespace
