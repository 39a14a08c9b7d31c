#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiCall.h"

namespace eng {

// Pointer bindings for an element that is not a button, or a button that acts on press and release
// (the on-screen move controls: down starts running, up stops). Runs while active and enabled.
class EventTrigger : public Component {
    ENG_COMPONENT(EventTrigger)
public:
    std::vector<UiCall> pointerDown;
    std::vector<UiCall> pointerUp;
    std::vector<UiCall> pointerClick;

    enum class Kind { Down, Up, Click };
    using Listener = std::function<void()>;
    // Adds a C++ listener run after the data-bound calls of that kind.
    void addListener(Kind kind, Listener fn);

    // Engine use (UiSystem).
    void fire(Kind kind);

private:
    std::vector<std::pair<Kind, Listener>> listeners_;
};

}  // namespace eng
