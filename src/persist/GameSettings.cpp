/*
 * Reads and writes the settings in PlayerPrefs with no copy kept in memory, so a change shows at
 * the next read. Numbers pass through the same limit in getter and setter; the modes fall back to
 * a default when the stored value is unknown.
 */
#include "persist/GameSettings.h"

#include <algorithm>

#include "platform/prefs/PlayerPrefs.h"

namespace GameSettings {

namespace {
constexpr const char* kMusicKey = "setting.musicVolume";
constexpr const char* kEffectsKey = "setting.effectsVolume";
constexpr const char* kFullscreenKey = "setting.fullscreen";
constexpr const char* kControlSizeKey = "setting.controlSize";
constexpr const char* kThumbsKey = "setting.thumbControls";

// A stored 300 reads as 100 and a stored -5 as 0.
int percent(int v) { return std::clamp(v, 0, 100); }
int controlSize(int v) { return std::clamp(v, kControlSizeMin, kControlSizeMax); }
}  // namespace

int MusicVolume() { return percent(eng::PlayerPrefs::GetInt(kMusicKey, 100)); }
void SetMusicVolume(int v) { eng::PlayerPrefs::SetInt(kMusicKey, percent(v)); }
int EffectsVolume() { return percent(eng::PlayerPrefs::GetInt(kEffectsKey, 100)); }
void SetEffectsVolume(int v) { eng::PlayerPrefs::SetInt(kEffectsKey, percent(v)); }

int Fullscreen() {
    const int v = eng::PlayerPrefs::GetInt(kFullscreenKey, -1);
    // A stored 7, for example, reads as not chosen.
    return v == 0 || v == 1 ? v : -1;
}
void SetFullscreen(bool on) { eng::PlayerPrefs::SetInt(kFullscreenKey, on ? 1 : 0); }

int ControlSize() { return controlSize(eng::PlayerPrefs::GetInt(kControlSizeKey, 100)); }
void SetControlSize(int v) { eng::PlayerPrefs::SetInt(kControlSizeKey, controlSize(v)); }

ThumbControls Thumbs() {
    const int v = eng::PlayerPrefs::GetInt(kThumbsKey, 0);
    // The 1 and 2 must match the values of ThumbControls, because SetThumbs stores the enum as its
    // number; other numbers read as Auto.
    return v == 1 ? ThumbControls::Always : v == 2 ? ThumbControls::Never : ThumbControls::Auto;
}
void SetThumbs(ThumbControls mode) { eng::PlayerPrefs::SetInt(kThumbsKey, static_cast<int>(mode)); }

}  // namespace GameSettings
