#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/HostTransport.h"
#include "platform/host/SimOverlay.h"

namespace eng {

class World;

// The desktop host (kind "sim"): stands in for the phone's app so every flow of the game can be played.
// Open-UI notifications are logged at debug level and kept. A rewarded-video request ("Reward"+adType)
// shows SimOverlay with a countdown on real time, so it runs while the game is paused; when it ends the
// overlay closes and the next poll() hands over the reward message for that key. Closing the overlay
// early delivers nothing. A request while a video shows starts the countdown again for the new key.
class SimTransport final : public HostTransport {
public:
    // How long a simulated video plays, in real seconds.
    static constexpr float kVideoSeconds = 3.0f;
    // Notifications kept by notifications(); older ones are forgotten.
    static constexpr std::size_t kNotificationCapacity = 256;

    // worldSource gives the world the overlay shows in when a video starts; empty: the engine's world.
    explicit SimTransport(std::function<World&()> worldSource = {});
    ~SimTransport() override;
    SimTransport(const SimTransport&) = delete;
    SimTransport& operator=(const SimTransport&) = delete;

    // Takes a game -> host text: a notification is kept, a reward key starts its video.
    void send(const std::string& text) override;
    // The reward messages of videos that played to the end since the last poll, oldest first.
    std::vector<HostMessage> poll() override;
    // Always true: the simulated host is always there.
    bool connected() const override;
    // "sim".
    std::string name() const override;
    // Runs the countdown by unscaled frame seconds; the video completes when it reaches zero.
    void update(float realDeltaSeconds) override;

    // The player closes the video before its end: the overlay goes, no reward follows.
    void closeVideo();

    // True while a video plays.
    bool videoShowing() const { return !videoKey_.empty(); }
    // The reward key of the video that plays ("" when none).
    const std::string& videoKey() const { return videoKey_; }
    // Real seconds until the video that plays completes (0 when none).
    float secondsLeft() const;

    // The last kNotificationCapacity open-UI texts as sent ("OpenPause", "CloseUnlock"), oldest first.
    const std::deque<std::string>& notifications() const { return notifications_; }

    // The overlay objects (inspection; the transport shows and hides them).
    const SimOverlay& overlay() const { return overlay_; }

private:
    void startVideo(const std::string& key);
    void endVideo();
    World& world() const;

    std::function<World&()> worldSource_;
    SimOverlay overlay_;
    std::string videoKey_;
    double elapsedSeconds_ = 0;
    std::vector<HostMessage> outbox_;
    std::deque<std::string> notifications_;
};

}  // namespace eng
