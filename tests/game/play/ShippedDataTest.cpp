#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "enemies/EnemyYard.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/SceneLoader.h"

// The shipped data loads and plays without one warning: a misnamed field, sprite, prefab or
// animator parameter (the animator logs every parameter the code writes that its graph lacks)
// shows up here.

namespace {

std::vector<std::string> filesIn(const std::string& dir, const std::string& ext) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ext) out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ShippedData, EveryPrefabLoadsWithoutAWarning) {
    const auto files = filesIn(std::string(PIMBO_ASSET_DIR) + "/prefabs", ".json");
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        const std::string name = std::filesystem::path(f).stem().string();
        SCOPED_TRACE(name);
        enemytest::Yard yard;
        enemytest::Warnings warnings;
        EXPECT_NE(eng::Prefabs::get(yard.world(), name), nullptr);
        EXPECT_TRUE(warnings.lines.empty()) << warnings.joined();
    }
}

// Each level and fixture level, played for a while by a hero that runs right and jumps now and
// then, so that enemies meet it, hit it and die.
TEST(ShippedData, EveryLevelLoadsAndPlaysWithoutAWarning) {
    std::vector<std::string> maps = filesIn(std::string(PIMBO_ASSET_DIR) + "/levels", ".tmj");
    ASSERT_FALSE(maps.empty());
    for (const auto& f : filesIn(std::string(PIMBO_ASSET_DIR) + "/../tests/scenarios/fixtures", ".tmj")) maps.push_back(f);
    for (const auto& map : maps) {
        SCOPED_TRACE(map);
        enemytest::Warnings warnings;
        enemytest::Yard yard(map);
        ASSERT_TRUE(yard.loaded);
        if (!yard.heroObj) {  // a map of tiles only
            yard.seconds(1);
            EXPECT_TRUE(warnings.lines.empty()) << warnings.joined();
            continue;
        }
        const float x0 = yard.heroObj->transform().position().x;
        yard.hold(eng::Key::Right, true);
        for (int i = 0; i < 8; ++i) {
            yard.hold(eng::Key::Up, true);
            yard.frames(1);
            yard.hold(eng::Key::Up, false);
            yard.seconds(0.75);
        }
        EXPECT_TRUE(warnings.lines.empty()) << warnings.joined();
        EXPECT_GT(yard.heroObj->transform().position().x, x0 + 2) << "the hero ran";
    }
}

}  // namespace
