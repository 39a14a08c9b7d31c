/*
 * Hands a gamepad mapping file to SDL after checking its type and size, and turns each failure
 * into zero added mappings.
 */
#include "platform/input/ControllerMappings.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>

#include "platform/core/Log.h"

namespace eng {

namespace {
// A mapping file is a few hundred KB; anything far larger is not one.
constexpr std::uintmax_t kMaxMappingFileBytes = 8u << 20;
}  // namespace

int LoadControllerMappings(const std::string& file) {
    std::error_code ec;
    // With ec given, a failed lookup also reads as missing and returns quietly.
    if (!std::filesystem::exists(file, ec)) return 0;
    // file_size gives the largest uintmax_t on an error, so an unreadable size fails the limit
    // too.
    if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > kMaxMappingFileBytes) {
        log::warn("input: ", file, " is not a gamepad mapping file; ignored");
        return 0;
    }
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0) {
        log::warn("input: gamepad mappings in ", file, " could not be read: ", SDL_GetError());
        return 0;
    }
    log::info("input: ", added, " gamepad mappings from ", file);
    return added;
}

}  // namespace eng
