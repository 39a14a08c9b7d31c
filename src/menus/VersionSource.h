#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// Fetches the version document off the game thread: a file path is read, an https address is
// fetched with the system's curl program (no shell; a short time-out; a size cap). The game polls
// take() each frame; a fetch that fails or times out just never yields a document.
class VersionSource {
public:
    static constexpr int kTimeoutSeconds = 5;
    static constexpr size_t kMaxBytes = 64 * 1024;

    // Starts reading `source` in the background; empty means there is no source and nothing starts.
    // A source that is neither an https address nor a plain path is refused.
    static std::shared_ptr<VersionSource> start(const std::string& source);

    // The document once it has arrived (returned once), else nullopt.
    std::optional<std::string> take();
    // True once the fetch has ended, with or without a document.
    bool done() const;

    // Reads a file (at most kMaxBytes); nullopt when it cannot be read or is too long.
    static std::optional<std::string> readFile(const std::string& path);
    // Fetches an https address; nullopt on any failure.
    static std::optional<std::string> fetchHttps(const std::string& url);
    static bool isHttps(const std::string& source);

private:
    mutable std::mutex mutex_;
    std::optional<std::string> document_;
    bool done_ = false;
};
