#pragma once
#include <string>

namespace eng {

// Loads the player's own gamepad mappings (SDL's gamecontrollerdb.txt format) from file, so a pad
// SDL does not know yet can be set up without a new build. Returns the number of mappings added,
// 0 when the file does not exist; a file that cannot be read is logged and adds none. Call after
// SDL's game-controller subsystem started and before pads are opened.
int LoadControllerMappings(const std::string& file);

}  // namespace eng
