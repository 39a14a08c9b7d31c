#pragma once
#include <string>

#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "persist/GameDataController.h"
#include "platform/app/App.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderAssets.h"
#include "play/GameController.h"
#include "player/PlayerController.h"

namespace leveltest {

// One of the small levels under tests/scenarios/fixtures, built as the game builds a level: the
// shipped prefabs, the shared level prefab, the project's layer matrix and the game's sounds.
// The first frame has run, so every Start has.
class FixtureLevel : public gametest::Fixture {
public:
    explicit FixtureLevel(const std::string& map) {
        eng::Input::instance().reset();
        eng::Assets::setRoot(PIMBO_ASSET_DIR);
        eng::RenderAssets::setRoot(PIMBO_ASSET_DIR);
        eng::loadPhysicsSettings(eng::Assets::path("physics.json"));
        static std::shared_ptr<const eng::AudioLibrary> clips = std::make_shared<eng::AudioLibrary>(
            eng::AudioLibrary::load(eng::Assets::path("audio/clips.json")));
        eng::AudioDevice::instance().setLibrary(clips);
        eng::AudioDevice::instance().reset();
        const std::string path = std::string(PIMBO_ASSET_DIR) + "/../tests/scenarios/fixtures/" + map;
        loaded = eng::loadScene(world(), path);
        frames(1);
        hero = world().FindObjectOfType<PlayerController>();
        control = GameController::instance;
        data = world().FindObjectOfType<GameDataController>();
    }
    ~FixtureLevel() {
        eng::Input::instance().reset();
        eng::Physics2D::ResetLayerCollisions();
        eng::AudioDevice::instance().reset();
    }

    eng::Object* find(const std::string& nameOrPath) const { return eng::World::current().Find(nameOrPath); }
    template <typename T>
    T* get(const std::string& nameOrPath) const {
        eng::Object* o = find(nameOrPath);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // The hero put down standing at (x, feet y), still.
    void placeHero(float x, float feetY) {
        hero->transform().setPosition({x, feetY, 0});
        heroBody().setVelocity({0, 0});
        frames(3);
    }
    void hurtHero() {
        hero->gameObject().setTag("Bleed");
        hero->gameObject().setLayer(PlayerController::kLayerHurtHero);
    }
    eng::Rigidbody2D& heroBody() const { return *hero->GetComponent<eng::Rigidbody2D>(); }
    eng::Vector3 heroPos() const { return hero->transform().position(); }

    // Effect clips played since the level was built, by name.
    int played(const std::string& clip) const {
        int n = 0;
        for (const auto& r : eng::AudioDevice::instance().history())
            if (r.source == "Sound" && r.clip == clip) ++n;
        return n;
    }

    bool loaded = false;
    PlayerController* hero = nullptr;
    GameController* control = nullptr;
    GameDataController* data = nullptr;
};

}  // namespace leveltest
