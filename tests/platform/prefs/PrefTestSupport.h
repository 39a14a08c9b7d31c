/*
 * Gives the prefs tests a private folder, a record of the log and direct access to the files the
 * store leaves behind. SetUp creates the folder that file and movedAside work in and sends log
 * lines into lines_, which linesAt filters by level. A test that checks the log of one step clears
 * lines_ before it. RawDb and the byte helpers go around PrefStore, so they can prepare or inspect
 * a file without relying on the code under test.
 */
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace prefs_test {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string.
inline std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A raw SQLite connection, for building foreign files and watching the store's file from outside.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        // A constructor cannot use the fatal ASSERT macros, so a failed open is recorded and the
        // test goes on.
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK)
            << path;
    }
    // SQLite usually hands out a handle even when opening fails, and that one needs closing too;
    // null is accepted.
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void exec(const std::string& sql) {
        char* message = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (message ? message : "");
        // SQLite allocated the message, so SQLite must free it; after a success it is null, which
        // is allowed.
        sqlite3_free(message);
    }
    // First column of the first row as text ("" when there is none); param, if given, binds ?1.
    std::string scalar(const std::string& sql, const std::string* param = nullptr) {
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
        // The length -1 makes SQLite read up to the first zero byte, and SQLITE_TRANSIENT makes it
        // take a copy.
        if (stmt && param) sqlite3_bind_text(stmt, 1, param->c_str(), -1, SQLITE_TRANSIENT);
        // The text pointer is null for an SQL NULL, which therefore also gives "".
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return out;
    }
    sqlite3* handle() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// A private folder per test and a capture of every log line.
class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pimbo-prefs-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and afterwards pattern
        // holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        savedLevel_ = eng::log::level();
        eng::log::setLevel(eng::log::Level::Info);
        eng::log::setSink([this](eng::log::Level level, std::string_view text) {
            lines_.emplace_back(level, std::string(text));
        });
    }
    void TearDown() override {
        // The sink captures this, so it has to go before the fixture does.
        eng::log::setSink(nullptr);
        eng::log::setLevel(savedLevel_);
        std::error_code ec;
        // The error_code form keeps a failed cleanup from throwing.
        fs::remove_all(dir_, ec);
    }

    std::string file(const std::string& name = "prefs.db") const { return (dir_ / name).string(); }

    std::vector<std::string> linesAt(eng::log::Level level) const {
        std::vector<std::string> out;
        for (const auto& [l, text] : lines_)
            if (l == level) out.push_back(text);
        return out;
    }

    // Files in the test folder whose names start with the store's name plus ".damaged-".
    std::vector<fs::path> movedAside(const std::string& name = "prefs.db") const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string n = e.path().filename().string();
            // rfind with position 0 is a test for the start of the name. "prefs.db.damaged-1"
            // counts, while "prefs.db.damaged-1-wal" is only a companion of it.
            if (n.rfind(name + ".damaged-", 0) == 0 && n.find("-wal") == std::string::npos &&
                n.find("-shm") == std::string::npos)
                out.push_back(e.path());
        }
        return out;
    }

    fs::path dir_;
    eng::log::Level savedLevel_ = eng::log::Level::Info;
    std::vector<std::pair<eng::log::Level, std::string>> lines_;
};

}  // namespace prefs_test
