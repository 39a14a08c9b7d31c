#pragma once
#include <memory>
#include <string>

#include "platform/prefs/PrefStore.h"

namespace eng {

// The game's view of the preference store: static reads with defaults and writes seen at once.
// Uses PrefStore::current(); with none set (unit tests, tools) a session-only store in memory.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int def = 0) { return store().getInt(key, def); }
    static float GetFloat(const std::string& key, float def = 0.0f) { return store().getFloat(key, def); }
    static std::string GetString(const std::string& key, const std::string& def = "") {
        return store().getString(key, def);
    }
    static bool HasKey(const std::string& key) { return store().hasKey(key); }
    // False when the store refused the write (see PrefStore).
    static bool SetInt(const std::string& key, int v) { return store().setInt(key, v); }
    static bool SetFloat(const std::string& key, float v) { return store().setFloat(key, v); }
    static bool SetString(const std::string& key, const std::string& v) { return store().setString(key, v); }
    static void DeleteKey(const std::string& key) { store().deleteKey(key); }
    // Commits pending changes to disk now.
    static void Save() { store().save(); }

    static PrefStore& store() {
        if (PrefStore* s = PrefStore::current()) return *s;
        static std::unique_ptr<PrefStore> fallback = PrefStore::open(":memory:");
        return *fallback;
    }
};

}  // namespace eng
