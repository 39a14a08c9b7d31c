#pragma once
#include <string>
#include <string_view>

namespace eng {

// Where the render module finds its data: <root>/art/sprites.json and the SVGs it names,
// <root>/anim/<controller>.json for animator graphs. Main thread only.
class RenderAssets {
public:
    // The assets folder. Default: $PIMBO_ASSETS if set, else "assets" (relative to the working folder).
    static void setRoot(std::string dir);
    static const std::string& root();
    // root + "/" + relative.
    static std::string path(std::string_view relative);
};

}  // namespace eng
