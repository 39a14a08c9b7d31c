#pragma once
#include <vector>

#include "platform/data/LoadSession.h"
#include "platform/data/TiledMap.h"

namespace eng {

// Name of the prefab every level gets unless its map says otherwise (map property "sharedPrefab").
inline constexpr const char* kDefaultSharedPrefab = "LevelShared";
// Physics layer of ground walls unless the tile layer's property "layer" says otherwise.
constexpr int kDefaultWallLayer = 8;

// Builds a read map into the session's world: the "Map" object with its MapProperties, the
// shared level prefab, one Tilemap object per tile layer (with "wall" boxes for solid ones),
// then one object per map object, its prefab named by its class. Raises on errors.
void buildTiledMap(LoadSession& s, const TiledMapModel& map);

// Prefab names a map needs: the shared prefab (when named explicitly or present) and classes.
void collectMapPrefabNames(const TiledMapModel& map, std::vector<std::string>& out);

}  // namespace eng
