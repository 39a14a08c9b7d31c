#pragma once
#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/UiCall.h"

namespace eng {

// A clickable element. Pointer down, up and click each run their data-bound calls (in order) and then
// the C++ listeners added here. A button that is not interactable (or inactive, or disabled) takes
// pointers like any raycast target but runs nothing. With transition on, the target graphic (this
// object's Image or Text unless targetGraphic names another object) is tinted by the state.
class Button : public Component {
    ENG_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<UiCall> onClick;
    std::vector<UiCall> onPointerDown;
    std::vector<UiCall> onPointerUp;
    bool transition = true;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Object> targetGraphic;

    using Listener = std::function<void()>;
    // Adds a listener; the id removes it again.
    int addOnClick(Listener fn);
    int addOnPointerDown(Listener fn);
    int addOnPointerUp(Listener fn);
    void removeListener(int id);
    void removeAllListeners();

    // Interactable, enabled and active: events run.
    bool IsInteractable() const;
    // Held by a pointer that is still over it (or by a scripted press).
    bool pressed() const { return pressedBy_ > 0; }
    // The mouse hovers over it, or it holds the keyboard and pad focus.
    bool highlighted() const { return hovered_; }
    // It holds the keyboard and pad focus (set by the UI with each layout of the frame).
    bool focused() const { return focused_; }
    // The tint for the current state.
    Color stateColor() const;

    // Engine use (UiSystem): the pointer events; each does nothing when not interactable.
    void pointerDown();
    void pointerUp();
    void pointerClick();

private:
    friend class UiSystem;
    struct Entry {
        int id;
        Listener fn;
    };
    static void run(const std::vector<UiCall>& calls, const std::vector<Entry>& listeners);
    std::vector<Entry> clickListeners_, downListeners_, upListeners_;
    int nextListenerId_ = 1;
    int pressedBy_ = 0;
    bool hovered_ = false;
    bool focused_ = false;
};

}  // namespace eng
