#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/host/HostMessage.h"
#include "platform/host/HostTransport.h"

namespace eng {

// The game's side of the host app: open-UI notifications and rewarded-video requests go out as texts,
// reward messages come back and run the completion registered for their key. Main thread only.
class HostBridge {
public:
    // Texts kept by sentLog(); older ones are forgotten.
    static constexpr std::size_t kSentLogCapacity = 64;

    // The process-wide bridge, made on first use with the `none` transport; lives for the run.
    static HostBridge& instance();

    // A separate bridge with the `none` transport (tests; the game uses instance()).
    HostBridge();
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    // Tells the host a menu action happened: sends "Open"+name, or "Close"+name when open is false.
    void openUI(const std::string& name, bool open);

    // Asks the host to show the video for adType; completion runs once when the host reports it watched.
    // Replaces a completion still pending under the same key. An empty adType is refused.
    void requestVideo(const std::string& adType, std::function<void()> completion);

    // Runs and removes the completion pending under key ("Reward"+adType); nothing pending does nothing.
    void deliverReward(const std::string& key);

    // Between frames on the main loop: hands every message that arrived to deliverReward or the callback handler.
    void poll();

    // Once per frame with unscaled frame time in seconds, before poll(), for transports with their own timing.
    void update(float realDeltaSeconds);

    // Receives every host message that is not a reward (callbacks for scene objects); empty to drop them.
    void setCallbackHandler(std::function<void(const HostMessage&)> handler);

    // True while a completion waits under key ("Reward"+adType).
    bool hasPending(const std::string& key) const;

    // Forgets every pending completion without running it (tests, a fresh run).
    void clearPending();

    // The transport in use; valid until the next setTransport.
    HostTransport& transport();

    // Replaces the transport (nullptr means `none`); pending completions are kept.
    void setTransport(std::unique_ptr<HostTransport> transport);

    // The last kSentLogCapacity texts handed to a connected host, oldest first.
    const std::deque<std::string>& sentLog() const { return sentLog_; }

    // Empties sentLog().
    void clearSentLog() { sentLog_.clear(); }

private:
    void sendText(const std::string& text);

    std::unique_ptr<HostTransport> transport_;
    std::map<std::string, std::function<void()>> pending_;
    std::function<void(const HostMessage&)> callbackHandler_;
    std::deque<std::string> sentLog_;
};

}  // namespace eng
