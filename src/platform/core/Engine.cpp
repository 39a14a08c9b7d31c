#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace eng {

namespace {
// Banked time within this of a full step counts as a full step, so 50 frames of 0.02 s
// never lose a step to rounding.
constexpr double kStepSlackSeconds = 1e-9;
}  // namespace

Engine& Engine::instance() {
    // Never destroyed: at process exit the objects' callbacks would run against statics that are
    // already gone. The app resets the engine itself before it returns.
    static Engine* engine = new Engine;
    return *engine;
}

Engine::Engine() : world_(std::make_unique<World>()) { World::setCurrent(world_.get()); }

int Engine::addEndFrameHook(std::function<void()> hook) {
    endFrame_.push_back({nextHookId_, std::move(hook)});
    return nextHookId_++;
}

void Engine::removeEndFrameHook(int id) {
    std::erase_if(endFrame_, [id](const Hook& h) { return h.id == id; });
}

void Engine::runFrame(double realSeconds) {
    World& w = *world_;
    World::setCurrent(&w);
    const double unscaled = std::clamp(realSeconds, 0.0, kMaxFrameSeconds);
    const double scaled = unscaled * Time::timeScale_;
    Time::unscaledDeltaTime_ = static_cast<float>(unscaled);
    Time::deltaTime_ = static_cast<float>(scaled);
    Time::unscaledTime_ += unscaled;
    Time::time_ += scaled;
    ++Time::frameCount_;

    const double step = Time::fixedDeltaTime_;
    accumulator_ += scaled;
    while (accumulator_ + kStepSlackSeconds >= step) {
        accumulator_ -= step;
        Time::fixedTime_ += step;
        Time::inFixed_ = true;
        w.runFixedUpdate();
        if (physicsStep_) physicsStep_(static_cast<float>(step));
        Time::inFixed_ = false;
    }
    if (accumulator_ < 0) accumulator_ = 0;

    w.runStart();
    w.runUpdate();
    w.runRoutinesAndInvokes();
    w.runLateUpdate();
    w.sweep();
    scenes_.update(w);
    // Hooks may add or remove hooks; iterate over a snapshot of the ids.
    std::vector<Hook> hooks = endFrame_;
    for (auto& h : hooks) h.fn();
}

void Engine::reset() {
    scenes_.reset();
    world_.reset();
    world_ = std::make_unique<World>();
    World::setCurrent(world_.get());
    Time::reset();
    accumulator_ = 0;
}

}  // namespace eng

namespace eng {

void Time::reset() {
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    time_ = 0;
    fixedTime_ = 0;
    unscaledTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixed_ = false;
}

}  // namespace eng
