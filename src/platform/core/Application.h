#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

    // The player switches full screen on or off (settings): applied at once, whatever the command
    // line chose. The app reports the mode it is in.
    static void requestFullscreen(bool on) { fullscreenRequest_ = on; }
    static std::optional<bool> takeFullscreenRequest() {
        auto r = fullscreenRequest_;
        fullscreenRequest_.reset();
        return r;
    }
    static bool fullscreen() { return fullscreen_; }
    static void setFullscreenState(bool on) { fullscreen_ = on; }

    // One short vibration (phones); counted so tests can see it.
    static void Vibrate() { ++vibrations_; }
    static uint64_t vibrations() { return vibrations_; }

    // The installed app's version text ("1.0.0"), set by the app shell at start-up.
    static void setVersion(const std::string& v) { version_ = v; }
    static const std::string& version() { return version_; }

    // Asks the platform to open a web address (the store page, a rating page). Only http and https
    // addresses are taken: anything else (a local file, another program's scheme, an empty text) is
    // refused with a log line, because the address comes from outside the game. True when accepted.
    static bool OpenURL(const std::string& url);
    // Accepted addresses not yet opened, cleared by the call (the app shell opens them).
    static std::vector<std::string> takeUrlRequests() {
        auto r = std::move(urlRequests_);
        urlRequests_.clear();
        return r;
    }
    // Every address accepted since start (tests and headless runs).
    static const std::vector<std::string>& openedUrls() { return openedUrls_; }
    static void clearOpenedUrls() { openedUrls_.clear(); urlRequests_.clear(); }

private:
    static inline std::string version_ = "1.0.0";
    static inline std::vector<std::string> urlRequests_, openedUrls_;
    static inline int targetFrameRate_ = 60;
    static inline std::optional<Resolution> pendingResolution_;
    static inline uint64_t vibrations_ = 0;
    static inline std::optional<bool> fullscreenRequest_;
    static inline bool fullscreen_ = false;
};

}  // namespace eng
