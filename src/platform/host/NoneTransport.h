#pragma once
#include "platform/host/HostTransport.h"

namespace eng {

// No host around the game: texts are dropped and nothing ever arrives, so videos never complete.
class NoneTransport final : public HostTransport {
public:
    // Drops the text.
    void send(const std::string& text) override;
    // Always empty.
    std::vector<HostMessage> poll() override;
    // Always false.
    bool connected() const override;
    // "none".
    std::string name() const override;
};

}  // namespace eng
