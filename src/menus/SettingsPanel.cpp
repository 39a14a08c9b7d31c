/*
 * Turns the panel's buttons into changes of GameSettings and shows the stored values. A button
 * handler writes its one setting and then calls changed, which applies the volumes, plays the
 * click and rewrites the texts. The panel keeps no copy of a setting, so GameSettings remains the
 * only source for what Refresh displays.
 */
#include "menus/SettingsPanel.h"

#include <string>

#include "menus/MenuCalls.h"
#include "persist/GameSettings.h"
#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "play/AudioController.h"

ENG_REGISTER(SettingsPanel) {
    t.field("musicText", &SettingsPanel::musicText);
    t.field("effectsText", &SettingsPanel::effectsText);
    t.field("fullscreenText", &SettingsPanel::fullscreenText);
    t.field("sizeText", &SettingsPanel::sizeText);
    t.field("thumbsText", &SettingsPanel::thumbsText);
    t.method("Open", &SettingsPanel::Open);
    t.method("Close", &SettingsPanel::Close);
    t.method("MusicDown", &SettingsPanel::MusicDown);
    t.method("MusicUp", &SettingsPanel::MusicUp);
    t.method("EffectsDown", &SettingsPanel::EffectsDown);
    t.method("EffectsUp", &SettingsPanel::EffectsUp);
    t.method("ToggleFullscreen", &SettingsPanel::ToggleFullscreen);
    t.method("SizeDown", &SettingsPanel::SizeDown);
    t.method("SizeUp", &SettingsPanel::SizeUp);
    t.method("NextThumbs", &SettingsPanel::NextThumbs);
}

namespace {

using GameSettings::ThumbControls;

std::string percentText(int v) { return std::to_string(v) + "%"; }

// A stored -1 means that no choice has been made, so the application's present mode counts;
// otherwise 1 is full screen and any other value is windowed.
bool fullscreenNow() {
    const int chosen = GameSettings::Fullscreen();
    return chosen == -1 ? eng::Application::fullscreen() : chosen == 1;
}

const char* thumbsName(ThumbControls m) {
    switch (m) {
        case ThumbControls::Always: return "显示";
        case ThumbControls::Never: return "隐藏";
        // Auto leaves the switch to share the final return, which also gives any unlisted value a
        // name.
        case ThumbControls::Auto: break;
    }
    return "自动";
}

}  // namespace

void SettingsPanel::Start() { Refresh(); }

void SettingsPanel::Open() {
    menus::clickSound();
    gameObject().SetActive(true);
    // The settings may have been changed elsewhere while this panel was hidden, so its texts are
    // read anew at each opening.
    Refresh();
}

void SettingsPanel::Close() {
    menus::clickSound();
    gameObject().SetActive(false);
}

void SettingsPanel::MusicDown() {
    // The sum is passed on without a range check here. The text later shows what MusicVolume
    // returns, not the value computed on this line.
    GameSettings::SetMusicVolume(GameSettings::MusicVolume() - GameSettings::kVolumeStep);
    changed();
}
void SettingsPanel::MusicUp() {
    GameSettings::SetMusicVolume(GameSettings::MusicVolume() + GameSettings::kVolumeStep);
    changed();
}
void SettingsPanel::EffectsDown() {
    GameSettings::SetEffectsVolume(GameSettings::EffectsVolume() - GameSettings::kVolumeStep);
    changed();
}
void SettingsPanel::EffectsUp() {
    GameSettings::SetEffectsVolume(GameSettings::EffectsVolume() + GameSettings::kVolumeStep);
    changed();
}

void SettingsPanel::ToggleFullscreen() {
    // Flips the mode in effect, not the stored number: with -1 stored and the game running full
    // screen, the first press asks for a window.
    const bool on = !fullscreenNow();
    GameSettings::SetFullscreen(on);
    eng::Application::requestFullscreen(on);
    changed();
}

void SettingsPanel::SizeDown() {
    GameSettings::SetControlSize(GameSettings::ControlSize() - GameSettings::kControlSizeStep);
    changed();
}
void SettingsPanel::SizeUp() {
    GameSettings::SetControlSize(GameSettings::ControlSize() + GameSettings::kControlSizeStep);
    changed();
}

void SettingsPanel::NextThumbs() {
    const ThumbControls m = GameSettings::Thumbs();
    GameSettings::SetThumbs(m == ThumbControls::Auto     ? ThumbControls::Always
                            : m == ThumbControls::Always ? ThumbControls::Never
                                                         : ThumbControls::Auto);
    changed();
}

// Handlers call this after storing their value, because both ApplyVolumes and Refresh have to see
// the new setting.
void SettingsPanel::changed() {
    if (AudioController* audio = AudioController::Instance()) audio->ApplyVolumes();
    // Played after the new volume holds, so the click itself tells the player how loud effects are.
    menus::clickSound();
    Refresh();
}

void SettingsPanel::Refresh() {
    if (musicText) musicText->text = percentText(GameSettings::MusicVolume());
    if (effectsText) effectsText->text = percentText(GameSettings::EffectsVolume());
    // Once a choice is stored the label follows it, without waiting for the window to change.
    if (fullscreenText) fullscreenText->text = fullscreenNow() ? "全屏" : "窗口";
    if (sizeText) sizeText->text = percentText(GameSettings::ControlSize());
    if (thumbsText) thumbsText->text = thumbsName(GameSettings::Thumbs());
}
