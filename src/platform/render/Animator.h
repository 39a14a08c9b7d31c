#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"
#include "platform/render/AnimatorGraph.h"

namespace eng {

class SpriteRenderer;
class SpriteNameTarget;

// Plays the state graph named by controller on a SpriteRenderer: the one on this object, or on the
// child at path `target` (without one, on a component that takes sprite names, such as a UI Image). Game code sets parameters; after every Update (in LateUpdate, on scaled
// time x speed) the animator advances the current state, takes at most one transition whose
// conditions hold (any-state transitions first, then the current state's, in file order; a
// transition that uses a trigger consumes it) and writes the frame's sprite name. Parameter names
// the graph does not declare are ignored with one log line per name.
class Animator : public Component {
    ENG_COMPONENT(Animator)
public:
    std::string controller;  // graph name: assets/anim/<controller>.json
    float speed = 1.0f;      // playback rate; 0 holds the frame
    std::string target;      // child path of the SpriteRenderer to drive; empty = this object

    void OnEnable() override;
    void LateUpdate() override;

    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Current values; false / 0 for unknown names (logged once).
    bool GetBool(const std::string& name);
    float GetFloat(const std::string& name);
    int GetInteger(const std::string& name);
    bool HasParameter(const std::string& name);
    // Each unknown parameter or missing renderer is logged once per run; this forgets which
    // were, so a test that fails on warnings sees them again.
    static void forgetReports();

    // Jumps to a state from its first frame; false if the graph has no such state.
    bool Play(const std::string& stateName);
    // Name of the current state; empty without a graph.
    std::string currentState() const;
    bool IsInState(const std::string& stateName) const { return currentState() == stateName; }
    // Seconds (scaled x speed) spent in the current state.
    float stateTime() const { return stateTime_; }
    // Sprite name of the current frame; empty without a graph or frames.
    std::string currentFrame() const;
    // The graph in use (loaded on first need), or nullptr.
    const AnimatorGraph* graph();

    // Advances by dt seconds (already scaled) and applies the result; LateUpdate calls it.
    void step(float dt);

private:
    bool ensureGraph();
    int param(const std::string& name, AnimParamType type);
    bool conditionsHold(const AnimatorGraph::Transition& t) const;
    void enter(int state);
    void applyFrame();
    const std::string* frameName() const;
    void reportUnknown(const std::string& name, const char* what);

    std::shared_ptr<const AnimatorGraph> graph_;
    std::string loadedController_;
    bool loadTried_ = false;
    std::vector<float> values_;
    int state_ = -1;
    float stateTime_ = 0;
    Ref<SpriteRenderer> renderer_;
    Ref<Component> nameTargetOwner_;
    SpriteNameTarget* nameTarget_ = nullptr;
};

}  // namespace eng
