/*
 * Fires one kind of pointer event: the data-bound calls first, then the matching C++ listeners in
 * the order they were added.
 */
#include "platform/ui/EventTrigger.h"

namespace eng {

void EventTrigger::addListener(Kind kind, Listener fn) { listeners_.emplace_back(kind, std::move(fn)); }

void EventTrigger::fire(Kind kind) {
    if (!isActiveAndEnabled()) return;
    invokeUiCalls(kind == Kind::Down ? pointerDown : kind == Kind::Up ? pointerUp : pointerClick);
    // A listener may add listeners; run the ones present now.
    const auto snapshot = listeners_;
    // All kinds share one list, so the kind is tested here; an empty function would throw if
    // called.
    for (const auto& [k, fn] : snapshot)
        if (k == kind && fn) fn();
}

ENG_REGISTER(EventTrigger) {
    t.field("pointerDown", &EventTrigger::pointerDown);
    t.field("pointerUp", &EventTrigger::pointerUp);
    t.field("pointerClick", &EventTrigger::pointerClick);
}

}  // namespace eng
