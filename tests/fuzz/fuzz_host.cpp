// Feeds arbitrary bytes to the game as a host would, through a real pipe: line splitting, parsing and
// the bridge's dispatch. Only the declared callbacks may reach the game and only a pending reward
// may complete, whatever arrives.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/host/HostBridge.h"
#include "platform/host/PipeTransport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::log::setSink([](eng::log::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A pipe holds 64 KiB; the rest would block the writer.
    if (size > 60000) return 0;
    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    const int sink = ::open("/dev/null", O_WRONLY);
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fds[1], data + written, size - written);
        if (n <= 0) std::abort();
        written += static_cast<std::size_t>(n);
    }
    ::close(fds[1]);

    eng::HostBridge bridge;
    bridge.setTransport(eng::PipeTransport::fromFds(fds[0], sink, true, nullptr));
    bridge.allowCallback("Main Camera", "GetCmCallback");
    bridge.allowCallback("Main Camera", "GetScaleCallback");
    int completions = 0;
    bridge.requestVideo("CallVideo", [&] { ++completions; });
    bridge.setCallbackHandler([&](const eng::HostMessage& m) {
        if (!bridge.allowsCallback(m.object, m.method)) std::abort();
        if (m.object != "Main Camera") std::abort();
    });
    bridge.poll();
    bridge.poll();
    if (completions > 1) std::abort();  // one request completes once
    if (completions == 1 && bridge.hasPending("RewardCallVideo")) std::abort();
    bridge.setTransport(nullptr);
    return 0;
}
