/*
 * Runs a button's data-bound calls and C++ listeners for pointer events and picks its tint. Each
 * pointer method checks IsInteractable, then run performs the data-bound calls before the
 * listeners. One id counter serves all three listener lists, so removeListener needs only the id.
 */
#include "platform/ui/Button.h"

#include <algorithm>

namespace eng {

int Button::addOnClick(Listener fn) {
    clickListeners_.push_back({nextListenerId_, std::move(fn)});
    return nextListenerId_++;
}
int Button::addOnPointerDown(Listener fn) {
    downListeners_.push_back({nextListenerId_, std::move(fn)});
    return nextListenerId_++;
}
int Button::addOnPointerUp(Listener fn) {
    upListeners_.push_back({nextListenerId_, std::move(fn)});
    return nextListenerId_++;
}

void Button::removeListener(int id) {
    for (auto* l : {&clickListeners_, &downListeners_, &upListeners_})
        std::erase_if(*l, [id](const Entry& e) { return e.id == id; });
}

void Button::removeAllListeners() {
    clickListeners_.clear();
    downListeners_.clear();
    upListeners_.clear();
}

bool Button::IsInteractable() const { return interactable && isActiveAndEnabled(); }

// The order sets the priority: a button both pressed and hovered shows pressedColor. Only the
// interactable flag selects disabledColor, so an inactive object does not.
Color Button::stateColor() const {
    if (!interactable) return disabledColor;
    if (pressed()) return pressedColor;
    if (hovered_) return highlightedColor;
    return normalColor;
}

void Button::run(const std::vector<UiCall>& calls, const std::vector<Entry>& listeners) {
    invokeUiCalls(calls);
    // Listeners may add or remove listeners (or destroy the button): run a copy.
    const std::vector<Entry> snapshot = listeners;
    for (const auto& e : snapshot)
        if (e.fn) e.fn();
}

void Button::pointerDown() {
    if (IsInteractable()) run(onPointerDown, downListeners_);
}
void Button::pointerUp() {
    if (IsInteractable()) run(onPointerUp, upListeners_);
}
void Button::pointerClick() {
    if (IsInteractable()) run(onClick, clickListeners_);
}

ENG_REGISTER(Button) {
    t.field("interactable", &Button::interactable);
    t.field("onClick", &Button::onClick);
    t.field("onPointerDown", &Button::onPointerDown);
    t.field("onPointerUp", &Button::onPointerUp);
    t.field("transition", &Button::transition);
    t.field("normalColor", &Button::normalColor);
    t.field("highlightedColor", &Button::highlightedColor);
    t.field("pressedColor", &Button::pressedColor);
    t.field("disabledColor", &Button::disabledColor);
    t.field("targetGraphic", &Button::targetGraphic);
    // Registered as properties because they are read through methods, not stored as public fields.
    t.property("pressed", &Button::pressed);
    t.property("focused", &Button::focused);
}

}  // namespace eng
