/*
 * Implements a transport that holds no state, so its answers never depend on earlier calls.
 */
#include "platform/host/NoneTransport.h"

namespace eng {

void NoneTransport::send(const std::string&) {}

std::vector<HostMessage> NoneTransport::poll() { return {}; }

bool NoneTransport::connected() const { return false; }

std::string NoneTransport::name() const { return "none"; }

}  // namespace eng
