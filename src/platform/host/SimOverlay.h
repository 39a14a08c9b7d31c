#pragma once
#include <functional>
#include <string>

#include "platform/core/Lifetime.h"

namespace eng {

class Button;
class Object;
class Text;
class World;

// The desktop host's stand-in for a rewarded video: a full-screen canvas above every game canvas
// with a dark backdrop that takes every pointer, a framed panel titled "广告", a "playing" line, a
// big countdown number and a close button at the panel's top right. The objects are made in a world
// on first use and kept across scene loads; between videos they stay there inactive.
class SimOverlay {
public:
    // Object names scripts and tests reach the overlay by.
    static constexpr const char* kRootName = "Video Overlay";
    static constexpr const char* kCloseButtonPath = "Video Overlay/Panel/Close";
    static constexpr const char* kCountdownPath = "Video Overlay/Panel/Countdown";
    // Canvas order: above any canvas a game gives itself.
    static constexpr int kSortingOrder = 1 << 30;

    SimOverlay() = default;
    SimOverlay(const SimOverlay&) = delete;
    SimOverlay& operator=(const SimOverlay&) = delete;
    // Takes the objects out of their world (if it still exists).
    ~SimOverlay();

    // Shows the overlay in `world` for the video under `key` with `secondsLeft` on the countdown;
    // onClose runs when the player presses the close button. Made there first if this world has none
    // of ours (a new world after a reset gets new objects).
    void show(World& world, const std::string& key, int secondsLeft, std::function<void()> onClose);
    // Sets the countdown number (no effect while hidden).
    void setSecondsLeft(int seconds);
    // Hides the overlay; its objects stay for the next video.
    void hide();

    // True while the overlay's objects exist and are shown.
    bool shown() const;
    // The root object, or null when none exists (never made, or its world is gone).
    Object* root() const { return root_.get(); }

private:
    void build(World& world);

    Ref<Object> root_;
    Ref<Button> close_;
    Ref<Text> countdown_, keyLine_;
    std::function<void()> onClose_;
};

}  // namespace eng
