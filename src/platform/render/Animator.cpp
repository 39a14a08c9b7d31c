/*
 * Runs a state graph and turns the current state and the time spent in it into a sprite name for a
 * renderer or another component that takes names. LateUpdate goes through step, which adds time,
 * takes a transition if one applies and has applyFrame write the name that frameName picks.
 * Parameters of every type are kept as floats in values_, in the order the graph declares them, so
 * one index fits both lists. Setters, getters and Play load the graph on demand through
 * ensureGraph, while the const readers give an empty result until it is there.
 */
#include "platform/render/Animator.h"

#include <cmath>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/EnabledField.h"
#include "platform/render/SpriteNameTarget.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {
namespace {
// Accumulated frame times land a hair short of a frame boundary; this keeps frames on their beat.
constexpr float kTimeSlack = 1e-4f;

const char* typeName(AnimParamType t) {
    switch (t) {
        case AnimParamType::Bool: return "bool";
        case AnimParamType::Float: return "float";
        case AnimParamType::Int: return "int";
        case AnimParamType::Trigger: return "trigger";
    }
    return "?";
}

// One log line per controller and name in the whole run: game code sets parameters every frame.
std::unordered_set<std::string>& reported() {
    static std::unordered_set<std::string> seen;
    return seen;
}
bool firstReport(const std::string& key) { return reported().insert(key).second; }
}  // namespace

ENG_REGISTER(Animator) {
    t.field("controller", &Animator::controller);
    t.field("speed", &Animator::speed);
    t.field("target", &Animator::target);
    t.property("state", &Animator::currentState);
    t.property("frame", &Animator::currentFrame);
    t.method("SetTrigger", &Animator::SetTrigger);
    t.method("ResetTrigger", &Animator::ResetTrigger);
    t.method("Play", &Animator::Play);
    addEnabledField("Animator");
}

bool Animator::ensureGraph() {
    // A failed load is remembered as well, so a bad name is not tried again every frame; only a
    // different controller name loads anew and resets parameters and state.
    if (loadTried_ && controller == loadedController_) return graph_ != nullptr;
    loadTried_ = true;
    loadedController_ = controller;
    graph_ = controller.empty() ? nullptr : AnimatorGraph::load(controller);
    values_.clear();
    state_ = -1;
    stateTime_ = 0;
    if (!graph_) return false;
    for (const auto& p : graph_->params()) values_.push_back(p.defaultValue);
    enter(graph_->entry());
    return true;
}

const AnimatorGraph* Animator::graph() {
    ensureGraph();
    return graph_.get();
}

void Animator::OnEnable() {
    // Coming back on starts the graph over from its entry state; parameters keep their values.
    if (ensureGraph()) enter(graph_->entry());
    applyFrame();
}

void Animator::LateUpdate() { step(Time::deltaTime() * speed); }

void Animator::enter(int state) {
    state_ = state;
    stateTime_ = 0;
}

void Animator::step(float dt) {
    if (!ensureGraph() || state_ < 0) return;
    stateTime_ += dt;
    const AnimatorGraph::State& cur = graph_->states()[state_];
    // Measured before any transition, against the state being left. With the slack, a 1 s state
    // counts as finished at 0.99995 s.
    const bool finished = stateTime_ + kTimeSlack >= cur.duration();
    for (const auto& t : graph_->transitions()) {
        if (t.from != AnimatorGraph::kAnyState && t.from != state_) continue;
        // Without this, an any-state transition whose condition stays true would re-enter its own
        // state on every step and hold it on the first frame.
        if (t.from == AnimatorGraph::kAnyState && t.to == state_ && !t.toSelf) continue;
        if (t.exitWhenFinished && !finished) continue;
        if (!conditionsHold(t)) continue;
        // Triggers are cleared only once the whole transition is taken; one that fails another
        // condition leaves them set for a later step.
        for (const auto& c : t.conditions)
            if (c.op == AnimatorGraph::Op::Trigger) values_[c.param] = 0;
        enter(t.to);
        break;
    }
    applyFrame();
}

// All conditions must hold, so a transition with none always passes and is then limited only by
// its source state and exitWhenFinished.
bool Animator::conditionsHold(const AnimatorGraph::Transition& t) const {
    for (const auto& c : t.conditions) {
        const float v = values_[c.param];
        bool ok = false;
        switch (c.op) {
            case AnimatorGraph::Op::Equal: ok = v == c.value; break;
            case AnimatorGraph::Op::NotEqual: ok = v != c.value; break;
            case AnimatorGraph::Op::Greater: ok = v > c.value; break;
            case AnimatorGraph::Op::Less: ok = v < c.value; break;
            case AnimatorGraph::Op::Trigger: ok = v != 0; break;
        }
        if (!ok) return false;
    }
    return true;
}

std::string Animator::currentState() const {
    if (!graph_ || state_ < 0) return {};
    return graph_->states()[state_].name;
}

const std::string* Animator::frameName() const {
    if (!graph_ || state_ < 0) return nullptr;
    const auto& s = graph_->states()[state_];
    if (s.frames.empty()) return nullptr;
    const int n = static_cast<int>(s.frames.size());
    // The slack here is a fraction of a frame: at 10 fps, 0.299995 s gives 2.99995, which the
    // slack lifts to frame 3 instead of 2.
    int i = static_cast<int>(std::floor(stateTime_ * s.fps + kTimeSlack));
    // With 4 frames, index 5 wraps to 1 when looping and stays at 3 otherwise. The max below
    // covers negative time, which a negative speed can produce.
    i = s.loop ? i % n : std::min(i, n - 1);
    return &s.frames[static_cast<size_t>(std::max(0, i))];
}

std::string Animator::currentFrame() const {
    const std::string* f = frameName();
    return f ? *f : std::string();
}

void Animator::applyFrame() {
    const std::string* frame = frameName();
    if (!frame) return;
    // nameTarget_ is a plain pointer, so it is used only while nameTargetOwner_ still refers to
    // the component behind it.
    if (nameTarget_ && nameTargetOwner_) {
        nameTarget_->setSpriteName(*frame);
        return;
    }
    if (!renderer_) {
        Object* o = target.empty() ? &gameObject() : gameObject().Find(target);
        SpriteRenderer* sr = o ? o->GetComponent<SpriteRenderer>() : nullptr;
        // A SpriteRenderer wins; only without one does the first component that takes sprite names
        // get the frame.
        if (!sr && o) {
            for (const auto& c : o->components()) {
                if (auto* named = dynamic_cast<SpriteNameTarget*>(c.get())) {
                    nameTargetOwner_.reset(c.get());
                    nameTarget_ = named;
                    named->setSpriteName(*frame);
                    return;
                }
            }
        }
        if (!sr) {
            if (firstReport(gameObject().path() + "\n#target"))
                log::warn(gameObject().path(), ": Animator finds no SpriteRenderer",
                          target.empty() ? std::string() : " at '" + target + "'");
            return;
        }
        renderer_.reset(sr);
    }
    if (renderer_->sprite != *frame) renderer_->sprite = *frame;
}

void Animator::reportUnknown(const std::string& name, const char* what) {
    if (firstReport(controller + "\n" + name))
        log::warn("animator '", controller, "' (", gameObject().path(), "): ", what, " '", name, "' ignored");
}

// Returns the index into values_, or -1 after a report, which setters treat as nothing to do and
// getters as false or 0.
int Animator::param(const std::string& name, AnimParamType type) {
    if (!ensureGraph()) {
        reportUnknown(name, "no graph, parameter");
        return -1;
    }
    const int i = graph_->paramIndex(name);
    if (i < 0) {
        reportUnknown(name, "unknown parameter");
        return -1;
    }
    if (graph_->params()[i].type != type) {
        // The requested type is part of the key, so asking for one name as two wrong types logs
        // both.
        if (firstReport(controller + "\n" + name + "\n" + typeName(type)))
            log::warn("animator '", controller, "': parameter '", name, "' is a ", typeName(graph_->params()[i].type),
                      ", not a ", typeName(type), "; ignored");
        return -1;
    }
    return i;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = param(name, AnimParamType::Bool); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = param(name, AnimParamType::Float); i >= 0) values_[i] = value;
}
void Animator::SetInteger(const std::string& name, int value) {
    // A float holds whole numbers exactly up to 16777216; 16777217 would read back as 16777216.
    if (int i = param(name, AnimParamType::Int); i >= 0) values_[i] = static_cast<float>(value);
}
void Animator::SetTrigger(const std::string& name) {
    // Stays set until a transition uses it or ResetTrigger clears it; setting it twice before that
    // counts once.
    if (int i = param(name, AnimParamType::Trigger); i >= 0) values_[i] = 1.0f;
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = param(name, AnimParamType::Trigger); i >= 0) values_[i] = 0.0f;
}
bool Animator::GetBool(const std::string& name) {
    const int i = param(name, AnimParamType::Bool);
    return i >= 0 && values_[i] != 0;
}
float Animator::GetFloat(const std::string& name) {
    const int i = param(name, AnimParamType::Float);
    return i >= 0 ? values_[i] : 0.0f;
}
int Animator::GetInteger(const std::string& name) {
    const int i = param(name, AnimParamType::Int);
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
void Animator::forgetReports() { reported().clear(); }

bool Animator::HasParameter(const std::string& name) { return ensureGraph() && graph_->paramIndex(name) >= 0; }

bool Animator::Play(const std::string& stateName) {
    if (!ensureGraph()) return false;
    const int s = graph_->stateIndex(stateName);
    if (s < 0) {
        reportUnknown(stateName, "unknown state");
        return false;
    }
    // Skips transitions and their conditions, leaves set triggers alone, and restarts the state
    // even if it is already current. The sprite changes at once, not at the next LateUpdate.
    enter(s);
    applyFrame();
    return true;
}

}  // namespace eng
