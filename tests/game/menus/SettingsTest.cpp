#include <gtest/gtest.h>

#include <SDL.h>

#include "game/objects/FixtureLevel.h"
#include "menus/SettingsPanel.h"
#include "persist/GameSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "play/AudioController.h"
#include "play/ThumbControls.h"

namespace {

using GameSettings::ThumbControls;
using eng::PlayerPrefs;

// A level's HUD with its pause menu's settings panel, on the shipped prefabs.
class Settings : public ::testing::Test {
protected:
    leveltest::FixtureLevel level{"hud_level.tmj"};
    SettingsPanel* panel() {
        eng::Object* o = eng::World::current().FindIncludingInactive("Control Canvas/Pause Menu/Settings Panel");
        return o ? o->GetComponent<SettingsPanel>() : nullptr;
    }
    ::ThumbControls* thumbs() { return level.get<::ThumbControls>("Control Canvas/Game Control"); }
    bool jumpDrawn() {
        auto* g = level.get<eng::Graphic>("Control Canvas/Game Control/Jump");
        return g && g->isActiveAndEnabled();
    }
    void touchScreen() {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 1;
        e.tfinger.x = e.tfinger.y = 0.5f;
        eng::Input::instance().handleEvent(e);
    }
};

// Stored values are read back clamped, so a damaged or hand-edited store cannot turn the sound
// past full or shrink the controls to nothing.
TEST_F(Settings, StoredValuesAreClampedAndDefaultsHold) {
    EXPECT_EQ(GameSettings::MusicVolume(), 100);
    EXPECT_EQ(GameSettings::EffectsVolume(), 100);
    EXPECT_EQ(GameSettings::Fullscreen(), -1);
    EXPECT_EQ(GameSettings::ControlSize(), 100);
    EXPECT_EQ(GameSettings::Thumbs(), ThumbControls::Auto);
    struct Case {
        const char* key;
        int stored;
        int (*read)();
        int expected;
    };
    const Case cases[] = {
        {"setting.musicVolume", 300, GameSettings::MusicVolume, 100},
        {"setting.musicVolume", -5, GameSettings::MusicVolume, 0},
        {"setting.effectsVolume", 40, GameSettings::EffectsVolume, 40},
        {"setting.controlSize", 0, GameSettings::ControlSize, GameSettings::kControlSizeMin},
        {"setting.controlSize", 999, GameSettings::ControlSize, GameSettings::kControlSizeMax},
        {"setting.fullscreen", 7, GameSettings::Fullscreen, -1},
        {"setting.thumbControls", 9, [] { return static_cast<int>(GameSettings::Thumbs()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PlayerPrefs::SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected);
    }
}

// Each button changes one setting by its step, stays inside its range, saves it and shows it; the
// volumes reach the playing sources at once.
TEST_F(Settings, PanelButtonsStepSaveShowAndApply) {
    SettingsPanel* p = panel();
    ASSERT_NE(p, nullptr);
    p->Open();
    EXPECT_TRUE(p->gameObject().activeSelf());
    for (int i = 0; i < 12; ++i) p->MusicDown();
    EXPECT_EQ(PlayerPrefs::GetInt("setting.musicVolume"), 0);
    p->MusicUp();
    p->EffectsDown();
    EXPECT_EQ(p->musicText->text, "10%");
    EXPECT_EQ(p->effectsText->text, "90%");
    AudioController* audio = AudioController::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_FLOAT_EQ(audio->music->volume, 0.1f);
    EXPECT_FLOAT_EQ(audio->sound->volume, 0.9f);
    for (int i = 0; i < 20; ++i) p->SizeUp();
    EXPECT_EQ(p->sizeText->text, "150%");
    p->NextThumbs();
    EXPECT_EQ(p->thumbsText->text, "显示");
    p->NextThumbs();
    EXPECT_EQ(p->thumbsText->text, "隐藏");
    p->NextThumbs();
    EXPECT_EQ(p->thumbsText->text, "自动");

    eng::Application::takeFullscreenRequest();
    const bool before = eng::Application::fullscreen();
    p->ToggleFullscreen();
    EXPECT_EQ(eng::Application::takeFullscreenRequest(), std::optional<bool>(!before));
    EXPECT_EQ(GameSettings::Fullscreen(), before ? 0 : 1);
    EXPECT_EQ(p->fullscreenText->text, before ? "窗口" : "全屏");
}

// Auto keeps the thumb controls off a desktop player's screen until the first touch; Always and
// Never do what they say; the size scales the buttons.
TEST_F(Settings, ThumbControlsFollowTheSettingAndTheFirstTouch) {
    ::ThumbControls* t = thumbs();
    ASSERT_NE(t, nullptr);
    level.frames(1);
    EXPECT_FALSE(t->Shown());
    EXPECT_FALSE(jumpDrawn());
    touchScreen();
    level.frames(1);
    EXPECT_TRUE(t->Shown());
    EXPECT_TRUE(jumpDrawn());
    GameSettings::SetThumbs(ThumbControls::Never);
    level.frames(1);
    EXPECT_FALSE(jumpDrawn());
    GameSettings::SetThumbs(ThumbControls::Always);
    GameSettings::SetControlSize(130);
    level.frames(1);
    EXPECT_TRUE(jumpDrawn());
    EXPECT_FLOAT_EQ(level.find("Control Canvas/Game Control/Jump")->transform().localScale().x, 1.3f);
}

}  // namespace
