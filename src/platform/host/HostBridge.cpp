#include "platform/host/HostBridge.h"

#include "platform/core/Log.h"
#include "platform/host/NoneTransport.h"

namespace eng {
namespace {
constexpr const char* kRewardKeyPrefix = "Reward";
}

HostBridge& HostBridge::instance() {
    static HostBridge bridge;
    return bridge;
}

HostBridge::HostBridge() : transport_(std::make_unique<NoneTransport>()) {}

void HostBridge::openUI(const std::string& name, bool open) { sendText((open ? "Open" : "Close") + name); }

void HostBridge::requestVideo(const std::string& adType, std::function<void()> completion) {
    if (adType.empty()) {
        log::warn("rewarded video with an empty ad type refused");
        return;
    }
    const std::string key = kRewardKeyPrefix + adType;
    // One completion per key: a second request before the video ends keeps only the newer one,
    // so one watched video grants once.
    if (pending_.contains(key)) log::debug("host: newer request replaces the completion pending under ", key);
    pending_[key] = std::move(completion);
    sendText(key);
}

void HostBridge::deliverReward(const std::string& key) {
    const auto found = pending_.find(key);
    if (found == pending_.end()) {
        log::debug("host: reward ", key, " has nothing pending");
        return;
    }
    // Removed before it runs, so the completion may request the same video again.
    auto completion = std::move(found->second);
    pending_.erase(found);
    if (completion) completion();
}

void HostBridge::poll() {
    for (const HostMessage& message : transport_->poll()) {
        if (message.isReward()) {
            // A key nobody asked for would otherwise be a free grant the moment a request is made.
            if (pending_.contains(message.arg)) {
                deliverReward(message.arg);
            } else {
                refuse("reward " + message.arg, "no video is pending under it");
            }
        } else if (!allowsCallback(message.object, message.method)) {
            refuse(message.object + "." + message.method, "not an operation the host may call");
        } else if (callbackHandler_) {
            callbackHandler_(message);
        } else {
            log::info("host: no handler, dropped ", message.object, ".", message.method, "(", message.arg, ")");
        }
    }
}

void HostBridge::allowCallback(const std::string& object, const std::string& method) {
    allowed_.insert(HostCallback{object, method});
}

bool HostBridge::allowsCallback(const std::string& object, const std::string& method) const {
    return allowed_.contains(HostCallback{object, method});
}

void HostBridge::clearAllowedCallbacks() { allowed_.clear(); }

void HostBridge::refuse(const std::string& kind, const std::string& why) {
    ++refusedCount_;
    // A flood of one message logs one line; a flood of made-up names stops being named after a few.
    if (refusalsLogged_.contains(kind)) return;
    if (refusalsLogged_.size() >= kRefusalsNamedInLog) {
        if (!refusalsCapLogged_) log::warn("host: more messages refused; no longer named in the log");
        refusalsCapLogged_ = true;
        return;
    }
    refusalsLogged_.insert(kind);
    log::warn("host: refused ", kind.size() > 120 ? kind.substr(0, 120) + "..." : kind, " (", why,
              "); repeats are not logged");
}

void HostBridge::update(float realDeltaSeconds) { transport_->update(realDeltaSeconds); }

void HostBridge::setCallbackHandler(std::function<void(const HostMessage&)> handler) {
    callbackHandler_ = std::move(handler);
}

bool HostBridge::hasPending(const std::string& key) const { return pending_.contains(key); }

void HostBridge::clearPending() { pending_.clear(); }

HostTransport& HostBridge::transport() { return *transport_; }

void HostBridge::setTransport(std::unique_ptr<HostTransport> transport) {
    transport_ = transport ? std::move(transport) : std::make_unique<NoneTransport>();
    log::info("host transport: ", transport_->name());
}

void HostBridge::sendText(const std::string& text) {
    // Without a host nothing goes out, which is also why a video requested then never completes.
    if (!transport_->connected()) {
        log::debug("host: no host, not sent: ", text);
        return;
    }
    transport_->send(text);
    sentLog_.push_back(text);
    if (sentLog_.size() > kSentLogCapacity) sentLog_.pop_front();
}

}  // namespace eng
