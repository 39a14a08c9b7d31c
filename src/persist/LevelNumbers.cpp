/*
 * Converts between level numbers and worlds, titles, scene names, load texts and waypoints. One
 * int carries both kinds of level: 1 and up are ordinary levels, and -k is the boss of world k.
 * The parsers return nullopt for text they do not accept, and the functions keep no state between
 * calls.
 */
#include "persist/LevelNumbers.h"

#include <cctype>
#include <charconv>

namespace LevelNumbers {

namespace {

constexpr const char* kWorldTitle = "Pimbo世界 ";
constexpr const char* kBossTitle = "Pimbo首领";
constexpr std::string_view kLevelScene = "level";
constexpr std::string_view kBossScene = "levelboss";
constexpr std::string_view kBossLoad = "Boss";

// Only s is lowered, so prefix must be given in lower case, as kLevelScene and kBossScene are.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Plain decimal digits only: no sign, no blanks, no leading "+".
std::optional<int> digits(std::string_view s) {
    // from_chars would accept a leading minus, so the first character is checked separately.
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0]))) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Rejects a number too large for int and text left over after the digits, as in "12a".
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

int WorldOf(int level) {
    if (level < 0) return -level;
    if (level == 0) return 0;
    // Subtracting 1 first keeps level kLevelsPerWorld in world 1; the level after it opens world
    // 2.
    return (level - 1) / kLevelsPerWorld + 1;
}

int NumberInWorld(int level) {
    if (level < 0) return 0;
    const int n = level % kLevelsPerWorld;
    return n == 0 ? kLevelsPerWorld : n;
}

int FirstLevelOf(int world) { return kLevelsPerWorld * world - (kLevelsPerWorld - 1); }
int LastLevelOf(int world) { return kLevelsPerWorld * world; }

bool IsBoss(int level) { return level < 0; }

// Returns the world's positive number, not the negative level, and 0 when no boss follows.
int BossAfter(int level) { return level >= 1 && level % kLevelsPerWorld == 0 ? level / kLevelsPerWorld : 0; }

std::string WorldTitle(int world) { return kWorldTitle + std::to_string(world); }

std::string LevelTitle(int world, int level) {
    if (IsBoss(level)) return kBossTitle;
    return WorldTitle(world) + "-" + std::to_string(NumberInWorld(level));
}

std::string BossTitle(int world) { return kBossTitle + std::to_string(world); }

std::string SceneName(int level) {
    if (level >= 1) return "Level" + std::to_string(level);
    if (level <= -1 && level >= -kMaxBoss) return "LevelBoss" + std::to_string(-level);
    return "";
}

// Reverses SceneName, ignoring case in the prefix; numbers outside 1 to kMaxBoss or 1 to
// kLevelCount give nullopt.
std::optional<int> FromSceneName(std::string_view name) {
    if (startsWithNoCase(name, kBossScene)) {
        const std::optional<int> k = digits(name.substr(kBossScene.size()));
        if (k && *k >= 1 && *k <= kMaxBoss) return -*k;
        return std::nullopt;
    }
    if (startsWithNoCase(name, kLevelScene)) {
        const std::optional<int> n = digits(name.substr(kLevelScene.size()));
        if (n && *n >= 1 && *n <= kLevelCount) return *n;
    }
    return std::nullopt;
}

std::string LevelLoadOfBoss(int world) { return std::string(kBossLoad) + std::to_string(world); }

// "Boss3" gives -3 and "12" gives 12. Unlike in scene names, the prefix must match in case and the
// number has no upper limit but that of int.
std::optional<int> FromLevelLoad(std::string_view text) {
    if (text.substr(0, kBossLoad.size()) == kBossLoad) {
        const std::optional<int> k = digits(text.substr(kBossLoad.size()));
        if (k && *k >= 1) return -*k;
        return std::nullopt;
    }
    return digits(text);
}

int WaypointOfLevel(int level) {
    const int w = WorldOf(level);
    return kWaypointsPerWorld * (w - 1) + NumberInWorld(level) - 1;
}

// A boss takes the last waypoint of its world, right before the next world's first level.
int WaypointOfBoss(int world) { return kWaypointsPerWorld * world - 1; }

int LevelAtWaypoint(int index) {
    const int k = index + 1;
    // Given more waypoints than levels per world, this undoes WaypointOfLevel. At a boss waypoint
    // k is kWaypointsPerWorld times the world, so the remainder is 0 and the result is that
    // world's last level.
    return kLevelsPerWorld * (k / kWaypointsPerWorld) + k % kWaypointsPerWorld;
}

}  // namespace LevelNumbers
