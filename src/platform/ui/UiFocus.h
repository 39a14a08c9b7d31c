#pragma once
#include <vector>

#include "platform/core/Lifetime.h"

namespace eng {

class FocusScope;
class Input;
class Object;
struct UiDrawContext;
struct UiNode;

// What the menus read from keyboard and pad in one frame. The pad's A also presses the jump key
// (Up) and B the fire key (Space), so those folds are taken apart here.
struct NavInput {
    bool left = false, right = false, up = false, down = false;
    bool confirm = false, cancel = false;
    // A mouse button or finger went down: the player is pointing, the focus ring hides.
    bool pointerPressed = false;

    static NavInput read(const Input& input);
    bool anyMove() const { return left || right || up || down; }
};

// Keyboard and pad focus over the canvases: the topmost open FocusScope owns the focus, which sits on
// one of its interactable buttons; moves go to the nearest button in the pressed direction on
// screen. The ring shows from the start and after any menu key, and hides while the mouse or touch
// is used. Main thread; owned by UiSystem.
class UiFocus {
public:
    // Which of the frame's menu keys were used (the caller swallows them for the game).
    struct Used {
        bool moves = false, confirm = false, cancel = false;
    };

    // One frame over the nodes of the last layout (draw order). Clicks and cancels run handlers.
    Used step(const std::vector<UiNode>& nodes, const NavInput& in);

    // The topmost open scope and its focused button from the last step (null when none).
    FocusScope* scope() const;
    Object* focused() const { return focused_.get(); }
    // Puts the focus on `button` of the open scope `owner` (a map placing its character): at once
    // when that scope is on top, else when it next is. The next step keeps it only if it is one of
    // the scope's focusable buttons.
    void moveTo(FocusScope& owner, Object* button);
    bool ringVisible() const { return visible_; }

    // The focusable buttons of a scope in draw order.
    static std::vector<const UiNode*> buttonsOf(const FocusScope& scope, const std::vector<UiNode>& nodes);

    // Queues the ring around the focused button.
    void draw(UiDrawContext& ctx, const std::vector<UiNode>& nodes) const;

private:
    Object* pickDefault(FocusScope& scope, const std::vector<const UiNode*>& buttons) const;
    Ref<Object> scope_;
    Ref<Object> focused_;
    bool visible_ = true;
};

// Clicks a button as a pointer would (down, up, click on every Button and EventTrigger of o).
void clickUiElement(Object& o);

}  // namespace eng
