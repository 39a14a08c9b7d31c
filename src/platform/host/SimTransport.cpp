/*
 * Plays the host inside the game process, simulating rewarded videos with a timed overlay. A
 * reward text sent by the game starts a video, update advances its clock, and a video that runs to
 * the end puts its key in outbox_ for the next poll. Closing it early or losing the overlay ends
 * it without a reward. Open and close texts are only recorded.
 */
#include "platform/host/SimTransport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

constexpr std::string_view kRewardPrefix = "Reward";
constexpr std::string_view kOpenPrefix = "Open";
constexpr std::string_view kClosePrefix = "Close";
// Frame times summed in floats may fall short of a whole second by rounding; 180 frames of 1/60 s
// are three seconds.
constexpr double kTimeSlackSeconds = 1e-6;

// Initialising this constant registers the "sim" kind before it can be asked for by name.
const bool kRegistered = [] {
    registerHostTransport("sim", [](const std::string& args, std::string* error) -> std::unique_ptr<HostTransport> {
        if (!args.empty()) {
            *error = "'sim' takes no arguments";
            return nullptr;
        }
        return std::make_unique<SimTransport>();
    });
    return true;
}();

}  // namespace

SimTransport::SimTransport(std::function<World&()> worldSource) : worldSource_(std::move(worldSource)) {
    (void)kRegistered;
}

SimTransport::~SimTransport() = default;

// Looked up for each video, so a replaced world is picked up.
World& SimTransport::world() const { return worldSource_ ? worldSource_() : Engine::instance().world(); }

void SimTransport::send(const std::string& text) {
    const std::string_view t(text);
    // A bare "Reward" names no video and ends in the warning below. Otherwise the whole text,
    // prefix included, becomes the key.
    if (t.starts_with(kRewardPrefix) && t.size() > kRewardPrefix.size()) {
        startVideo(text);
    } else if (t.starts_with(kOpenPrefix) || t.starts_with(kClosePrefix)) {
        log::debug("sim host: ", text);
        notifications_.push_back(text);
        if (notifications_.size() > kNotificationCapacity) notifications_.pop_front();
    } else {
        log::warn("sim host: not a notification or a video request, ignored: ", text);
    }
}

// Empties the outbox, so each reward is handed out once.
std::vector<HostMessage> SimTransport::poll() { return std::exchange(outbox_, {}); }

bool SimTransport::connected() const { return true; }

std::string SimTransport::name() const { return "sim"; }

void SimTransport::update(float realDeltaSeconds) {
    if (!videoShowing()) return;
    if (!overlay_.shown()) {
        // Its world went away (a fresh run) with the video on screen: nobody watched it to the end.
        log::info("sim host: video ", videoKey_, " cut off, no reward");
        endVideo();
        return;
    }
    elapsedSeconds_ += std::max(0.0f, realDeltaSeconds);
    if (elapsedSeconds_ + kTimeSlackSeconds >= kVideoSeconds) {
        log::info("sim host: video ", videoKey_, " watched");
        // Queued before endVideo, which clears videoKey_.
        outbox_.push_back(HostMessage::reward(videoKey_));
        endVideo();
        return;
    }
    // Rounds up, so 2.4 seconds left shows 3; the slack keeps 2.0000001 from showing 3 as well.
    overlay_.setSecondsLeft(static_cast<int>(std::ceil(secondsLeft() - kTimeSlackSeconds)));
}

void SimTransport::closeVideo() {
    if (!videoShowing()) return;
    log::info("sim host: video ", videoKey_, " closed early, no reward");
    endVideo();
}

float SimTransport::secondsLeft() const {
    if (!videoShowing()) return 0;
    return static_cast<float>(std::max(0.0, kVideoSeconds - elapsedSeconds_));
}

// A video already playing is replaced without a reward and the clock restarts.
void SimTransport::startVideo(const std::string& key) {
    if (videoShowing()) log::debug("sim host: video ", videoKey_, " replaced by ", key);
    log::info("sim host: playing video ", key);
    videoKey_ = key;
    elapsedSeconds_ = 0;
    overlay_.show(world(), key, static_cast<int>(std::ceil(kVideoSeconds)), [this] { closeVideo(); });
}

void SimTransport::endVideo() {
    videoKey_.clear();
    elapsedSeconds_ = 0;
    overlay_.hide();
}

}  // namespace eng
