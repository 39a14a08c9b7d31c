#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace eng {

// Runs frames in the fixed order the game relies on:
//   fixed steps (FixedUpdate, physics step, contact events) while 0.02 s is banked,
//   Start of new components, Update, routines and delayed calls, LateUpdate,
//   removal of destroyed objects, scene activation, end-of-frame hooks (prefs commit, render).
// Input events are the caller's job and come before runFrame. Main thread only.
class Engine {
public:
    // Longest frame time accepted, so a stall does not fast-forward the game (seconds).
    static constexpr double kMaxFrameSeconds = 1.0 / 3.0;

    static Engine& instance();

    World& world() { return *world_; }
    SceneManager& scenes() { return scenes_; }

    // Called once per fixed step after FixedUpdate (Time reads the step's values): step the
    // physics world by dt seconds and dispatch that step's contacts. Set by the physics module.
    using StepHook = std::function<void(float dt)>;
    void setPhysicsStep(StepHook hook) { physicsStep_ = std::move(hook); }
    // Runs at the very end of every frame, in the order added (prefs commit, render, ...).
    // Returns an id for removeEndFrameHook.
    int addEndFrameHook(std::function<void()> hook);
    void removeEndFrameHook(int id);

    // One frame given the real seconds since the last one (headless runs pass 1/60).
    void runFrame(double realSeconds);

    // Fresh world and clock, hooks kept (tests and new runs).
    void reset();

private:
    Engine();
    std::unique_ptr<World> world_;
    SceneManager scenes_;
    StepHook physicsStep_;
    struct Hook {
        int id;
        std::function<void()> fn;
    };
    std::vector<Hook> endFrame_;
    int nextHookId_ = 1;
    double accumulator_ = 0;
};

}  // namespace eng
