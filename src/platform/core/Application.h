#pragma once
#include <cstdint>
#include <optional>

namespace eng {

// What the game asks of the device and the app around it. The app shell carries the requests
// out between frames; headless runs only record them.
class Application {
public:
    // Frames per second the app loop paces itself to (default 60).
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }
    static int targetFrameRate() { return targetFrameRate_; }

    struct Resolution {
        int width, height;
        bool fullscreen;
    };
    // Asks for a screen mode; the desktop app applies it unless the command line chose one.
    static void setResolution(int width, int height, bool fullscreen) {
        pendingResolution_ = Resolution{width, height, fullscreen};
    }
    // The request not yet applied, cleared by the call.
    static std::optional<Resolution> takeResolutionRequest() {
        auto r = pendingResolution_;
        pendingResolution_.reset();
        return r;
    }

    // One short vibration (phones); counted so tests can see it.
    static void Vibrate() { ++vibrations_; }
    static uint64_t vibrations() { return vibrations_; }

private:
    static inline int targetFrameRate_ = 60;
    static inline std::optional<Resolution> pendingResolution_;
    static inline uint64_t vibrations_ = 0;
};

}  // namespace eng
