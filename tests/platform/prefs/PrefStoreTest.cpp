/*
 * Exercises a typed key-value store backed by an SQLite file. Setters change what the getters
 * answer at once, while the file changes when endFrame, save, close or the destructor commits the
 * pending changes. The tests look at the result through the same store, through a store reopened
 * on the same path, or through a separate raw connection that sees only committed data. One store
 * at a time may write to a file, so a test has to close or destroy its store before another can
 * save there.
 */
#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "PrefTestSupport.h"

namespace {

namespace fs = std::filesystem;
using eng::PrefStore;
using prefs_test::PrefsFixture;
using prefs_test::RawDb;

class PrefStoreTest : public PrefsFixture {
protected:
    // The old store must go first: its destructor commits pending changes and releases the lock on
    // the saves, and a store opened earlier would be read-only. The caller's pointer is null
    // afterwards, so assign the result back to it.
    std::unique_ptr<PrefStore> reopen(std::unique_ptr<PrefStore>& store) {
        store.reset();
        return PrefStore::open(file());
    }
};

TEST_F(PrefStoreTest, MissingKeysAndOtherTypesReadTheDefault) {
    auto store = PrefStore::open(file());
    EXPECT_FALSE(store->hasKey("Coin"));
    EXPECT_EQ(store->getInt("Coin"), 0);
    EXPECT_EQ(store->getInt("Coin", 7), 7);
    EXPECT_EQ(store->getFloat("Coin"), 0.0f);
    EXPECT_EQ(store->getFloat("Coin", 2.5f), 2.5f);
    EXPECT_EQ(store->getString("Coin"), "");
    EXPECT_EQ(store->getString("Coin", "none"), "none");

    store->setInt("Coin", 12);
    store->setFloat("Volume", 0.75f);
    store->setString("Name", "34");
    EXPECT_TRUE(store->hasKey("Coin"));
    EXPECT_EQ(store->getInt("Coin", 7), 12);
    // No conversions between types: a text holding digits is not an int.
    EXPECT_EQ(store->getFloat("Coin", -1.0f), -1.0f);
    EXPECT_EQ(store->getString("Coin", "d"), "d");
    // The default of -1 tells a refused read from a truncating one, which would turn 0.75 into 0.
    EXPECT_EQ(store->getInt("Volume", -1), -1);
    EXPECT_EQ(store->getString("Volume", "d"), "d");
    EXPECT_EQ(store->getInt("Name", -1), -1);
    EXPECT_EQ(store->getFloat("Name", -1.0f), -1.0f);
    // Keys are case-sensitive.
    EXPECT_FALSE(store->hasKey("coin"));
}

TEST_F(PrefStoreTest, OverwritingWithAnotherTypeReplacesTheValueOnDiskToo) {
    auto store = PrefStore::open(file());
    store->setInt("Slot", 5);
    store->endFrame();
    store->setString("Slot", "five");
    EXPECT_EQ(store->getInt("Slot", -1), -1);
    EXPECT_EQ(store->getString("Slot"), "five");
    store->endFrame();
    // These three writes are still pending when the store is destroyed, so reopening also covers
    // the commit on destruction. "Other" changes type within a single frame, and the last write
    // wins.
    store->setFloat("Slot", 5.5f);
    store->setInt("Other", 1);
    store->setString("Other", "one");

    store = reopen(store);
    EXPECT_EQ(store->getInt("Slot", -1), -1);
    EXPECT_EQ(store->getString("Slot", "d"), "d");
    EXPECT_EQ(store->getFloat("Slot"), 5.5f);
    EXPECT_EQ(store->getString("Other"), "one");
    // A key has one entry whatever types it has held, so five writes leave two entries.
    EXPECT_EQ(store->entries().size(), 2u);
}

TEST_F(PrefStoreTest, NumbersSurviveReopenBitForBit) {
    const std::vector<int> ints = {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    // Values that a detour through decimal text or a plain comparison could spoil: 0.1 has no
    // exact binary form, negative zero equals zero, and SQLite turns a bound NaN into NULL.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    auto store = PrefStore::open(file());
    for (std::size_t i = 0; i < ints.size(); ++i) store->setInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) store->setFloat("f" + std::to_string(i), floats[i]);

    store = reopen(store);
    // The default of 42 is not among the stored numbers, so a lost key cannot pass for a stored 0.
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->getInt("i" + std::to_string(i), 42), ints[i]) << i;
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const std::string key = "f" + std::to_string(i);
        ASSERT_TRUE(store->hasKey(key)) << key;
        const float got = store->getFloat(key, 42.0f);
        // A NaN is unequal even to itself, so it only has to remain a NaN. The others are compared
        // by bits, because -0.0f == 0.0f would hide a lost sign.
        if (std::isnan(floats[i]))
            EXPECT_TRUE(std::isnan(got)) << key;
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(floats[i])) << key;
    }
}

TEST_F(PrefStoreTest, DeletesPersist) {
    auto store = PrefStore::open(file());
    for (const char* key : {"A", "B", "C"}) store->setInt(key, 1);
    store->endFrame();
    // B is already in the file by now, so the delete has to remove a stored row and not just drop
    // a pending write.
    store->deleteKey("B");
    EXPECT_FALSE(store->hasKey("B"));
    EXPECT_EQ(store->getInt("B", 9), 9);
    store->endFrame();

    store = reopen(store);
    EXPECT_TRUE(store->hasKey("A"));
    EXPECT_FALSE(store->hasKey("B"));
    EXPECT_TRUE(store->hasKey("C"));

    // A key written after deleteAll in the same frame is the only one left.
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("A"));
    store->setString("After", "x");
    store->endFrame();
    store = reopen(store);
    ASSERT_EQ(store->entries().size(), 1u);
    EXPECT_EQ(store->getString("After"), "x");

    // No endFrame follows: the destructor inside reopen has to commit the clearing.
    store->deleteAll();
    store = reopen(store);
    EXPECT_TRUE(store->entries().empty());
}

TEST_F(PrefStoreTest, OnlyFramesWithChangesCommitAndTheyReachTheFileAtFrameEnd) {
    auto store = PrefStore::open(file());
    ASSERT_TRUE(store->persisting());
    // A second connection on the same file. It cannot see the store's pending changes, which makes
    // it the witness for when a commit really happens.
    RawDb outside(file());
    EXPECT_EQ(outside.scalar("PRAGMA journal_mode"), "wal");
    // The key is passed as a bound parameter, and the value comes back as text whatever its stored
    // type, hence the comparison with "4" below.
    auto onDisk = [&](const std::string& key) {
        return outside.scalar("SELECT value FROM prefs WHERE key = ?1", &key);
    };

    store->endFrame();
    EXPECT_EQ(store->commitCount(), 0u);

    EXPECT_TRUE(store->setInt("Coin", 3));
    // Both writes to the key and the one to "Name" go into a single commit, and only the last
    // value of "Coin" reaches the file.
    store->setInt("Coin", 4);
    store->setString("Name", "hero");
    EXPECT_TRUE(store->hasPendingChanges());
    EXPECT_EQ(onDisk("Coin"), "");
    store->endFrame();
    EXPECT_EQ(store->commitCount(), 1u);
    EXPECT_FALSE(store->hasPendingChanges());
    EXPECT_EQ(onDisk("Coin"), "4");
    EXPECT_EQ(onDisk("Name"), "hero");

    // Frames that change nothing, or write what is already stored, or delete a missing key.
    store->endFrame();
    store->setInt("Coin", 4);
    store->setString("Name", "hero");
    store->deleteKey("Missing");
    // Setters compare with the current value, so writing the same thing again leaves nothing
    // pending and costs no commit.
    EXPECT_FALSE(store->hasPendingChanges());
    store->endFrame();
    EXPECT_EQ(store->commitCount(), 1u);

    store->setInt("Coin", 5);
    // save commits without waiting for the frame to end. The endFrame after it finds nothing left
    // to write, so the count stays at 2.
    EXPECT_TRUE(store->save());
    EXPECT_EQ(store->commitCount(), 2u);
    EXPECT_EQ(onDisk("Coin"), "5");
    store->endFrame();
    EXPECT_EQ(store->commitCount(), 2u);
}

TEST_F(PrefStoreTest, ClosingCommitsAndAClosedStoreStillAnswersButRefusesWrites) {
    auto store = PrefStore::open(file());
    store->setInt("Coin", 8);
    store->close();
    EXPECT_EQ(store->commitCount(), 1u);
    EXPECT_EQ(store->getInt("Coin"), 8);
    // A closed store drops the write altogether. A store that merely cannot save also returns
    // false, but keeps the new value for the session.
    EXPECT_FALSE(store->setInt("Coin", 9));
    EXPECT_EQ(store->getInt("Coin"), 8);
    store->deleteAll();
    EXPECT_TRUE(store->hasKey("Coin"));

    store->setInt("Unsaved", 1);
    // The new store is opened before the assignment destroys the old one. It can still write
    // because close has already released the lock.
    store = PrefStore::open(file());
    EXPECT_EQ(store->getInt("Coin"), 8);
    EXPECT_FALSE(store->hasKey("Unsaved"));

    // The destructor commits what the last frame left pending.
    store->setInt("Coin", 10);
    store = reopen(store);
    EXPECT_EQ(store->getInt("Coin"), 10);
}

TEST_F(PrefStoreTest, TextsAndKeysSurviveReopenByteForByte) {
    std::string everyByte;
    // Covers 1 to 255 and leaves out the zero byte. The sequence is not valid UTF-8, so text must
    // be stored without being checked or converted.
    for (int b = 1; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
    std::string longText;
    while (longText.size() < (std::size_t{3} << 20)) longText += "星 line " + std::to_string(longText.size()) + "\n";

    // Quotes and SQL fragments appear in keys as well as values, since both must reach the
    // database as data and not as part of a statement.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Quotes", "It's \"quoted\" and 'single' and `back`"},
        {"Injection", "'); DROP TABLE prefs; --"},
        {"EveryByte", everyByte},
        {"Lines", "one\ntwo\r\nthree\ttab\n\n"},
        {"Empty", ""},
        {"Long", longText},
        {"Chinese", "第一关：金币和星星"},
        {"Emoji", "🍄⭐🎮 and 👩‍👩‍👧 joined"},
        {"O'Brien \"key\"", "value under a quoted key"},
        {"'; DELETE FROM prefs; --", "value under a hostile key"},
        {"关卡\n🍄", "multi-line non-ASCII key"},
    };
    auto store = PrefStore::open(file());
    for (const auto& [key, text] : cases) EXPECT_TRUE(store->setString(key, text)) << key;
    store->endFrame();

    store = reopen(store);
    // Catches keys that were merged, cut short or dropped, which the lookups by key might not
    // explain.
    EXPECT_EQ(store->entries().size(), cases.size());
    for (const auto& [key, text] : cases) {
        ASSERT_TRUE(store->hasKey(key)) << key;
        const std::string got = store->getString(key, "missing");
        // The sizes are compared separately so that a failure prints two numbers. The contents go
        // through EXPECT_TRUE, which keeps megabytes of text out of the test output.
        EXPECT_EQ(got.size(), text.size()) << key;
        EXPECT_TRUE(got == text) << key;
    }
}

TEST_F(PrefStoreTest, TooLongWritesAreRefusedAndChangeNothing) {
    auto store = PrefStore::open(file());
    store->setString("Note", "kept");
    store->endFrame();
    // One byte over the limit. The limit covers keys as well as texts and is inclusive: exactly
    // kMaxTextBytes is accepted at the end.
    const std::string tooLong(PrefStore::kMaxTextBytes + 1, 'x');
    EXPECT_FALSE(store->setString("Note", tooLong));
    EXPECT_FALSE(store->setInt(tooLong, 1));
    EXPECT_EQ(store->getString("Note"), "kept");
    EXPECT_FALSE(store->hasKey(tooLong));
    EXPECT_FALSE(store->hasPendingChanges());
    EXPECT_TRUE(store->setString("Note", std::string(PrefStore::kMaxTextBytes, 'y')));
}

// Another process holding the write lock must not stall or break the game: the frame's changes stay
// readable, the failure is logged once, and they reach the file once the lock is gone.
TEST_F(PrefStoreTest, ACommitBlockedByAnotherWriterIsKeptAndRetried) {
    auto store = PrefStore::open(file());
    store->setInt("Coin", 1);
    store->endFrame();
    RawDb outside(file());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without needing a write of its own.
    outside.exec("BEGIN IMMEDIATE");

    EXPECT_TRUE(store->setInt("Coin", 2));
    store->endFrame();
    EXPECT_FALSE(store->persisting());
    EXPECT_EQ(store->commitCount(), 1u);
    // False here means "not being saved", not "ignored": the next line reads the new value back.
    EXPECT_FALSE(store->setInt("Coin", 3));
    EXPECT_EQ(store->getInt("Coin"), 3);
    for (int frame = 0; frame < 5; ++frame) store->endFrame();
    EXPECT_EQ(linesAt(eng::log::Level::Warn).size(), 1u);

    outside.exec("ROLLBACK");
    int frames = 0;
    // A retry may not come on the very next frame, so the loop allows up to 120 and then gives up
    // instead of hanging.
    while (store->hasPendingChanges() && frames < 120) {
        store->endFrame();
        ++frames;
    }
    EXPECT_FALSE(store->hasPendingChanges()) << "still pending after " << frames << " frames";
    EXPECT_TRUE(store->persisting());
    // The writes of 2 and 3 reach the file in one commit, and failed attempts are not counted, so
    // the total goes from 1 to 2.
    EXPECT_EQ(store->commitCount(), 2u);
    EXPECT_EQ(outside.scalar("SELECT value FROM prefs WHERE key = 'Coin'"), "3");
    EXPECT_EQ(linesAt(eng::log::Level::Info).size(), 1u);
}

TEST_F(PrefStoreTest, InMemoryStoreBehavesLikeAFileOne) {
    auto store = PrefStore::open(":memory:");
    EXPECT_TRUE(store->persisting());
    EXPECT_TRUE(store->setInt("Coin", 1));
    store->endFrame();
    EXPECT_EQ(store->commitCount(), 1u);
    EXPECT_EQ(store->getInt("Coin"), 1);
    // ":memory:" is SQLite's name for a database without a file, so it must not be treated as a
    // path and leave a file of that name behind.
    EXPECT_FALSE(fs::exists(":memory:"));
}

TEST_F(PrefStoreTest, CurrentIsClearedWhenThatStoreGoes) {
    auto store = PrefStore::open(":memory:");
    // The store stays owned by the unique_ptr; setCurrent records a plain pointer. Destroying the
    // store has to clear that pointer, or current() would hand out a dangling one.
    PrefStore::setCurrent(store.get());
    EXPECT_EQ(PrefStore::current(), store.get());
    store.reset();
    EXPECT_EQ(PrefStore::current(), nullptr);
}

}  // namespace

namespace {

// Two copies of the game on one folder: the second one used to overwrite the first's progress.
TEST_F(PrefStoreTest, ASecondStoreOnTheSameSavesReadsThemButNeverWrites) {
    auto first = PrefStore::open(file());
    first->setInt("Coin", 5);
    first->endFrame();

    // The first store is still open and holds the lock, which is what makes this one read-only.
    auto second = PrefStore::open(file());
    EXPECT_TRUE(second->readOnly());
    EXPECT_FALSE(second->persisting());
    EXPECT_EQ(second->notSavingReason(), "another copy of the game is using these saves");
    EXPECT_EQ(second->getInt("Coin"), 5) << "the saves are read, not shown empty";
    EXPECT_FALSE(second->setInt("Coin", 0));
    EXPECT_EQ(second->getInt("Coin"), 0) << "the session still sees its own change";
    // Neither endFrame nor save, nor the destructor below, may carry the 0 into the file. The
    // third store would show it if one did.
    second->endFrame();
    EXPECT_FALSE(second->save());
    second.reset();

    first->setInt("Coin", 6);
    first->endFrame();
    EXPECT_TRUE(first->persisting());
    first.reset();
    auto third = PrefStore::open(file());
    EXPECT_TRUE(third->persisting()) << "the lock goes with the store that held it";
    EXPECT_FALSE(third->readOnly());
    EXPECT_EQ(third->getInt("Coin"), 6);
}

// A value too big for the disk rode in the same transaction as every later change and blocked them
// all for the session.
TEST_F(PrefStoreTest, AValueTooBigForTheDiskDoesNotHoldBackTheOthers) {
    auto store = PrefStore::open(file());
    store->setInt("Coin", 1);
    store->endFrame();
    // Set after the first commit, so the file and its table already exist. The limit is 256 KiB
    // and the value below is 1 MiB, so it cannot fit.
    store->setFileSizeLimit(256 * 1024);
    store->setString("Huge", std::string(1 << 20, 'x'));
    store->setInt("Coin", 2);
    store->setInt("Bullet", 3);
    store->endFrame();
    EXPECT_FALSE(store->persisting());
    EXPECT_TRUE(store->hasPendingChanges()) << "the huge value waits for room";
    // Changed while the huge value is still stuck, to show that later writes get through as well
    // as those made in the same frame.
    store->setInt("Coin", 4);
    for (int i = 0; i < 40; ++i) store->endFrame();  // past the retry pause
    EXPECT_EQ(store->getString("Huge").size(), 1u << 20) << "kept for the session";
    store.reset();

    auto reopened = PrefStore::open(file());
    // Both small values were set after the huge one and still reached the file. The huge one lived
    // only in memory and is gone with its store.
    EXPECT_EQ(reopened->getInt("Coin"), 4);
    EXPECT_EQ(reopened->getInt("Bullet"), 3);
    EXPECT_FALSE(reopened->hasKey("Huge"));
}

}  // namespace
