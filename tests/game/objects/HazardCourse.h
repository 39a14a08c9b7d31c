#pragma once
#include <string>

#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "game/play/PlayTestSupport.h"
#include "platform/app/App.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderAssets.h"
#include "play/GameController.h"
#include "player/PlayerController.h"

namespace hazardtest {

// The hazard course (tests/scenarios/fixtures/hazards.tmj) as the game loads it: the shipped
// prefabs, the shared level prefab with the real hero, the project's layer matrix. Tests put
// the hero next to the object they look at.
class Course : public gametest::Fixture {
public:
    Course() {
        eng::Input::instance().reset();
        eng::Assets::setRoot(PIMBO_ASSET_DIR);
        eng::RenderAssets::setRoot(PIMBO_ASSET_DIR);
        eng::loadPhysicsSettings(eng::Assets::path("physics.json"));
        playtest::useGameClips();
        const std::string map = std::string(PIMBO_ASSET_DIR) + "/../tests/scenarios/fixtures/hazards.tmj";
        loaded = eng::loadScene(world(), map);
        hero = world().FindObjectOfType<PlayerController>();
        frames(2);
    }
    ~Course() {
        eng::Input::instance().reset();
        eng::Physics2D::ResetLayerCollisions();
    }

    eng::Object& heroObj() { return hero->gameObject(); }
    eng::Rigidbody2D& heroBody() { return *hero->GetComponent<eng::Rigidbody2D>(); }
    eng::Vector3 heroPos() { return heroObj().transform().position(); }
    // Puts the hero's feet at (x, y), at rest.
    void placeHero(float x, float y) {
        heroObj().transform().setPosition({x, y, heroPos().z});
        heroBody().setVelocity({0, 0});
    }
    int blood() const { return GameController::instance ? GameController::instance->blood : -1; }
    eng::Object* find(const std::string& path) { return world().FindIncludingInactive(path); }
    template <typename T>
    T* component(const std::string& path) {
        eng::Object* o = find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    bool loaded = false;
    PlayerController* hero = nullptr;
};

}  // namespace hazardtest
