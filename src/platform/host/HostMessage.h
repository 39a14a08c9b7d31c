#pragma once
#include <string>

namespace eng {

// The scene object and operation the host addresses with the key of a watched video.
inline constexpr const char* kHostBridgeObjectName = "Util";
inline constexpr const char* kHostRewardMethodName = "GetAndroidMsg";

// One call from the host into the game: operation `method` of the scene object `object` with one text.
struct HostMessage {
    std::string object, method, arg;

    // The message the host sends when the video requested under `key` has been watched.
    static HostMessage reward(const std::string& key) { return {kHostBridgeObjectName, kHostRewardMethodName, key}; }

    // True when this message reports a watched video (its arg is the reward key).
    bool isReward() const { return object == kHostBridgeObjectName && method == kHostRewardMethodName; }

    bool operator==(const HostMessage&) const = default;
};

}  // namespace eng
