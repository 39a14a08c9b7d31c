/*
 * Loads a small text document on a detached thread, from a local file or through a spawned curl
 * process. The start function picks the route and returns an object that the thread shares; the
 * thread stores its result and the done flag under the mutex, and the game reads them under the
 * same mutex. Both routes drop a document above kMaxBytes rather than return it cut short.
 */
#include "menus/VersionSource.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

extern char** environ;

bool VersionSource::isHttps(const std::string& s) {
    if (s.rfind("https://", 0) != 0 || s.size() <= 8) return false;
    // The unsigned parameter matters: as signed chars, bytes above 0x7F would be negative and
    // count as control characters.
    return std::none_of(s.begin(), s.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

std::optional<std::string> VersionSource::readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    std::string text;
    // One byte beyond the cap makes an oversized file visible: 65536 bytes pass, while a longer
    // file fills all 65537 and is refused below.
    text.resize(kMaxBytes + 1);
    f.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(f.gcount()));
    if (text.size() > kMaxBytes) return std::nullopt;
    return text;
}

std::optional<std::string> VersionSource::fetchHttps(const std::string& url) {
    if (!isHttps(url)) return std::nullopt;
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    const std::string timeout = std::to_string(kTimeoutSeconds);
    const std::string maxSize = std::to_string(kMaxBytes);
    // Arguments go straight to the program, never through a shell; --proto keeps the fetch (and
    // any redirect) on https, and --url keeps the address from reading as an option.
    std::vector<std::string> args = {"curl", "--silent", "--fail", "--location", "--proto", "=https",
                                     "--proto-redir", "=https", "--max-time", timeout, "--max-filesize", maxSize,
                                     "--url", url};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the spawn call
    // has returned.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "curl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or read would never see end of file and the loop
    // below would hang.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
        if (text.size() + static_cast<size_t>(n) > kMaxBytes) {
            // Emptying the text makes the final test report a failure, whatever status curl ends
            // with.
            text.clear();
            break;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    // Closed before the wait, so a curl that is still writing after the cap was hit fails on the
    // broken pipe instead of blocking on a full one.
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) return std::nullopt;
    return text;
}

std::shared_ptr<VersionSource> VersionSource::start(const std::string& source) {
    if (source.empty()) return nullptr;
    const bool https = isHttps(source);
    if (!https && source.find("://") != std::string::npos) {
        eng::log::warn("version check: only a file path or an https address is read, not '", source, "'");
        return nullptr;
    }
    auto self = std::make_shared<VersionSource>();
    // The thread never logs (the log is the game thread's); the game reports a fetch that gave
    // nothing. The thread holds its own share, so a scene left before the fetch ends frees nothing it uses.
    std::thread([self, source, https] {
        // The slow work runs before the lock is taken, so the game's polling does not wait for the
        // disk or network.
        std::optional<std::string> doc = https ? fetchHttps(source) : readFile(source);
        std::lock_guard lock(self->mutex_);
        self->document_ = std::move(doc);
        self->done_ = true;
    }).detach();
    return self;
}

std::optional<std::string> VersionSource::take() {
    std::lock_guard lock(mutex_);
    auto d = std::move(document_);
    // A moved-from optional still counts as holding a value; without the reset a second take would
    // return a leftover string.
    document_.reset();
    return d;
}

bool VersionSource::done() const {
    std::lock_guard lock(mutex_);
    return done_;
}
