#pragma once
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/host/HostBridge.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefStore.h"

namespace gametest {

// A fresh engine with physics, an empty in-memory preference store, a seeded random source and
// a host bridge with nothing pending: what each game test starts from.
class Fixture {
public:
    Fixture() {
        eng::Engine::instance().reset();
        eng::installPhysics();
        prefs_ = eng::PrefStore::open(":memory:");
        eng::PrefStore::setCurrent(prefs_.get());
        eng::Random::seed(1);
        eng::HostBridge::instance().clearPending();
        eng::HostBridge::instance().clearSentLog();
    }
    ~Fixture() {
        eng::Engine::instance().reset();
        eng::PrefStore::setCurrent(nullptr);
    }
    eng::World& world() { return eng::Engine::instance().world(); }
    // Runs n frames of 1/60 s, as headless runs do.
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::instance().runFrame(1.0 / 60.0);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

private:
    std::unique_ptr<eng::PrefStore> prefs_;
};

}  // namespace gametest
