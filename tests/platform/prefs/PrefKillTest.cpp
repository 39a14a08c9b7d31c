#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "PrefTestSupport.h"
#include "platform/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using eng::PrefStore;
using prefs_test::PrefsFixture;
using prefs_test::RawDb;

// Child side: a game that changes two keys every frame and reports each committed frame.
[[noreturn]] void runFrames(const std::string& path, int reportFd) {
    auto store = PrefStore::open(path);
    if (!store->persisting()) _exit(3);
    int counter = store->getInt("Counter");
    for (;;) {
        ++counter;
        store->setInt("Counter", counter);
        store->setString("Trail", "frame " + std::to_string(counter));
        const auto before = store->commitCount();
        store->endFrame();
        if (store->commitCount() != before + 1) _exit(4);
        if (write(reportFd, &counter, sizeof counter) != static_cast<ssize_t>(sizeof counter)) _exit(5);
    }
}

// Reads one report; false on end of stream or after timeoutMs without one.
bool readReport(int fd, int& value, int timeoutMs) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        const ssize_t n = read(fd, out + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

class PrefKillTest : public PrefsFixture {};

TEST_F(PrefKillTest, AKilledGameLosesAtMostTheFrameInProgress) {
    const std::string path = file();
    // Rounds end after different amounts of work; the first one creates the file, the last runs
    // past the log's automatic checkpoint.
    const std::vector<int> framesBeforeKill = {1, 7, 60, 400, 2500};
    int stored = 0;

    for (int frames : framesBeforeKill) {
        SCOPED_TRACE("kill after " + std::to_string(frames) + " frames");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            runFrames(path, fds[1]);
        }
        close(fds[1]);

        int value = 0;
        int seen = 0;
        bool reporting = true;
        while (seen < frames && (reporting = readReport(fds[0], value, 10000))) ++seen;
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Reports written before the kill landed are still in the pipe.
        int last = value;
        while (readReport(fds[0], value, 1000)) last = value;
        close(fds[0]);
        ASSERT_TRUE(reporting) << "the child stopped reporting";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child exit status " << status;
        ASSERT_GE(last, stored + frames);

        lines_.clear();
        auto store = PrefStore::open(path);
        EXPECT_TRUE(store->persisting());
        EXPECT_TRUE(linesAt(eng::log::Level::Warn).empty());
        EXPECT_TRUE(linesAt(eng::log::Level::Error).empty());
        EXPECT_TRUE(movedAside().empty());
        stored = store->getInt("Counter");
        // The frame being committed when the kill came may or may not have made it.
        EXPECT_TRUE(stored == last || stored == last + 1) << "stored " << stored << ", last reported " << last;
        // Both keys of a frame are one transaction.
        EXPECT_EQ(store->getString("Trail"), "frame " + std::to_string(stored));
        EXPECT_EQ(RawDb(path).scalar("PRAGMA integrity_check"), "ok");
    }
}

}  // namespace
