#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class AnimParamType { Bool, Float, Int, Trigger };

// A state graph for Animator, read from assets/anim/<name>.json (format in docs/render.md).
// Immutable once built; animators share one instance per name.
class AnimatorGraph {
public:
    struct Param {
        std::string name;
        AnimParamType type = AnimParamType::Bool;
        float defaultValue = 0;  // bools and ints are stored as floats too
    };
    enum class Op { Equal, NotEqual, Greater, Less, Trigger };
    struct Condition {
        int param = 0;
        Op op = Op::Equal;
        float value = 0;
    };
    struct State {
        std::string name;
        std::vector<std::string> frames;  // sprite names
        float fps = 10.0f;
        bool loop = true;
        // Seconds one pass through the frames takes (0 without frames or frame rate).
        float duration() const;
    };
    static constexpr int kAnyState = -1;
    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;  // all must hold
        bool exitWhenFinished = false;      // also wait until the state has played through once
        bool toSelf = false;                // any-state transitions: may restart the state they lead to
    };

    // The graph called name (assets/anim/<name>.json under RenderAssets' root), read once and kept;
    // nullptr with one log line naming the file and the field when it does not load.
    static std::shared_ptr<const AnimatorGraph> load(const std::string& name);
    // Builds a graph from JSON text; nullptr and error set ("state 'run': field 'fps': ...") on failure.
    static std::shared_ptr<const AnimatorGraph> parse(const std::string& text, const std::string& name, std::string& error);
    // Makes load(name) answer graph from now on (tests, generated graphs); nullptr forgets the name.
    static void define(const std::string& name, std::shared_ptr<const AnimatorGraph> graph);

    const std::string& name() const { return name_; }
    const std::vector<Param>& params() const { return params_; }
    const std::vector<State>& states() const { return states_; }
    // Transitions in file order; those from any state first.
    const std::vector<Transition>& transitions() const { return transitions_; }
    int entry() const { return entry_; }
    // Index of the named parameter or state, or -1.
    int paramIndex(const std::string& name) const;
    int stateIndex(const std::string& name) const;

private:
    std::string name_;
    std::vector<Param> params_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int entry_ = 0;
};

}  // namespace eng
