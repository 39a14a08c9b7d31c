#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace eng {

// Every function here reports a file that does not load with one logged error line naming
// file, object and field, and leaves the world as it was: what the load created is destroyed
// (removed at the next sweep) before any of it woke up. None of them throws.

// Builds a scene document (JSON text) into world inside a batch; label names it in messages.
bool loadSceneText(World& world, std::string_view text, const std::string& label);
// Builds a Tiled map (.tmj text); dir is the folder its tilesets and templates are found from.
bool loadMapText(World& world, std::string_view text, const std::string& label, const std::string& dir);
// Finds (see Assets::findScene), reads and builds a scene or level.
bool loadScene(World& world, const std::string& nameOrPath);

// Finds, reads and checks a scene or level, and reads the prefab files it needs, without
// touching any world. Null with error set (not logged) when it cannot be read.
std::unique_ptr<PreparedScene> prepareScene(const std::string& nameOrPath, std::string& canonicalName,
                                            std::string& error);
// The resolver for SceneManager::setResolver: prepareScene over the assets folder.
SceneResolver makeSceneResolver();

}  // namespace eng
