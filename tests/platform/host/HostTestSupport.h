#pragma once
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace hosttest {

// Collects log lines for the lifetime of the object.
class LogCapture {
public:
    LogCapture() {
        eng::log::setSink([this](eng::log::Level level, std::string_view text) {
            lines_.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { eng::log::setSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int count(eng::log::Level level, std::string_view containing) const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
            return l.level == level && l.text.find(containing) != std::string::npos;
        }));
    }
    int warnings() const {
        return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                              [](const Line& l) { return l.level == eng::log::Level::Warn; }));
    }

private:
    struct Line {
        eng::log::Level level;
        std::string text;
    };
    std::vector<Line> lines_;
};

// Upper bound on waiting for bytes the game already wrote, so a broken build fails instead of hanging.
constexpr int kHostReadGiveUpMilliseconds = 2000;

// Reads what the game sent until `lines` newlines have arrived or nothing more comes.
inline std::string readLines(int fd, std::size_t lines) {
    std::string text;
    while (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) < lines) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kHostReadGiveUpMilliseconds) <= 0) break;
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// Reads whatever the game has sent so far without waiting.
inline std::string readAvailable(int fd) {
    std::string text;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) break;
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

inline void writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace hosttest
