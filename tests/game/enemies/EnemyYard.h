#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "GameTestSupport.h"
#include "platform/app/App.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/Assets.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderAssets.h"
#include "play/GameController.h"
#include "player/PlayerController.h"

namespace enemytest {

// Every warning and error logged while it lives; tests on the shipped data expect none.
class Warnings {
public:
    Warnings() {
        eng::Animator::forgetReports();
        eng::log::setSink([this](eng::log::Level level, std::string_view text) {
            if (level >= eng::log::Level::Warn) lines.emplace_back(text);
        });
    }
    ~Warnings() { eng::log::setSink(nullptr); }
    std::string joined() const {
        std::string out;
        for (const auto& l : lines) out += l + "\n";
        return out;
    }
    std::vector<std::string> lines;
};

inline std::string fixtureMap(const std::string& name) {
    return std::string(PIMBO_ASSET_DIR) + "/../tests/scenarios/fixtures/" + name + ".tmj";
}

// A shipped fixture level (tests/scenarios/fixtures/<map>.tmj, written by
// tools/levelcheck/fixtures.py) loaded as the game loads a level: the shared level prefab, the
// shipped hero, the project's layer table and the game's sounds on a silent device.
class Yard : public gametest::Fixture {
public:
    static constexpr float kFloorTop = 2.0f;

    // map: a fixture name, a level name ("Level2") or a path to a .tmj.
    explicit Yard(const std::string& map = "enemy_yard") {
        eng::Assets::setRoot(PIMBO_ASSET_DIR);
        eng::RenderAssets::setRoot(PIMBO_ASSET_DIR);
        eng::loadPhysicsSettings(eng::Assets::path("physics.json"));
        eng::Input::instance().reset();
        static std::shared_ptr<const eng::AudioLibrary> clips = std::make_shared<eng::AudioLibrary>(
            eng::AudioLibrary::load(std::string(PIMBO_ASSET_DIR) + "/audio/clips.json"));
        eng::AudioDevice::instance().setLibrary(clips);
        eng::AudioDevice::instance().reset();
        const bool fixture = map.find('/') == std::string::npos && map.rfind("Level", 0) != 0;
        loaded = eng::loadScene(world(), fixture ? fixtureMap(map) : map);
        frames(1);
        heroObj = world().Find("Player");
        hero = world().FindObjectOfType<PlayerController>();
    }
    ~Yard() {
        eng::Input::instance().reset();
        eng::Physics2D::ResetLayerCollisions();
        eng::AudioDevice::instance().reset();
        eng::AudioDevice::instance().setLibrary(nullptr);
    }

    // Frames as the game runs them: each starts a fresh input frame (held keys stay held).
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Input::instance().beginFrame();
            for (auto [key, down] : pending_) eng::Input::instance().injectKey(key, down);
            pending_.clear();
            gametest::Fixture::frames(1);
        }
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    // A copy of a shipped prefab standing at (x, y).
    eng::Object* spawn(const std::string& prefab, float x, float y) {
        return eng::Prefabs::instantiate(world(), prefab, eng::Vector3{x, y, 0}, eng::Quaternion::identity());
    }
    void placeHero(float x, float y) {
        heroObj->transform().setPosition({x, y, 0});
        heroBody().setVelocity({0, 0});
    }
    eng::Rigidbody2D& heroBody() { return *heroObj->GetComponent<eng::Rigidbody2D>(); }
    // Key down or up from the next frame on.
    void hold(eng::Key key, bool down) { pending_.push_back({key, down}); }

    int blood() const { return GameController::instance ? GameController::instance->blood : -1; }
    int kills() const { return eng::PlayerPrefs::GetInt("EnemyKilled"); }

    bool loaded = false;
private:
    std::vector<std::pair<eng::Key, bool>> pending_;

public:
    eng::Object* heroObj = nullptr;
    PlayerController* hero = nullptr;
};

}  // namespace enemytest
