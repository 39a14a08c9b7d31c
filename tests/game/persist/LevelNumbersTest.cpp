/*
 * Tests the rules that tie a level number to its world, its place there, its boss, title, scene
 * name and map waypoint. A world has fifteen levels, and bosses are negative numbers, -1 being the
 * boss of world 1. Names are checked in both directions, together with texts that must give no
 * level.
 */
#include <gtest/gtest.h>

#include "persist/LevelNumbers.h"

namespace ln = LevelNumbers;

namespace {

TEST(LevelNumbers, EveryRuleOfALevelNumber) {
    struct Case {
        int level;
        int world, inWorld, boss;  // boss: the boss that follows the level, 0 for none
        const char* title;         // with "World" = the level's own world
        const char* scene;
        int waypoint;
    };
    // Each boss takes a waypoint after its world's fifteenth level, so the later levels shift by
    // one per world: level 15 is at 14, boss 1 at 15, level 16 at 16 and level 31 at 32.
    const Case cases[] = {
        {1, 1, 1, 0, "Pimbo世界 1-1", "Level1", 0},       {14, 1, 14, 0, "Pimbo世界 1-14", "Level14", 13},
        {15, 1, 15, 1, "Pimbo世界 1-15", "Level15", 14},  {16, 2, 1, 0, "Pimbo世界 2-1", "Level16", 16},
        {18, 2, 3, 0, "Pimbo世界 2-3", "Level18", 18},    {30, 2, 15, 2, "Pimbo世界 2-15", "Level30", 30},
        {31, 3, 1, 0, "Pimbo世界 3-1", "Level31", 32},    {44, 3, 14, 0, "Pimbo世界 3-14", "Level44", 45},
        {45, 3, 15, 3, "Pimbo世界 3-15", "Level45", 46},  {-1, 1, 0, 0, "Pimbo首领", "LevelBoss1", 15},
        {-2, 2, 0, 0, "Pimbo首领", "LevelBoss2", 31},     {-3, 3, 0, 0, "Pimbo首领", "LevelBoss3", 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(ln::WorldOf(c.level), c.world);
        EXPECT_EQ(ln::NumberInWorld(c.level), c.inWorld);
        EXPECT_EQ(ln::BossAfter(c.level), c.boss);
        EXPECT_EQ(ln::LevelTitle(c.world, c.level), c.title);
        EXPECT_EQ(ln::SceneName(c.level), c.scene);
        EXPECT_EQ(ln::FromSceneName(c.scene), c.level);
        // The way back from a waypoint is compared only for levels, because a boss waypoint does
        // not give the boss's number.
        if (c.level > 0) {
            EXPECT_EQ(ln::WaypointOfLevel(c.level), c.waypoint);
            EXPECT_EQ(ln::LevelAtWaypoint(c.waypoint), c.level);
        } else {
            EXPECT_EQ(ln::WaypointOfBoss(ln::BossWorld(c.level)), c.waypoint);
            EXPECT_EQ(ln::BossLevel(c.world), c.level);
        }
    }
    // A boss point stands for the last level of its world.
    EXPECT_EQ(ln::LevelAtWaypoint(15), 15);
    EXPECT_EQ(ln::LevelAtWaypoint(31), 30);
    EXPECT_EQ(ln::FirstLevelOf(2), 16);
    EXPECT_EQ(ln::LastLevelOf(3), 45);
    EXPECT_EQ(ln::WorldTitle(2), "Pimbo世界 2");
    EXPECT_EQ(ln::BossTitle(2), "Pimbo首领2");
    // The title follows the world it is given, not the number (the map's shown world).
    EXPECT_EQ(ln::LevelTitle(1, 17), "Pimbo世界 1-2");
}

TEST(LevelNumbers, SceneNamesAndMapTexts) {
    // Letter case is ignored, as scene lookup ignores it; anything else is no level.
    EXPECT_EQ(ln::FromSceneName("level8"), 8);
    EXPECT_EQ(ln::FromSceneName("LEVELBOSS3"), -3);
    EXPECT_EQ(ln::FromSceneName("levelBoss5"), -5);
    // Level46 and LevelBoss6 are one past the last valid numbers. The minus sign in "Level-1" is
    // refused, not read as boss 1.
    for (const char* other : {"LevelManager", "Home", "Level", "Level0", "Level46", "Level-1", "Level 2", "Level+2",
                              "Level2x", "LevelBoss0", "LevelBoss6", "LevelBoss", "Showcase", ""})
        EXPECT_FALSE(ln::FromSceneName(other).has_value()) << other;
    EXPECT_EQ(ln::SceneName(0), "");
    EXPECT_EQ(ln::SceneName(-6), "");
    EXPECT_EQ(ln::SceneName(-5), "LevelBoss5");

    // This second text form is stricter than scene names: "boss1" fails on its letter case, and
    // "-3" does not stand for a boss.
    EXPECT_EQ(ln::LevelLoadOfBoss(2), "Boss2");
    EXPECT_EQ(ln::FromLevelLoad("Boss2"), -2);
    EXPECT_EQ(ln::FromLevelLoad("18"), 18);
    for (const char* other : {"", "Boss", "boss1", "x", "-3", " 4"})
        EXPECT_FALSE(ln::FromLevelLoad(other).has_value()) << other;
}

}  // namespace
