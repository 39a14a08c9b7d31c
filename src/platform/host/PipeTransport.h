#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/HostTransport.h"

namespace eng {

// Line protocol to an outside host over file descriptors or a UNIX socket, one UTF-8 text per '\n' line.
// Game -> host lines are the bridge's texts as they are. Host -> game lines are "OBJECT\tMETHOD\tARG";
// a line without a tab is a reward key for Util.GetAndroidMsg. Reads and writes never block the game;
// once the host has gone the transport logs it once and then acts like `none`.
class PipeTransport final : public HostTransport {
public:
    // A host line longer than this (without its '\n') is dropped whole.
    static constexpr std::size_t kMaxLineBytes = 16 * 1024;
    // Game -> host bytes kept while the host is not reading; texts beyond it are dropped.
    static constexpr std::size_t kMaxQueuedOutputBytes = 64 * 1024;
    // Bytes read per poll at most, so a flooding host cannot stall a frame.
    static constexpr std::size_t kMaxReadBytesPerPoll = 256 * 1024;

    // Parses the text after "pipe:": "FD", "INFD,OUTFD" or "unix:PATH". The transport takes the
    // descriptors over (closed on destruction, except 0-2). nullptr and *error set on failure.
    static std::unique_ptr<PipeTransport> fromArgs(const std::string& args, std::string* error);

    // Uses inFd for reading and outFd for writing (may be the same descriptor, e.g. a socket).
    // With takeOwnership the descriptors are closed when the transport is done with them (never 0-2);
    // otherwise they are left open with their original file flags. nullptr and *error set on failure.
    static std::unique_ptr<PipeTransport> fromFds(int inFd, int outFd, bool takeOwnership, std::string* error);

    // Connects as a client to the stream socket listening at `path`. nullptr and *error set on failure.
    static std::unique_ptr<PipeTransport> connectUnix(const std::string& path, std::string* error);

    // One host line (no '\n'; a trailing '\r' is ignored) as a message; nullopt for a blank or malformed line.
    static std::optional<HostMessage> parseLine(std::string_view line);

    ~PipeTransport() override;
    PipeTransport(const PipeTransport&) = delete;
    PipeTransport& operator=(const PipeTransport&) = delete;

    // Queues text + '\n' and writes what the host takes now; a text holding a line break is refused.
    void send(const std::string& text) override;
    // Writes queued output, then reads what the host sent; the last lines before the host left still arrive.
    std::vector<HostMessage> poll() override;
    // False once the host closed its end or a read or write failed.
    bool connected() const override;
    // "pipe".
    std::string name() const override;

    // Game -> host bytes the host has not taken yet.
    std::size_t queuedOutputBytes() const { return outBuf_.size(); }

private:
    struct Fd {
        int fd = -1;
        bool isSocket = false;
        int originalFlags = 0;  // file status flags to restore when the descriptor is not ours to close
    };

    PipeTransport(Fd in, Fd out, bool owns);
    void flush();
    void readAvailable(std::vector<HostMessage>& messages);
    void takeLines(std::vector<HostMessage>& messages);
    void deliverLine(std::string_view line, std::vector<HostMessage>& messages);
    void hostGone(const std::string& why);
    void release();
    void closeOrRestore(const Fd& fd);
    long readSome(char* buffer, std::size_t size);
    long writeSome(const char* data, std::size_t size);

    Fd inFd_, outFd_;
    bool owns_ = false;
    bool open_ = true;      // the host is there; false once it left or a read or write failed
    bool released_ = false; // descriptors closed or handed back
    bool discardingLongLine_ = false;
    bool outputFullWarned_ = false;
    std::string inBuf_;
    std::string outBuf_;
};

}  // namespace eng
