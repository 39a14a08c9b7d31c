#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiCall.h"

namespace eng {

// Marks a panel whose buttons keyboard and pad can walk: while it is the topmost open scope, the
// arrows or d-pad move a visible focus between its interactable buttons (those of nested scopes
// excluded), Enter or A clicks the focused one, and Escape or B goes back: it clicks cancelButton
// when that one is usable, else runs onCancel. A scope without either leaves Escape to the game.
class FocusScope : public Component {
    ENG_COMPONENT(FocusScope)
public:
    // Focused when the scope opens (empty, hidden or not interactable: the first button in order).
    Ref<Object> firstSelected;
    Ref<Object> cancelButton;
    std::vector<UiCall> onCancel;

    // Engine use (UiFocus): the button focused when this scope was last on top.
    Ref<Object> lastFocused;
};

}  // namespace eng
