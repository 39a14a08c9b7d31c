#pragma once
#include <string>

#include "platform/core/Lifetime.h"

namespace eng {
class Object;
}

// Small shared steps of the home menu, the shop and the wheel.
namespace menus {

// The button-click sound of the surviving audio controller (none: silent).
void clickSound();
void setActive(const eng::Ref<eng::Object>& o, bool active);
bool isShown(const eng::Ref<eng::Object>& o);

// Calls operation `method` of the first component registering it on the scene object named
// `object` (inactive objects too), with a text argument. The host service and the world map sit
// above or beside the menus and are reached this way, by the names the scene data gives them.
// False, with a log line, when there is no such object or operation.
bool callOn(const std::string& object, const std::string& method, const std::string& arg = "");

}  // namespace menus
