#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The player's saved data: text keys, each holding one int, float or text value. Reads come from
// an in-memory copy; changes reach the SQLite file in one transaction at the end of each frame that
// made any, so a killed process loses at most the frame in progress. Main thread only.
//
// Write results: a setter returns true when the change is on its way to disk. It returns false
// when the store is closed or the value is too long (nothing changes), and also while the file
// cannot be written (unusable path, or the last commit failed): the new value is then still kept
// and read back for this session, because refusing it would leave the game inconsistent (coins
// spent but the item not counted); pending changes are retried every few frames and on save().
class PrefStore {
public:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    // Longest key or text value accepted, in bytes; longer writes are refused.
    static constexpr std::size_t kMaxTextBytes = std::size_t{16} << 20;
    // Version of the file layout, kept in the file's user_version.
    static constexpr int kSchemaVersion = 1;
    // Marks a file as ours (the file's application_id), so foreign databases are recognised.
    static constexpr int kApplicationId = 0x506D6250;

    // Opens or creates the store at path ("" or ":memory:" for one that lives in memory only).
    // Never throws: a damaged, truncated or foreign file is moved to "<path>.damaged-<stamp>" and a
    // fresh store starts; a path that cannot be used at all gives a session-only store
    // (persisting() false). Creates missing parent folders.
    // The store holds an exclusive lock ("<path>.lock") while open, so a second process on the same
    // saves cannot overwrite them. When the file cannot be written (the lock is held elsewhere, a
    // read-only folder, a full disk) the saves are still read: the store opens read-only
    // (readOnly() true, persisting() false), changes live for the session only, and
    // notSavingReason() says why.
    static std::unique_ptr<PrefStore> open(const std::string& path);
    // Commits pending changes and closes; clears current() if it points here.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // The store the game reads and writes through; nullptr until set. Not owned.
    static PrefStore* current();
    // Makes store the current one (nullptr clears it). Call from the main thread.
    static void setCurrent(PrefStore* store);

    // Stored int under key, or def when the key is missing or holds another type. O(log n).
    int getInt(std::string_view key, int def = 0) const;
    // Stored float under key, or def when the key is missing or holds another type. O(log n).
    float getFloat(std::string_view key, float def = 0.0f) const;
    // Stored text under key, or def when the key is missing or holds another type. O(log n).
    std::string getString(std::string_view key, const std::string& def = "") const;
    // Whether key holds a value of any type. O(log n).
    bool hasKey(std::string_view key) const;
    // Every key and value, sorted by key (byte order).
    std::vector<Entry> entries() const;

    // Stores value under key (replacing any type); seen by every later read at once. See the
    // class comment for the result. Writing the value a key already holds changes nothing.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);
    // Removes key; later reads give their defaults. No effect on a closed store.
    void deleteKey(std::string_view key);
    // Removes every key. No effect on a closed store.
    void deleteAll();

    // Call once at the end of every frame: commits the frame's changes in one transaction.
    // Costs two flag tests when nothing changed.
    void endFrame();
    // Commits pending changes now (the game's explicit save). True when nothing is left unsaved.
    bool save();
    // Commits and closes the file; afterwards reads still answer but writes are refused.
    void close();

    // True while changes reach disk: open, file usable, last commit succeeded.
    bool persisting() const { return open_ && persisting_; }
    // True when the saves on disk were read but nothing will be written this session.
    bool readOnly() const { return readOnly_; }
    // True when another store (in this or another process) held the saves' lock at open.
    bool lockedElsewhere() const { return lockedElsewhere_; }
    // Whether another store holds the lock of the saves at path right now.
    static bool lockedElsewhere(const std::string& path);
    // Why changes do not reach disk (empty while persisting): for the log and the player.
    const std::string& notSavingReason() const { return notSavingReason_; }
    // Caps the file's size in bytes (0: no cap); a commit that would pass it fails as on a full disk.
    void setFileSizeLimit(std::uint64_t bytes);
    // True while some change has not been committed yet.
    bool hasPendingChanges() const { return clearAll_ || !changedKeys_.empty(); }
    // Transactions committed since open (a frame without changes commits none).
    std::uint64_t commitCount() const { return commits_; }
    // The path given to open().
    const std::string& path() const { return path_; }

private:
    enum class Verdict { Fresh, Ours, Damaged, Foreign, Newer, Unusable };
    struct Inspection {
        Verdict verdict;
        std::string reason;
    };
    using ValueMap = std::map<std::string, Value, std::less<>>;

    explicit PrefStore(std::string path);
    void openFile();
    void openInMemory();
    void openSessionOnly();
    void openReadOnly(const std::string& sqlitePath, const std::string& why);
    bool loadReadOnly(const std::string& uri, int flags);
    bool loadFromCopy(const std::string& sqlitePath);
    bool acquireLock(std::string& why);
    bool commitKeyByKey();
    bool commitBatch(const std::vector<std::string>* only, int& code, std::string& why);
    bool connect(const std::string& target);
    void disconnect();
    Inspection inspect();
    bool prepareFile(bool fresh);
    bool createSchema();
    bool loadValues();
    bool prepareStatements();
    bool moveAside(const std::string& reason);
    bool exec(const char* sql);
    bool commit(int busyTimeoutMs);
    bool bindAndStep(sqlite3_stmt* stmt, const std::string& key, const Value* value);
    bool acceptWrite(std::string_view key, std::size_t textBytes) const;
    void markChanged(std::string_view key);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    ValueMap values_;
    std::set<std::string, std::less<>> changedKeys_;
    bool clearAll_ = false;
    bool open_ = true;
    bool persisting_ = false;
    bool readOnly_ = false;
    bool lockedElsewhere_ = false;
    std::string notSavingReason_;
    int lockFd_ = -1;
    int retryInFrames_ = 0;
    std::uint64_t commits_ = 0;
};

}  // namespace eng
