#include "platform/prefs/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Opening may have to wait for another process finishing a commit or recovering the journal.
constexpr int kOpenBusyTimeoutMs = 2000;
// A frame must not stall on a lock held elsewhere; the commit is simply retried later.
constexpr int kFrameBusyTimeoutMs = 50;
// An explicit save or the save on quit may wait longer: nothing else is waiting for it.
constexpr int kSaveBusyTimeoutMs = 2000;
// After a failed commit, frames skipped before the next try, so a stuck lock or full disk does not
// cost every frame a wait and a log line.
constexpr int kRetryAfterFailureFrames = 30;

enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindText = 2 };

PrefStore* g_current = nullptr;

bool isDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool pathExists(const std::string& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Float equality by bits: writing NaN over NaN is no change, 0.0 over -0.0 is one.
bool sameValue(const PrefStore::Value& stored, float value) {
    const float* f = std::get_if<float>(&stored);
    return f && std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(value);
}
bool sameValue(const PrefStore::Value& stored, int value) {
    const int* i = std::get_if<int>(&stored);
    return i && *i == value;
}
bool sameValue(const PrefStore::Value& stored, std::string_view value) {
    const std::string* s = std::get_if<std::string>(&stored);
    return s && *s == value;
}

// Returns whether the map changed.
template <typename Map, typename T>
bool assignValue(Map& values, std::string_view key, T value) {
    auto it = values.find(key);
    if (it != values.end()) {
        if (sameValue(it->second, value)) return false;
        if constexpr (std::is_same_v<T, std::string_view>)
            it->second = std::string(value);
        else
            it->second = value;
        return true;
    }
    if constexpr (std::is_same_v<T, std::string_view>)
        values.emplace(std::string(key), std::string(value));
    else
        values.emplace(std::string(key), value);
    return true;
}

std::string columnBytes(sqlite3_stmt* stmt, int column) {
    // Text is fetched before its length, as SQLite requires; embedded NULs survive this way.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    const int bytes = sqlite3_column_bytes(stmt, column);
    if (!text || bytes <= 0) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

// A file path as an SQLite URI ("file:" and the path with every byte that could read as URI syntax
// percent-encoded), so a read-only open can pass its options.
std::string fileUri(const std::string& path, const char* query) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + query;
}

bool isFullCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_TOOBIG;
}

}  // namespace

PrefStore::PrefStore(std::string path) : path_(std::move(path)) {}

std::unique_ptr<PrefStore> PrefStore::open(const std::string& path) {
    std::unique_ptr<PrefStore> store(new PrefStore(path));
    if (path.empty() || path == ":memory:")
        store->openInMemory();
    else
        store->openFile();
    return store;
}

PrefStore::~PrefStore() {
    close();
    if (g_current == this) g_current = nullptr;
}

PrefStore* PrefStore::current() { return g_current; }
void PrefStore::setCurrent(PrefStore* store) { g_current = store; }

void PrefStore::openInMemory() {
    // An in-memory database rather than none keeps commits real (same statements, same counters).
    if (connect(":memory:") && createSchema() && prepareStatements()) {
        persisting_ = true;
        return;
    }
    log::error("prefs: cannot create an in-memory store; changes will not be recorded");
    openSessionOnly();
}

void PrefStore::openSessionOnly() {
    // Values live only in the map; with no database changes are not even recorded.
    disconnect();
    persisting_ = false;
}

void PrefStore::openFile() {
    const fs::path target = fs::path(path_);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) {
        log::error("prefs: cannot create folder ", target.parent_path().string(), " (", ec.message(),
                   "); progress will not be saved this session");
        openSessionOnly();
        return;
    }
    // SQLite may read a relative name beginning "file:" as a URI; an absolute one never is.
    const std::string absolute = fs::absolute(target, ec).string();
    const std::string& sqlitePath = ec ? path_ : absolute;

    // Two copies of the game on one store would each overwrite the other's progress.
    std::string lockWhy;
    if (!acquireLock(lockWhy)) {
        openReadOnly(sqlitePath, lockWhy);
        return;
    }

    // A second pass follows a move aside; if that fresh file is still refused, give up on the path.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!connect(sqlitePath)) {
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            openReadOnly(sqlitePath, why);
            return;
        }
        // SQLite falls back to reading a file it may not write; such a store cannot keep progress.
        if (sqlite3_db_readonly(db_, "main") == 1) {
            openReadOnly(sqlitePath, "the file or its folder is read-only");
            return;
        }
        const Inspection found = inspect();
        switch (found.verdict) {
            case Verdict::Fresh:
            case Verdict::Ours:
                if (prepareFile(found.verdict == Verdict::Fresh)) {
                    persisting_ = true;
                    log::debug("prefs: opened ", path_, " with ", values_.size(), " keys");
                } else {
                    openReadOnly(sqlitePath, sqlite3_errmsg(db_));
                }
                return;
            case Verdict::Damaged:
            case Verdict::Foreign:
            case Verdict::Newer:
                disconnect();
                if (attempt == 0) {
                    if (moveAside(found.reason)) continue;
                } else {
                    log::error("prefs: fresh store at ", path_, " refused (", found.reason, ")");
                }
                log::error("prefs: progress will not be saved this session");
                openSessionOnly();
                return;
            case Verdict::Unusable:
                // Often a folder that cannot take the write-ahead log's shared-memory file: the saves
                // themselves are fine and are read another way.
                openReadOnly(sqlitePath, found.reason);
                return;
        }
    }
}

bool PrefStore::acquireLock(std::string& why) {
    if (lockFd_ >= 0) return true;
    const std::string lockPath = path_ + ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        if (err == EROFS || err == EACCES || err == EPERM) {
            why = "the saves' folder is read-only";
            return false;
        }
        // Anything else (a full disk, say) is for the store's own open to judge; it just goes unlocked.
        log::warn("prefs: cannot create ", lockPath, " (", std::strerror(err), "); another copy could write the same saves");
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            lockedElsewhere_ = true;
            why = "another copy of the game is using these saves";
            return false;
        }
        // A file system without locks must not cost the player their saves.
        log::warn("prefs: cannot lock ", lockPath, " (", std::strerror(err), "); another copy could write the same saves");
        return true;
    }
    lockFd_ = fd;
    return true;
}

bool PrefStore::lockedElsewhere(const std::string& path) {
    const int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

void PrefStore::openReadOnly(const std::string& sqlitePath, const std::string& why) {
    disconnect();
    values_.clear();
    persisting_ = false;
    notSavingReason_ = why;
    if (!pathExists(path_)) {
        log::error("prefs: cannot use ", path_, " (", why, "); progress will not be saved this session");
        return;
    }
    // A plain read-only connection needs the log's shared-memory file; a folder that cannot hold it
    // is read through a private copy; as a last resort the file alone is read as it was at the last
    // checkpoint. None of them writes a byte where the saves are.
    const bool loaded = loadReadOnly(fileUri(sqlitePath, "mode=ro"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI) ||
                        loadFromCopy(sqlitePath) ||
                        loadReadOnly(fileUri(sqlitePath, "mode=ro&immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    disconnect();
    if (!loaded) {
        values_.clear();
        log::error("prefs: cannot read ", path_, " (", why, "); progress will not be saved this session");
        return;
    }
    readOnly_ = true;
    log::error("prefs: cannot write ", path_, " (", why, "); the saved progress was read (", values_.size(),
               " keys) but progress will not be saved this session");
}

bool PrefStore::loadReadOnly(const std::string& uri, int flags) {
    disconnect();
    values_.clear();
    if (sqlite3_open_v2(uri.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        disconnect();
        return false;
    }
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    return inspect().verdict == Verdict::Ours && loadValues();
}

bool PrefStore::loadFromCopy(const std::string& sqlitePath) {
    std::error_code ec;
    const fs::path dir = fs::temp_directory_path(ec) / ("pimbo-prefs-" + std::to_string(::getpid()));
    if (ec) return false;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    bool loaded = false;
    const fs::path copy = dir / "prefs.db";
    if (!ec && fs::copy_file(sqlitePath, copy, ec) && !ec) {
        // The log holds the frames committed since the last checkpoint; a missing one is no loss.
        if (pathExists(sqlitePath + "-wal")) fs::copy_file(sqlitePath + "-wal", copy.string() + "-wal", ec);
        if (!ec && connect(copy.string())) loaded = inspect().verdict == Verdict::Ours && loadValues();
    }
    disconnect();
    fs::remove_all(dir, ec);
    return loaded;
}

void PrefStore::setFileSizeLimit(std::uint64_t bytes) {
    if (!db_) return;
    const int page = [this] {
        sqlite3_stmt* s = nullptr;
        int size = 4096;
        if (sqlite3_prepare_v2(db_, "PRAGMA page_size", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            size = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        return size > 0 ? size : 4096;
    }();
    // Our own number, never player data.
    const std::uint64_t pages = bytes == 0 ? 0xFFFFFFFEull : std::max<std::uint64_t>(1, bytes / static_cast<std::uint64_t>(page));
    exec(("PRAGMA max_page_count=" + std::to_string(pages)).c_str());
}

bool PrefStore::connect(const std::string& target) {
    disconnect();
    const int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // The handle of a failed open still owns the message; keep it for the caller's log line.
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    // Until the file is known to be ours, closing must not checkpoint a foreign write-ahead log into
    // it: a file we move aside keeps its bytes.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return true;
}

void PrefStore::disconnect() {
    for (sqlite3_stmt** s : {&upsert_, &erase_, &eraseAll_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

PrefStore::Inspection PrefStore::inspect() {
    auto failure = [this](int rc) {
        std::string why = sqlite3_errmsg(db_);
        return Inspection{isDamageCode(rc) ? Verdict::Damaged : Verdict::Unusable,
                          isDamageCode(rc) ? "not a readable database: " + why : why};
    };

    // The first read of the schema is where a file that is not a database shows itself.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                                -1, &stmt, nullptr);
    bool hasObjects = false;
    bool hasPrefsTable = false;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            hasObjects = true;
            if (columnBytes(stmt, 0) == "prefs") hasPrefsTable = true;
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) return failure(rc);

    // A truncated file can have a readable schema page and missing data pages; walk every page.
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    std::string check;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            check = columnBytes(stmt, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) return failure(rc);
    if (check != "ok") return {Verdict::Damaged, "damaged database: " + check};

    auto pragmaInt = [this](const char* sql, int& out) {
        sqlite3_stmt* s = nullptr;
        int r = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
        if (r == SQLITE_OK && (r = sqlite3_step(s)) == SQLITE_ROW) {
            out = sqlite3_column_int(s, 0);
            r = SQLITE_OK;
        }
        sqlite3_finalize(s);
        return r;
    };
    int appId = 0;
    int version = 0;
    if ((rc = pragmaInt("PRAGMA application_id", appId)) != SQLITE_OK) return failure(rc);
    if ((rc = pragmaInt("PRAGMA user_version", version)) != SQLITE_OK) return failure(rc);

    if (appId != kApplicationId) {
        // An empty untagged database (say, made by a tool) is harmless to take over.
        if (appId == 0 && version == 0 && !hasObjects) return {Verdict::Fresh, {}};
        return {Verdict::Foreign, "database of another program"};
    }
    // Tag, version and table are written in one transaction, so one without the others is damage.
    if (version > kSchemaVersion)
        return {Verdict::Newer, "written by a newer version (format " + std::to_string(version) + ")"};
    if (version < 1 || !hasPrefsTable) return {Verdict::Damaged, "incomplete store layout"};
    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) return {Verdict::Damaged, std::string("unexpected store layout: ") + sqlite3_errmsg(db_)};
    return {Verdict::Ours, {}};
}

bool PrefStore::prepareFile(bool fresh) {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // WAL makes each commit one append to the log; NORMAL skips the fsync per commit. A committed
    // frame is then in the OS cache, which survives a killed process (only power loss can undo it).
    sqlite3_stmt* stmt = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        mode = columnBytes(stmt, 0);
    sqlite3_finalize(stmt);
    if (mode != "wal") log::warn("prefs: ", path_, " cannot use write-ahead logging (mode '", mode, "')");
    if (!exec("PRAGMA synchronous=NORMAL")) return false;
    if (fresh && !createSchema()) return false;
    // Migrations from older layouts go here once kSchemaVersion grows past 1.
    return loadValues() && prepareStatements();
}

bool PrefStore::createSchema() {
    // Pragma values are our compile-time constants, never player data.
    const std::string sql = "BEGIN;"
                            "CREATE TABLE IF NOT EXISTS prefs("
                            " key TEXT PRIMARY KEY NOT NULL,"
                            " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
                            " value) WITHOUT ROWID;"
                            "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
                            "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";"
                            "COMMIT;";
    if (exec(sql.c_str())) return true;
    exec("ROLLBACK");
    return false;
}

bool PrefStore::loadValues() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc;
    int skipped = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key = columnBytes(stmt, 0);
        const int kind = sqlite3_column_int(stmt, 1);
        const int type = sqlite3_column_type(stmt, 2);
        if (kind == kKindInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (v < INT_MIN || v > INT_MAX) {
                ++skipped;
                continue;
            }
            values_.emplace_hint(values_.end(), std::move(key), static_cast<int>(v));
        } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values_.emplace_hint(values_.end(), std::move(key), static_cast<float>(sqlite3_column_double(stmt, 2)));
        } else if (kind == kKindFloat && type == SQLITE_NULL) {
            // SQLite stores NaN as NULL.
            values_.emplace_hint(values_.end(), std::move(key), std::numeric_limits<float>::quiet_NaN());
        } else if (kind == kKindText && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            values_.emplace_hint(values_.end(), std::move(key), columnBytes(stmt, 2));
        } else {
            ++skipped;
        }
    }
    sqlite3_finalize(stmt);
    if (skipped > 0) log::warn("prefs: ignored ", skipped, " unreadable values in ", path_);
    if (rc != SQLITE_DONE) {
        values_.clear();
        return false;
    }
    return true;
}

bool PrefStore::prepareStatements() {
    auto prep = [this](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    // BEGIN IMMEDIATE takes the write lock up front, so a busy file fails before any change is made.
    return prep("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)", &upsert_) &&
           prep("DELETE FROM prefs WHERE key = ?1", &erase_) && prep("DELETE FROM prefs", &eraseAll_) &&
           prep("BEGIN IMMEDIATE", &begin_) && prep("COMMIT", &commit_) && prep("ROLLBACK", &rollback_);
}

bool PrefStore::moveAside(const std::string& reason) {
    const std::string stamp = timeStamp();
    std::string aside = path_ + ".damaged-" + stamp;
    // Never overwrite an earlier damaged file: it may be the only copy of someone's progress.
    for (int n = 1; pathExists(aside) || pathExists(aside + "-wal"); ++n)
        aside = path_ + ".damaged-" + stamp + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) {
        log::error("prefs: ", reason, "; cannot move ", path_, " to ", aside, ": ", ec.message());
        return false;
    }
    // The log and journal belong with the moved file; left here they would be replayed into the
    // fresh store.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (!pathExists(path_ + suffix)) continue;
        fs::rename(path_ + suffix, aside + suffix, ec);
        if (ec) fs::remove(path_ + suffix, ec);
    }
    fs::remove(path_ + "-shm", ec);
    log::warn("prefs: ", reason, "; moved ", path_, " to ", aside, " and started a fresh store");
    return true;
}

bool PrefStore::exec(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

int PrefStore::getInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float PrefStore::getFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PrefStore::getString(std::string_view key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

bool PrefStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<PrefStore::Entry> PrefStore::entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(Entry{key, value});
    return out;
}

bool PrefStore::acceptWrite(std::string_view key, std::size_t textBytes) const {
    if (!open_) return false;
    if (key.size() > kMaxTextBytes || textBytes > kMaxTextBytes) {
        log::warn("prefs: refused a value of ", textBytes, " bytes under a key of ", key.size(), " bytes (limit ",
                  kMaxTextBytes, ")");
        return false;
    }
    return true;
}

void PrefStore::markChanged(std::string_view key) {
    if (!db_) return;
    if (changedKeys_.find(key) == changedKeys_.end()) changedKeys_.emplace(key);
}

bool PrefStore::setInt(std::string_view key, int value) {
    if (!acceptWrite(key, 0)) return false;
    if (assignValue(values_, key, value)) markChanged(key);
    return persisting();
}

bool PrefStore::setFloat(std::string_view key, float value) {
    if (!acceptWrite(key, 0)) return false;
    if (assignValue(values_, key, value)) markChanged(key);
    return persisting();
}

bool PrefStore::setString(std::string_view key, std::string_view value) {
    if (!acceptWrite(key, value.size())) return false;
    if (assignValue(values_, key, value)) markChanged(key);
    return persisting();
}

void PrefStore::deleteKey(std::string_view key) {
    if (!open_) return;
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    markChanged(key);
}

void PrefStore::deleteAll() {
    if (!open_ || (values_.empty() && !hasPendingChanges())) return;
    values_.clear();
    changedKeys_.clear();
    if (db_) clearAll_ = true;
}

void PrefStore::endFrame() {
    if (!hasPendingChanges()) return;
    if (retryInFrames_ > 0) {
        --retryInFrames_;
        return;
    }
    commit(kFrameBusyTimeoutMs);
}

bool PrefStore::save() {
    if (!open_) return false;
    if (!db_) return false;
    return commit(kSaveBusyTimeoutMs);
}

void PrefStore::close() {
    if (!open_) return;
    if (db_ && hasPendingChanges() && !commit(kSaveBusyTimeoutMs))
        log::error("prefs: closing ", path_, " with ", changedKeys_.size() + (clearAll_ ? 1 : 0),
                   " changes unsaved");
    disconnect();
    changedKeys_.clear();
    clearAll_ = false;
    open_ = false;
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

bool PrefStore::bindAndStep(sqlite3_stmt* stmt, const std::string& key, const Value* value) {
    int rc = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK && value) {
        if (const int* i = std::get_if<int>(value)) {
            rc = sqlite3_bind_int(stmt, 2, kKindInt);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(value)) {
            rc = sqlite3_bind_int(stmt, 2, kKindFloat);
            if (rc == SQLITE_OK) rc = sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(*value);
            rc = sqlite3_bind_int(stmt, 2, kKindText);
            if (rc == SQLITE_OK) rc = sqlite3_bind_text64(stmt, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

bool PrefStore::commitBatch(const std::vector<std::string>* only, int& code, std::string& why) {
    auto stepOnce = [](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE;
    };
    auto write = [&](const std::string& key) {
        auto it = values_.find(key);
        return it != values_.end() ? bindAndStep(upsert_, key, &it->second) : bindAndStep(erase_, key, nullptr);
    };
    bool ok = stepOnce(begin_);
    if (ok && clearAll_ && !only) ok = stepOnce(eraseAll_);
    if (only) {
        for (auto key = only->begin(); ok && key != only->end(); ++key) ok = write(*key);
    } else {
        for (auto key = changedKeys_.begin(); ok && key != changedKeys_.end(); ++key) ok = write(*key);
    }
    if (ok) ok = stepOnce(commit_);
    if (!ok) {
        code = sqlite3_extended_errcode(db_);
        why = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) stepOnce(rollback_);
    }
    return ok;
}

bool PrefStore::commitKeyByKey() {
    // One change too big for the disk must not hold back every other: each key alone, and whatever
    // fits is saved; the rest stays pending (and in memory) for the next try.
    std::vector<std::string> keys(changedKeys_.begin(), changedKeys_.end());
    std::size_t saved = 0;
    for (const std::string& key : keys) {
        int code = 0;
        std::string why;
        const std::vector<std::string> one{key};
        if (commitBatch(&one, code, why)) {
            changedKeys_.erase(key);
            ++saved;
        } else {
            log::warn("prefs: could not save '", key.substr(0, 64), "' to ", path_, " (", why,
                      "); it is kept for this session and retried");
        }
    }
    if (saved > 0) ++commits_;
    return changedKeys_.empty();
}

bool PrefStore::commit(int busyTimeoutMs) {
    if (!db_) return false;
    if (!hasPendingChanges()) return true;
    sqlite3_busy_timeout(db_, busyTimeoutMs);

    int code = 0;
    std::string why;
    bool ok = commitBatch(nullptr, code, why);
    if (ok) {
        changedKeys_.clear();
        clearAll_ = false;
        ++commits_;
    } else if (isFullCode(code) && !clearAll_ && changedKeys_.size() > 1) {
        ok = commitKeyByKey();
    }
    if (!ok) {
        if (persisting_)
            log::warn("prefs: could not save to ", path_, " (", why, "); changes are kept and retried");
        persisting_ = false;
        notSavingReason_ = why;
        retryInFrames_ = kRetryAfterFailureFrames;
        return false;
    }
    retryInFrames_ = 0;
    if (!persisting_) log::info("prefs: saving to ", path_, " works again");
    persisting_ = true;
    notSavingReason_.clear();
    return true;
}

}  // namespace eng
