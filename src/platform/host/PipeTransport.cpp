/*
 * Exchanges newline-terminated text with a host process over non-blocking descriptors. The factory
 * functions all end in fromFds, which checks the descriptors and builds the object. Outgoing texts
 * gather in outBuf_ and flush writes as much as the host takes; incoming bytes gather in inBuf_,
 * where takeLines cuts them into lines that deliverLine and parseLine turn into messages. Shutdown
 * has two stages: hostGone clears open_ and stops output, while release sets released_ and gives
 * up the descriptors, so input can still be drained in between.
 */
#include "platform/host/PipeTransport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <charconv>
#include <cstring>
#include <ctime>

#include "platform/core/Log.h"

namespace eng {
namespace {

constexpr std::size_t kReadChunkBytes = 4096;
// Enough of a dropped line to recognise it in the log without flooding it.
constexpr std::size_t kLoggedLineBytes = 80;

// Returning nullptr_t lets callers with a unique_ptr result report and leave in one statement. A
// null error pointer is accepted and the text is then lost.
std::nullptr_t fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return nullptr;
}

std::string errnoText(int err) { return std::strerror(err); }

std::string excerpt(std::string_view line) {
    if (line.size() <= kLoggedLineBytes) return std::string(line);
    return std::string(line.substr(0, kLoggedLineBytes)) + "...";
}

// Matches 0x80 to 0xBF, the bytes whose top two bits are 10.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Rejects overlong forms, surrogates and code points past U+10FFFF, so scene code only ever sees
// text the renderer and the preference store can take.
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length;
        std::uint32_t code;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before any byte past it is read.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if (!isContinuation(cc)) return false;
            code = (code << 6) | (cc & 0x3F);
        }
        // Indexed by sequence length. C3 A9 decodes to 0xE9, which is at least 0x80 and passes; C0
        // 80 decodes to 0, which would have fitted in one byte, and is refused.
        static constexpr std::uint32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallestOfLength[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

bool parseFd(std::string_view text, int* fd) {
    if (text.empty()) return false;
    int value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "3x" stops early, "-1" is negative and an overflowing
    // value sets ec, so each is refused and *fd stays unchanged.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return false;
    *fd = value;
    return true;
}

// A write to a pipe whose reader is gone raises SIGPIPE, which would end the game. Block it for the
// write and swallow the one this write caused, leaving any SIGPIPE already pending for someone else.
long writeWithoutSigpipe(int fd, const char* data, std::size_t size) {
    sigset_t pipeOnly, previousMask;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &previousMask);
    sigset_t pending;
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;

    const ssize_t written = ::write(fd, data, size);
    // Saved at once because the signal calls below may overwrite errno, which flush reads to tell
    // a full pipe from a lost host.
    const int err = errno;
    if (written < 0 && err == EPIPE && !alreadyPending) {
        const timespec noWait{0, 0};
        while (sigtimedwait(&pipeOnly, nullptr, &noWait) < 0 && errno == EINTR) {
        }
    }
    // Has to come after the pending signal was consumed, since unblocking with it still pending
    // would deliver it.
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    errno = err;
    return written;
}

}  // namespace

// "3" uses descriptor 3 both ways, and "3,4" reads from 3 and writes to 4. In "3,4,5" the second
// part is "4,5", which parseFd refuses.
std::unique_ptr<PipeTransport> PipeTransport::fromArgs(const std::string& args, std::string* error) {
    static constexpr std::string_view kUnixPrefix = "unix:";
    if (std::string_view(args).starts_with(kUnixPrefix)) return connectUnix(args.substr(kUnixPrefix.size()), error);

    const std::string usage = "pipe transport wants FD, INFD,OUTFD or unix:PATH, got '" + args + "'";
    const auto comma = args.find(',');
    int inFd = -1, outFd = -1;
    if (comma == std::string::npos) {
        if (!parseFd(args, &inFd)) return fail(error, usage);
        outFd = inFd;
    } else {
        const std::string_view all(args);
        if (!parseFd(all.substr(0, comma), &inFd) || !parseFd(all.substr(comma + 1), &outFd)) {
            return fail(error, usage);
        }
    }
    return fromFds(inFd, outFd, true, error);
}

// On failure the descriptors stay open even with takeOwnership set, so closing them is still up to
// the caller, as connectUnix does.
std::unique_ptr<PipeTransport> PipeTransport::fromFds(int inFd, int outFd, bool takeOwnership, std::string* error) {
    auto prepare = [&](int fd, bool read, bool write, Fd* out) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0) {
            fail(error, "descriptor " + std::to_string(fd) + " is not open");
            return false;
        }
        const int mode = flags & O_ACCMODE;
        // When one descriptor serves both directions, only read-write access passes both tests.
        if ((read && mode == O_WRONLY) || (write && mode == O_RDONLY)) {
            fail(error, "descriptor " + std::to_string(fd) + " is not open for " +
                            (read && write ? "reading and writing" : read ? "reading" : "writing"));
            return false;
        }
        struct stat info {};
        out->fd = fd;
        // If fstat fails the descriptor is treated as a non-socket and goes through plain read and
        // write.
        out->isSocket = ::fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
        out->originalFlags = flags;
        return true;
    };

    // Both descriptors are checked and their flags recorded before either is changed. A failure on
    // the second thus leaves the first untouched, and two numbers sharing one open file both
    // remember the true original flags.
    Fd in, out;
    if (inFd == outFd) {
        if (!prepare(inFd, true, true, &in)) return nullptr;
        out = in;
    } else if (!prepare(inFd, true, false, &in) || !prepare(outFd, false, true, &out)) {
        return nullptr;
    }

    // Sockets get per-call MSG_DONTWAIT instead, which leaves a descriptor shared with the host untouched.
    for (const Fd* f : {&in, &out}) {
        if (!f->isSocket && !(f->originalFlags & O_NONBLOCK)) ::fcntl(f->fd, F_SETFL, f->originalFlags | O_NONBLOCK);
        // A child the game starts (a browser for a store page) must not keep the host link open.
        if (takeOwnership && f->fd > STDERR_FILENO) ::fcntl(f->fd, F_SETFD, ::fcntl(f->fd, F_GETFD) | FD_CLOEXEC);
    }
    return std::unique_ptr<PipeTransport>(new PipeTransport(in, out, takeOwnership));
}

std::unique_ptr<PipeTransport> PipeTransport::connectUnix(const std::string& path, std::string* error) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty()) return fail(error, "pipe transport: empty UNIX socket path");
    // The limit leaves room for a terminating zero byte, which the zero-initialised address
    // already supplies.
    if (path.size() >= sizeof(address.sun_path)) {
        return fail(error, "UNIX socket path is " + std::to_string(path.size()) + " bytes, at most " +
                               std::to_string(sizeof(address.sun_path) - 1) + " fit: " + path);
    }
    // A leading '@' names a socket in the abstract namespace, which needs no file on disk.
    std::memcpy(address.sun_path, path.data(), path.size());
    socklen_t length = sizeof(address);
    if (path[0] == '@') {
        address.sun_path[0] = '\0';
        // An abstract name is delimited by the address length, not by a zero byte, so the full
        // structure size would add trailing zeros to the name. "@host" counts 5 bytes: the leading
        // zero and "host".
        length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    }

    // Non-blocking so a host that stopped accepting refuses at once instead of hanging start-up.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return fail(error, "cannot make a UNIX socket: " + errnoText(errno));
    int result;
    do {
        result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length);
    } while (result < 0 && errno == EINTR);
    if (result < 0) {
        // Kept before close, which may change errno.
        const int err = errno;
        ::close(fd);
        return fail(error, "cannot connect to host socket " + path + ": " + errnoText(err));
    }
    auto transport = fromFds(fd, fd, true, error);
    if (!transport) ::close(fd);
    return transport;
}

// "Obj\tRun\ta\tb" gives object "Obj", method "Run" and argument "a\tb". "Obj\tRun" is accepted
// without an argument, while "\tRun" has an empty object and is refused.
std::optional<HostMessage> PipeTransport::parseLine(std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || !isValidUtf8(line)) return std::nullopt;
    const auto firstTab = line.find('\t');
    if (firstTab == std::string_view::npos) return HostMessage::reward(std::string(line));

    HostMessage message;
    message.object = line.substr(0, firstTab);
    const std::string_view rest = line.substr(firstTab + 1);
    const auto secondTab = rest.find('\t');
    // Without a second tab the position is npos, and substr then takes all of the rest as the
    // method.
    message.method = rest.substr(0, secondTab);
    // Everything after the second tab is the argument, tabs included.
    if (secondTab != std::string_view::npos) message.arg = rest.substr(secondTab + 1);
    if (message.object.empty() || message.method.empty()) return std::nullopt;
    return message;
}

PipeTransport::PipeTransport(Fd in, Fd out, bool owns) : inFd_(in), outFd_(out), owns_(owns) {}

PipeTransport::~PipeTransport() { release(); }

void PipeTransport::send(const std::string& text) {
    if (!open_) {
        log::debug("host gone, dropped: ", text);
        return;
    }
    // A line break inside the text would reach the host as two separate lines.
    if (text.find_first_of("\r\n") != std::string::npos) {
        log::warn("host text with a line break refused: ", excerpt(text));
        return;
    }
    // The extra byte is the '\n'. With 65000 bytes queued, a 600-byte text needs 65601 of the
    // 65536 allowed, so flush first tries to make room. A text is queued whole or not at all,
    // which keeps the line framing intact.
    if (outBuf_.size() + text.size() + 1 > kMaxQueuedOutputBytes) {
        flush();
        if (!open_) return;
        if (outBuf_.size() + text.size() + 1 > kMaxQueuedOutputBytes) {
            if (!outputFullWarned_) log::warn("host is not reading; dropping texts until it catches up");
            outputFullWarned_ = true;
            log::debug("host backlog full, dropped: ", text);
            return;
        }
    }
    outBuf_ += text;
    outBuf_ += '\n';
    flush();
}

// Input is read before output is flushed. If an earlier write failed, open_ is already false but
// the input is still open, so this call drains it once and then releases; later calls return
// nothing.
std::vector<HostMessage> PipeTransport::poll() {
    std::vector<HostMessage> messages;
    if (released_) return messages;
    readAvailable(messages);
    if (open_) {
        flush();
    } else {
        // A failed write left the input open so lines the host sent before leaving arrive; now they have.
        release();
    }
    return messages;
}

// May turn false while poll still has the host's last lines to return.
bool PipeTransport::connected() const { return open_; }

std::string PipeTransport::name() const { return "pipe"; }

// Writes until the queue is empty, the host takes no more or the link fails. If 60 of 100 queued
// bytes go out before EAGAIN, the last 40 stay for the next send or poll.
void PipeTransport::flush() {
    std::size_t done = 0;
    while (open_ && done < outBuf_.size()) {
        const long n = writeSome(outBuf_.data() + done, outBuf_.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            // A write of zero bytes also ends the link, as retrying it could loop forever.
            hostGone(n < 0 ? "write failed: " + errnoText(errno) : "write made no progress");
        }
    }
    if (!open_) {
        outBuf_.clear();
        return;
    }
    outBuf_.erase(0, done);
    // The backlog warning is armed again only once the queue has drained completely, so a host
    // hovering near the limit doesn't fill the log.
    if (outBuf_.empty()) outputFullWarned_ = false;
}

void PipeTransport::readAvailable(std::vector<HostMessage>& messages) {
    char chunk[kReadChunkBytes];
    std::size_t total = 0;
    // Checked between reads, so short reads can carry the total past the limit by less than one
    // chunk. Whatever remains waits in the descriptor for a later poll.
    while (total < kMaxReadBytesPerPoll) {
        const long n = readSome(chunk, sizeof(chunk));
        if (n > 0) {
            inBuf_.append(chunk, static_cast<std::size_t>(n));
            total += static_cast<std::size_t>(n);
            takeLines(messages);
        } else if (n == 0) {
            // A host that ends with an unterminated line still meant it as a line.
            if (!discardingLongLine_ && !inBuf_.empty()) deliverLine(inBuf_, messages);
            inBuf_.clear();
            // Must precede release, which clears open_ itself and would make hostGone return
            // without logging.
            hostGone("host closed the connection");
            release();
            return;
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return;
        } else {
            // Unlike an orderly close, a read error discards an unfinished line, because release
            // clears inBuf_.
            hostGone("read failed: " + errnoText(errno));
            release();
            return;
        }
    }
}

// Delivers each complete line and keeps the remainder: "a\nb\nc" yields "a" and "b" and leaves
// "c". The line views point into inBuf_, so it is erased only after the loop.
void PipeTransport::takeLines(std::vector<HostMessage>& messages) {
    std::size_t start = 0;
    for (auto end = inBuf_.find('\n'); end != std::string::npos; end = inBuf_.find('\n', start)) {
        const std::string_view line(inBuf_.data() + start, end - start);
        // The tail of a line already dropped for length is not a line of its own.
        if (discardingLongLine_) {
            discardingLongLine_ = false;
        } else {
            deliverLine(line, messages);
        }
        start = end + 1;
    }
    inBuf_.erase(0, start);
    // Bounds the memory an endless line can take. A 30000-byte line read in 4096-byte chunks
    // passes 16384 on the fifth, is cleared there, and the flag makes the loop skip its tail up to
    // the next '\n'.
    if (inBuf_.size() > kMaxLineBytes) {
        if (!discardingLongLine_) {
            log::warn("host line longer than ", kMaxLineBytes, " bytes dropped: ", excerpt(inBuf_));
        }
        discardingLongLine_ = true;
        inBuf_.clear();
    }
}

void PipeTransport::deliverLine(std::string_view line, std::vector<HostMessage>& messages) {
    // Catches a long line whose '\n' came in the same read that took it past the limit, which
    // takeLines therefore never saw as an oversized remainder.
    if (line.size() > kMaxLineBytes) {
        log::warn("host line longer than ", kMaxLineBytes, " bytes dropped: ", excerpt(line));
        return;
    }
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Blank lines leave here quietly; parseLine would return nullopt for them and they would be
    // logged as malformed.
    if (line.empty()) return;
    if (auto message = parseLine(line)) {
        messages.push_back(std::move(*message));
    } else {
        log::warn("malformed host line dropped (want OBJECT<TAB>METHOD<TAB>ARG or a reward key in UTF-8): ",
                  excerpt(line));
    }
}

// Only marks the link as lost and closes nothing, so input can still be read. The open_ test keeps
// the warning to one per transport.
void PipeTransport::hostGone(const std::string& why) {
    if (!open_) return;
    open_ = false;
    log::warn("host link closed (", why, "); texts for the host are dropped from now on");
}

// Reached from poll, readAvailable and the destructor; released_ makes repeated calls harmless.
void PipeTransport::release() {
    if (released_) return;
    released_ = true;
    open_ = false;
    closeOrRestore(inFd_);
    // A shared descriptor is handled once, since a second close could hit an unrelated file that
    // had been given the same number.
    if (outFd_.fd != inFd_.fd) closeOrRestore(outFd_);
    inBuf_.clear();
    outBuf_.clear();
}

void PipeTransport::closeOrRestore(const Fd& f) {
    if (f.fd < 0) return;
    if (owns_ && f.fd > STDERR_FILENO) {
        ::close(f.fd);
    } else if (!f.isSocket && !(f.originalFlags & O_NONBLOCK)) {
        // The descriptor outlives us (a standard stream or the caller's), so it gets its blocking mode back.
        ::fcntl(f.fd, F_SETFL, f.originalFlags);
    }
}

long PipeTransport::readSome(char* buffer, std::size_t size) {
    if (inFd_.isSocket) return ::recv(inFd_.fd, buffer, size, MSG_DONTWAIT);
    return ::read(inFd_.fd, buffer, size);
}

long PipeTransport::writeSome(const char* data, std::size_t size) {
    // MSG_NOSIGNAL turns a lost peer into a plain EPIPE, so sockets need none of the signal
    // masking that pipes do.
    if (outFd_.isSocket) return ::send(outFd_.fd, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
    return writeWithoutSigpipe(outFd_.fd, data, size);
}

}  // namespace eng
