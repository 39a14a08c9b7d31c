/*
 * Sets the game's first scene, host callbacks and direct-start hook, then hands the command line
 * and this configuration to the platform's runApp.
 */
#include <string>
#include <vector>

#include "host/HostCallbacks.h"
#include "platform/app/App.h"
#include "play/GameController.h"

int main(int argc, char** argv) {
    eng::GameConfig game;
    game.firstScene = "Home";
    game.hostCallbacks = HostCallbacks();
    game.beforeDirectScene = GameController::PrepareDirectStart;
#ifdef PIMBO_ASSET_DIR
    game.assetDir = PIMBO_ASSET_DIR;
#endif
    return eng::runApp(std::vector<std::string>(argv, argv + argc), game);
}
