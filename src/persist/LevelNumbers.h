#pragma once
#include <optional>
#include <string>
#include <string_view>

// The numbering of levels, worlds and bosses, in one place for the level controller, the map and
// the boss levels. Ordinary levels are 1..45, fifteen per world; the boss of world k follows level
// 15k and is held as level -k. The map's path has sixteen waypoints per world: the fifteen levels,
// then the boss point.
namespace LevelNumbers {

constexpr int kLevelsPerWorld = 15;
constexpr int kWorldCount = 3;
constexpr int kLevelCount = kLevelsPerWorld * kWorldCount;
// Replay accepts boss levels up to this number (worlds 4 and 5 have titles but no map).
constexpr int kMaxBoss = 5;
constexpr int kWaypointsPerWorld = kLevelsPerWorld + 1;

// World of an ordinary level ((n - 1) div 15 + 1) or of a boss level -k (k); 0 for level 0.
int WorldOf(int level);
// Number within its world, 1..15 (the last level of a world shows 15); 0 for a boss level.
int NumberInWorld(int level);
int FirstLevelOf(int world);
int LastLevelOf(int world);

bool IsBoss(int level);
// The level number a boss is held as (-world) and back.
constexpr int BossLevel(int world) { return -world; }
constexpr int BossWorld(int level) { return level < 0 ? -level : 0; }
// The boss that follows a level: k when the level is 15k, else 0.
int BossAfter(int level);

// "Pimbo世界 W".
std::string WorldTitle(int world);
// The level title with the world shown as `world`: "Pimbo世界 W-n", "Pimbo首领" for a boss level.
std::string LevelTitle(int world, int level);
// The boss play menu's title, "Pimbo首领W".
std::string BossTitle(int world);

// Scene of a level: "Level" + n for n >= 1, "LevelBoss" + k for -1..-5; "" for any other number.
std::string SceneName(int level);
// The level a scene name plays ("Level7" -> 7, "levelboss2" -> -2, letter case ignored); none for
// other names, for numbers outside 1..45 and bosses outside 1..5.
std::optional<int> FromSceneName(std::string_view name);

// The map's "what to load" text: a level number in decimal or "Boss" + world. FromLevelLoad gives
// the value "CurrentLevel" takes (the number, or -world); none for anything else.
std::string LevelLoadOfBoss(int world);
std::optional<int> FromLevelLoad(std::string_view text);

// Waypoints of the map path: level n of world W (its k-th) is 16(W - 1) + k - 1, the boss of W is 16W - 1.
int WaypointOfLevel(int level);
int WaypointOfBoss(int world);
// The level a waypoint stands for: its own level, or the last level of the world for a boss point.
int LevelAtWaypoint(int index);

}  // namespace LevelNumbers
