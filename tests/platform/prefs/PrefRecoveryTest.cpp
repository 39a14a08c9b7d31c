/*
 * Checks what PrefStore::open does with a path it cannot use as its own store. A test first puts
 * something on disk, then opens a store there and compares three views: the store's answers, the
 * files in the test folder and the captured log lines. Damaged or foreign data has to survive byte
 * for byte under another name while an empty, working store takes over the path. Where no file can
 * be created at all, the store has to keep working in memory and leave the disk as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PrefTestSupport.h"
#include "platform/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using eng::PrefStore;
using prefs_test::PrefsFixture;
using prefs_test::RawDb;
using prefs_test::readBytes;
using prefs_test::writeBytes;

class PrefRecoveryTest : public PrefsFixture {
protected:
    // A real store of several pages, closed cleanly so everything is in the main file.
    void writeRealStore(const std::string& path) {
        // 200 values of 200 bytes make at least 40,000 bytes, so the file spans many 4096-byte
        // pages and the truncation cases really remove data.
        auto store = PrefStore::open(path);
        for (int i = 0; i < 200; ++i) store->setString("Key" + std::to_string(i), std::string(200, 'a' + i % 26));
        store.reset();
        // A leftover log would hold rows outside the main file. These fatal assertions return from
        // this helper only, not from the test that called it.
        ASSERT_FALSE(fs::exists(path + "-wal"));
        ASSERT_GT(fs::file_size(path), 8192u);
    }
    void truncateTo(const std::string& path, std::uintmax_t bytes) {
        writeRealStore(path);
        fs::resize_file(path, bytes);
    }
    // Another program's database: two tables with rows, optionally with its changes still in its log.
    static void writeForeign(const std::string& path, bool inWal) {
        RawDb db(path);
        if (inWal) {
            db.exec("PRAGMA journal_mode=WAL");
            // SQLite normally copies the log into the main file and deletes it when the last
            // connection closes. With this switch the tables and rows stay in the -wal file after
            // db is gone.
            sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        db.exec("CREATE TABLE levels(id INTEGER PRIMARY KEY, name TEXT)");
        db.exec("CREATE TABLE scores(level INTEGER, score INTEGER)");
        db.exec("INSERT INTO levels(name) VALUES ('one'), ('two')");
    }
};

TEST_F(PrefRecoveryTest, ADamagedOrForeignFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        bool foreign;  // the moved file must still read as that program's database
    };
    // The cut sizes follow SQLite's layout: its header takes 100 bytes, so 50 ends inside it, and
    // 3 * 4096 + 100 = 12388 ends 100 bytes into the fourth page.
    const std::vector<Case> cases = {
        {"garbage",
         [](const std::string& p) {
             std::string bytes;
             unsigned x = 12345;
             // The fixed seed gives the same bytes on each run. The top byte is used because the
             // low bits of such a generator repeat quickly.
             for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((x = x * 1103515245u + 12345u) >> 24));
             writeBytes(p, bytes);
         },
         false},
        {"short text", [](const std::string& p) { writeBytes(p, "coins=12\nstars=3\n"); }, false},
        {"truncated inside the header", [this](const std::string& p) { truncateTo(p, 50); }, false},
        {"truncated to its first page", [this](const std::string& p) { truncateTo(p, 4096); }, false},
        {"truncated in the middle", [this](const std::string& p) { truncateTo(p, 3 * 4096 + 100); }, false},
        {"foreign database", [](const std::string& p) { writeForeign(p, false); }, true},
        {"foreign database with a write-ahead log", [](const std::string& p) { writeForeign(p, true); }, true},
        {"store of a newer format",
         [this](const std::string& p) {
             writeRealStore(p);
             // Apart from this number the file is a healthy store, so the version alone has to be
             // reason enough to set it aside.
             RawDb(p).exec("PRAGMA user_version=99");
         },
         false},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(std::string(c.name) + ".db");
        c.make(path);
        // Taken before the open, because afterwards the path holds the fresh store.
        const std::string original = readBytes(path);
        const bool hadWal = fs::exists(path + "-wal");
        lines_.clear();

        auto store = PrefStore::open(path);
        EXPECT_TRUE(store->persisting());
        EXPECT_TRUE(store->entries().empty());

        const auto moved = movedAside(fs::path(path).filename().string());
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(readBytes(moved[0]), original);
        const auto warnings = linesAt(eng::log::Level::Warn);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(moved[0].filename().string()), std::string::npos) << warnings[0];
        if (c.foreign) {
            // The log must move along under the matching name, since SQLite finds it by the
            // database's name plus "-wal". This is checked before RawDb opens the file, as closing
            // that connection may remove the log.
            EXPECT_EQ(fs::exists(moved[0].string() + "-wal"), hadWal);
            store.reset();
            RawDb aside(moved[0].string());
            EXPECT_EQ(aside.scalar("SELECT group_concat(name) FROM levels"), "one,two");
            store = PrefStore::open(path);
        }

        // The fresh store is a real one: it keeps what is written and is not moved again.
        store->setInt("Coin", 3);
        store.reset();
        store = PrefStore::open(path);
        EXPECT_EQ(store->getInt("Coin"), 3);
        EXPECT_EQ(store->entries().size(), 1u);
        // A second moved file would mean that the store had rejected what it wrote itself.
        EXPECT_EQ(movedAside(fs::path(path).filename().string()).size(), 1u);
        EXPECT_TRUE(linesAt(eng::log::Level::Error).empty());
    }
}

// The two opens follow each other directly, so the moved names must differ even when hardly any
// time has passed.
TEST_F(PrefRecoveryTest, AFileMovedAsideNeverReplacesAnEarlierOne) {
    const std::string path = file();
    writeBytes(path, std::string(4096, 'x'));
    PrefStore::open(path).reset();
    writeBytes(path, std::string(4096, 'y'));
    PrefStore::open(path).reset();

    const auto moved = movedAside();
    ASSERT_EQ(moved.size(), 2u);
    const std::string a = readBytes(moved[0]);
    const std::string b = readBytes(moved[1]);
    EXPECT_NE(a, b);
    // A directory listing has no fixed order, so the first file may be either of the two.
    EXPECT_TRUE(a == std::string(4096, 'x') || b == std::string(4096, 'x'));
}

TEST_F(PrefRecoveryTest, AnUnusablePathGivesASessionOnlyStore) {
    const std::string blocker = file("blocker");
    writeBytes(blocker, "a file where a folder should be");
    const std::string folder = file("folder");
    fs::create_directory(folder);

    // In the first path a regular file stands where the parent folder should be; the second path
    // is itself a folder.
    for (const std::string& path : {blocker + "/prefs.db", folder}) {
        SCOPED_TRACE(path);
        lines_.clear();
        auto store = PrefStore::open(path);
        EXPECT_FALSE(store->persisting());
        EXPECT_FALSE(linesAt(eng::log::Level::Error).empty());
        // Writes are refused as unsaved but still read back, so the session stays consistent.
        EXPECT_FALSE(store->setInt("Coin", 4));
        EXPECT_EQ(store->getInt("Coin"), 4);
        store->endFrame();
        EXPECT_FALSE(store->save());
        store.reset();
    }
    // What blocks the path is not a damaged store, so it must be neither moved nor changed.
    EXPECT_EQ(readBytes(blocker), "a file where a folder should be");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(movedAside("folder").empty());
}

}  // namespace
