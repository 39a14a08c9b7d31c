/*
 * Gives the core tests a component that logs its callbacks into one process-wide journal, plus
 * helpers that reset the engine and step it by hand. A test calls freshWorld() first, then builds
 * objects, advances with frames() and compares the journal with the expected order.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace coretest {

// Every callback a Recorder sees, as "<object>.<callback>", in order.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public eng::Component {
    ENG_COMPONENT(Recorder)
public:
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void Ping() { note("Ping"); }
    void Say(std::string s) { note("Say:" + s); }

    int hp = 3;
    float speed = 1.5f;
    std::string label = "x";
    eng::Ref<eng::Object> buddy;

private:
    // The owner's name is read at each call, so a clone logs under its own name, as in
    // "Coin(Clone).Awake".
    void note(const std::string& what) { journal().push_back(gameObject().name() + "." + what); }
};

// A fresh engine, world and clock for each test.
inline eng::World& freshWorld() {
    eng::Engine::instance().reset();
    eng::Engine::instance().setPhysicsStep(nullptr);
    // Cleared after the reset, so anything logged while the reset runs is dropped too.
    journal().clear();
    return eng::Engine::instance().world();
}

inline void frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) eng::Engine::instance().runFrame(dt);
}

}  // namespace coretest
