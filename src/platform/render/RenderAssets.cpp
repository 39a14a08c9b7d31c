/*
 * Keeps one process-wide assets folder, read from the environment on first use and replaceable
 * through setRoot, and builds paths below it.
 */
#include "platform/render/RenderAssets.h"

#include <cstdlib>

namespace eng {
namespace {
std::string& rootSlot() {
    static std::string root = [] {
        // A variable that is set but empty counts as unset.
        const char* env = std::getenv("PIMBO_ASSETS");
        return std::string(env && *env ? env : "assets");
    }();
    return root;
}
}  // namespace

void RenderAssets::setRoot(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    rootSlot() = std::move(dir);
}

const std::string& RenderAssets::root() { return rootSlot(); }

std::string RenderAssets::path(std::string_view relative) {
    std::string p = rootSlot();
    p += '/';
    p += relative;
    return p;
}

}  // namespace eng
