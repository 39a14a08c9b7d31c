#include <string>
#include <vector>

#include "platform/app/App.h"

int main(int argc, char** argv) {
    eng::GameConfig game;
    game.firstScene = "Level1";
    return eng::runApp(std::vector<std::string>(argv, argv + argc), game);
}
