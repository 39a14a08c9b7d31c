/*
 * Checks how a requested scene name becomes a file and how SceneManager loads that file through
 * makeSceneResolver(). The table test calls Assets::findScene directly; the others install the
 * resolver in a SceneManager and fill a World with loadNow() or with update() calls. Tests that
 * write or delete files first switch the assets root to a temporary copy of their own, so the
 * shared fixtures stay as they were. Load failures are read from the inherited errors list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DataTestSupport.h"
#include "platform/core/SceneManager.h"
#include "platform/data/SceneLoader.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class SceneResolver : public datatest::DataTest {
protected:
    // A private copy of the fixtures, for tests that change files.
    std::string copyFixtures() {
        const fs::path dir = fs::temp_directory_path() /
                             ("pimbo-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // fs::copy is not told to overwrite, so files left by an earlier run under the same name
        // would make it throw.
        fs::remove_all(dir);
        fs::copy(datatest::fixtures(), dir, fs::copy_options::recursive);
        // Set only once the copy has succeeded: TearDown() takes a non-empty temp_ as the sign
        // that there is a directory to delete.
        temp_ = dir;
        Assets::setRoot(dir.string());
        return dir.string();
    }
    void TearDown() override {
        if (!temp_.empty()) fs::remove_all(temp_);
        DataTest::TearDown();
    }
    fs::path temp_;
};

TEST_F(SceneResolver, NamesMatchScenesAndLevelsIgnoringCaseAndPathsAreFiles) {
    const std::string absolute = Assets::path("levels/Level8.tmj");
    struct Case {
        std::string request;
        std::string file;  // relative to the assets folder, "" for none
    } cases[] = {
        {"level8", "levels/Level8.tmj"},
        {"LEVEL8", "levels/Level8.tmj"},
        {"levelboss3", "levels/LevelBoss3.tmj"},
        {"home", "scenes/Home.json"},
        {"Home", "scenes/Home.json"},
        {"levels/Level8.tmj", "levels/Level8.tmj"},
        {"scenes/Home", "scenes/Home.json"},
        {absolute, "levels/Level8.tmj"},
        {"Level8.tmj", ""},  // a path, and not one under the assets folder
        {"level", ""},
        {"nope", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const std::string hit = Assets::findScene(c.request);
        EXPECT_EQ(hit.empty() ? std::string() : Assets::display(hit), c.file) << c.request;
    }
}

TEST_F(SceneResolver, SceneManagerLoadsByAnySpellingUnderTheFilesOwnName) {
    World w;
    SceneManager sm;
    sm.setResolver(makeSceneResolver());
    ASSERT_TRUE(sm.loadNow("levelboss3", w));
    EXPECT_EQ(sm.activeSceneName(), "LevelBoss3");
    EXPECT_NE(w.Find("Ground"), nullptr);
    EXPECT_EQ(w.FindGameObjectsWithTag("wall").size(), 1u);

    ASSERT_TRUE(sm.loadNow("HOME", w));
    EXPECT_EQ(sm.activeSceneName(), "Home");
    w.sweep();
    EXPECT_EQ(w.Find("Ground"), nullptr);  // the level was unloaded
    EXPECT_NE(w.Find("Hero"), nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneResolver, AHeldBackLoadHasReadItsFilesBeforeActivation) {
    const std::string root = copyFixtures();
    {
        // The stream is a temporary, so it is flushed and closed at the semicolon, before the load
        // below reads the file.
        std::ofstream(root + "/scenes/Shop.json") << R"({"version": 1, "name": "Shop", "objects": [
            {"name": "Counter", "prefab": "Coin"}]})";
    }
    World w;
    SceneManager sm;
    sm.setResolver(makeSceneResolver());
    auto op = sm.LoadSceneAsync("shop");
    op->allowSceneActivation = false;
    sm.update(w);
    // One update does the reading and stops at 0.9. The name is already the file's own "Shop",
    // although "shop" was requested.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(op->sceneName(), "Shop");
    // The scene and the prefab it needs were read then: removing the files changes nothing.
    fs::remove(root + "/scenes/Shop.json");
    fs::remove_all(root + "/prefabs");
    // Another update while activation is still held back must build nothing.
    sm.update(w);
    EXPECT_EQ(w.Find("Counter"), nullptr);
    op->allowSceneActivation = true;
    sm.update(w);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_NE(w.Find("Counter"), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SceneResolver, AFileThatCannotBeReadKeepsTheCurrentScene) {
    const std::string root = copyFixtures();
    {
        std::ofstream(root + "/levels/Level9.tmj") << R"({"width": 2, "height": 1, )";
        // This scene is well-formed JSON itself; its load fails because of the prefab it names.
        std::ofstream(root + "/scenes/Odd.json") << R"({"version": 1, "objects": [{"prefab": "BadJson"}]})";
    }
    World w;
    SceneManager sm;
    sm.setResolver(makeSceneResolver());
    ASSERT_TRUE(sm.loadNow("Home", w));
    for (const char* name : {"level9", "odd"}) {
        // Cleared for each name so that the count of one below covers this load alone.
        errors.clear();
        auto op = sm.LoadScene(name);
        sm.update(w);
        sm.update(w);
        EXPECT_TRUE(op->failed()) << name;
        ASSERT_EQ(errors.size(), 1u) << name;
        // For "odd" the message must name the broken prefab file, not the scene that asked for it.
        EXPECT_NE(errors[0].find(std::string(name) == "odd" ? "prefabs/BadJson.json: bad JSON" : "levels/Level9.tmj: bad JSON"),
                  std::string::npos)
            << errors[0];
        EXPECT_EQ(sm.activeSceneName(), "Home");
        EXPECT_NE(w.Find("Hero"), nullptr);
    }
}

}  // namespace
