/*
 * Binds a focus scope's data fields to their names.
 */
#include "platform/ui/FocusScope.h"

namespace eng {

// lastFocused is left out, as it is runtime state.
ENG_REGISTER(FocusScope) {
    t.field("firstSelected", &FocusScope::firstSelected);
    t.field("cancelButton", &FocusScope::cancelButton);
    t.field("onCancel", &FocusScope::onCancel);
}

}  // namespace eng
