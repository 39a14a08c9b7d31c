#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/host/HostBridge.h"

namespace eng {

// What the game tells the engine's application shell.
struct GameConfig {
    std::string title = "Pimbo";
    std::string firstScene;  // opened when --scene is not given
    std::string assetDir;    // where the game data is when not next to the executable
    std::string version = "1.0.0";  // the installed app's version text
    // The only operations the host may call besides delivering rewards (see HostBridge).
    std::vector<HostCallback> hostCallbacks;
    // Runs before a scene named from outside is opened (--scene, a script's `scene`), with the name
    // as asked, so the game can set up what its own menus would have set before it.
    std::function<void(const std::string&)> beforeDirectScene;
};

// The whole program: command line, preference store, host bridge, scene loading, the frame loop
// (windowed or headless) and scenario scripts. Returns the process exit code.
int runApp(const std::vector<std::string>& args, const GameConfig& game);

// Applies the project's layer collision matrix from a physics settings file ("ignore": pairs of
// layers that never touch); every layer touches every other when the file is missing.
void loadPhysicsSettings(const std::string& path);

}  // namespace eng
