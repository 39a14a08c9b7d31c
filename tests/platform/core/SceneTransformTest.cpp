/*
 * Checks scene switching and the transform hierarchy. Scene loads go through a fake resolver that
 * hands out scenes of a single root object, so a test can tell from that root's name which scene
 * is loaded while it steps a load frame by frame. The transform test compares world and local
 * positions after moves, turns and reparenting.
 */
#include <gtest/gtest.h>

#include <map>

#include "CoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

using namespace eng;
using coretest::frames;

namespace {

// A prepared scene without files: its whole content is one object named after the scene, such as
// "Level1 root", with a Recorder that shows when it starts.
class FakeScene : public PreparedScene {
public:
    explicit FakeScene(std::string n) : name(std::move(n)) {}
    bool instantiate(World& w) override {
        w.CreateObject(name + " root")->AddComponent<coretest::Recorder>();
        return true;
    }
    std::string name;
};

void installFakeScenes() {
    // The lambda captures nothing, so it can be called long after this function has returned. A
    // known name fills in canonical and yields a scene; any other name sets err and returns null,
    // which makes the load fail.
    Engine::instance().scenes().setResolver([](const std::string& req, std::string& canonical, std::string& err)
                                                -> std::unique_ptr<PreparedScene> {
        static const char* known[] = {"Level1", "Level2", "Home"};
        for (const char* k : known) {
            if (req == k) {
                canonical = k;
                return std::make_unique<FakeScene>(k);
            }
        }
        err = "no such scene";
        return nullptr;
    });
}

}  // namespace

TEST(SceneManager, HeldBackLoadReportsExactlyPointNineThenActivatesOnRequest) {
    World& w = coretest::freshWorld();
    installFakeScenes();
    auto& sm = Engine::instance().scenes();
    ASSERT_TRUE(sm.loadNow("Level1", w));
    Object* audio = w.CreateObject("Audio");
    w.DontDestroyOnLoad(audio);

    auto op = sm.LoadSceneAsync("Level2");
    // Set before the first frame runs, so the load cannot activate. It then stops at 0.9 with the
    // old scene still in place, however many frames pass.
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress(), 0.0f);
    frames(1);
    EXPECT_EQ(op->progress(), 0.9f);
    frames(10);
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(w.Find("Level1 root"), nullptr);
    EXPECT_EQ(sm.activeSceneName(), "Level1");

    op->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(sm.activeSceneName(), "Level2");
    EXPECT_EQ(w.Find("Level1 root"), nullptr);
    EXPECT_NE(w.Find("Level2 root"), nullptr);
    EXPECT_EQ(w.Find("Audio"), audio);
    // The new scene's components start on the following frame.
    coretest::journal().clear();
    frames(1);
    EXPECT_EQ(coretest::journal().front(), "Level2 root.Start");
}

TEST(SceneManager, UnknownSceneIsLoggedAndCurrentSceneStays) {
    World& w = coretest::freshWorld();
    installFakeScenes();
    auto& sm = Engine::instance().scenes();
    ASSERT_TRUE(sm.loadNow("Home", w));
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it has to be taken out again before that vector goes
    // out of scope.
    eng::log::setSink([&](eng::log::Level, std::string_view t) { lines.emplace_back(t); });
    auto op = sm.LoadScene("Level4");
    frames(3);
    eng::log::setSink(nullptr);
    EXPECT_TRUE(op->failed());
    // A failed load shows in failed() only; isDone() stays false.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(sm.activeSceneName(), "Home");
    EXPECT_NE(w.Find("Home root"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Level4"), std::string::npos);
    EXPECT_FALSE(sm.loadNow("Level4", w));
    EXPECT_NE(w.Find("Home root"), nullptr);
}

TEST(Transform, HierarchyAndOwnAxisMoves) {
    World& w = coretest::freshWorld();
    Object* platform = w.CreateObject("Platform");
    Object* rider = w.CreateObject("Rider", platform);
    platform->transform().setPosition({10, 2, 0});
    // Nothing is turned here, so the positions simply add up: (10, 2) + (1, 1) = (11, 3).
    rider->transform().setLocalPosition({1, 1, 0});
    EXPECT_EQ(rider->transform().position(), (Vector3{11, 3, 0}));
    platform->transform().Translate({2, 0, 0}, Space::World);
    EXPECT_EQ(rider->transform().position(), (Vector3{13, 3, 0}));

    // After a half turn about y, moving along the own left axis goes right in the world.
    Object* walker = w.CreateObject("Walker");
    walker->transform().setRotation(Quaternion::Euler(0, 180, 0));
    walker->transform().Translate(Vector3{-1, 0, 0});
    EXPECT_NEAR(walker->transform().position().x, 1.0f, 1e-6f);
    // The same vector in world space ignores the turn, so x goes from 1 back to 0.
    walker->transform().Translate(Vector3{-1, 0, 0}, Space::World);
    EXPECT_NEAR(walker->transform().position().x, 0.0f, 1e-6f);

    // Reparenting keeps the world position by default.
    rider->setParent(nullptr);
    EXPECT_EQ(rider->transform().position(), (Vector3{13, 3, 0}));
    // The walker is back at x = 0, so with the half turn a world x of 13 needs a local x of -13.
    rider->setParent(walker);
    EXPECT_NEAR(rider->transform().position().x, 13.0f, 1e-5f);
    EXPECT_NEAR(rider->transform().localPosition().x, -13.0f, 1e-5f) << "the half turn mirrors the local x";
}
