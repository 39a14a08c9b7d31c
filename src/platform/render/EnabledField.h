#pragma once
#include "platform/core/TypeRegistry.h"

namespace eng {

// Declares the data field "enabled" (bool) on a component type, mapped to Component::setEnabled.
// Call from the type's ENG_REGISTER block with the type's registry name.
void addEnabledField(const char* typeName);

}  // namespace eng
