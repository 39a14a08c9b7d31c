#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/HostMessage.h"
#include "platform/host/HostTransport.h"

namespace eng {

// One operation the host may call: operation `method` of the scene object named `object`.
struct HostCallback {
    std::string object, method;
    auto operator<=>(const HostCallback&) const = default;
};

// The game's side of the host app: open-UI notifications and rewarded-video requests go out as texts,
// reward messages come back and run the completion registered for their key. Main thread only.
//
// The host is outside the game and is not trusted with the game's operations. What it sends reaches
// the game only when it is
//   - a reward ("Util" "GetAndroidMsg" KEY) for a video requested under KEY and still pending, or
//   - a callback whose (object, operation) pair the game declared with allowCallback.
// Everything else is refused and logged once per distinct message kind, never once per line.
//
// Adding a host callback: register the operation on its component as usual (t.method in
// ENG_REGISTER), then add its (object, operation) pair to the game's list of host callbacks
// (src/host/HostCallbacks.h), which main() hands to the application shell at start-up.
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

    // Receives the host messages that are allowed callbacks (see allowCallback); empty to drop them.
    void setCallbackHandler(std::function<void(const HostMessage&)> handler);

    // Lets the host call operation `method` of the object named `object` (exact texts). At start-up.
    void allowCallback(const std::string& object, const std::string& method);

    // True when the host may call `method` of `object`.
    bool allowsCallback(const std::string& object, const std::string& method) const;

    // Forgets every allowed callback (tests, a fresh run): the host can then only deliver rewards.
    void clearAllowedCallbacks();

    // Host messages refused since the bridge was made: callbacks not allowed, rewards with nothing pending.
    std::size_t refusedCount() const { return refusedCount_; }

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

    // Distinct refused message kinds named in the log; past this one line says the rest go unnamed.
    static constexpr std::size_t kRefusalsNamedInLog = 32;

private:
    void sendText(const std::string& text);
    void refuse(const std::string& kind, const std::string& why);

    std::unique_ptr<HostTransport> transport_;
    std::map<std::string, std::function<void()>> pending_;
    std::function<void(const HostMessage&)> callbackHandler_;
    std::deque<std::string> sentLog_;
    std::set<HostCallback> allowed_;
    std::set<std::string> refusalsLogged_;
    bool refusalsCapLogged_ = false;
    std::size_t refusedCount_ = 0;
};

}  // namespace eng
