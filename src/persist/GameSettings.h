#pragma once

// The player's own settings, beside the saved game under keys of their own: sound levels, the
// screen mode and the on-screen thumb controls. Values are clamped on the way in and out, so a
// damaged store never yields a volume of 300 % or a control size of zero.
namespace GameSettings {

constexpr int kVolumeStep = 10;       // percent per press
constexpr int kControlSizeMin = 70;   // percent of the layout's size
constexpr int kControlSizeMax = 150;
constexpr int kControlSizeStep = 10;

// Whether the thumb controls (run, jump, fire) show: Auto shows them once the screen is touched,
// so a desktop player with keys or a pad never has them over the level.
enum class ThumbControls { Auto = 0, Always = 1, Never = 2 };

int MusicVolume();    // 0..100, default 100
void SetMusicVolume(int percent);
int EffectsVolume();  // 0..100, default 100
void SetEffectsVolume(int percent);
// 1 full screen, 0 window, -1 not chosen yet (the app's own default holds).
int Fullscreen();
void SetFullscreen(bool on);
int ControlSize();    // kControlSizeMin..kControlSizeMax, default 100
void SetControlSize(int percent);
ThumbControls Thumbs();
void SetThumbs(ThumbControls mode);

}  // namespace GameSettings
