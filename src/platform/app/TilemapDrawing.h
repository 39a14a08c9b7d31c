#pragma once

namespace eng {

class World;

// Draws every visible Tilemap of the world with the sprites (sorted by its sorting layer and
// order): only the cells the camera sees, one shared texture per tileset so they batch.
// Call once per world; later calls do nothing.
void installTilemapDrawing(World& world);

}  // namespace eng
