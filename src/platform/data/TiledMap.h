#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/Tilemap.h"
#include "platform/math/Vector2.h"

namespace eng {

// A custom property of a map, layer or object, its value already in the form fields take:
// colours "#RRGGBBAA", object references {"id": N} (null for none), classes as objects.
struct TiledProperty {
    std::string name;
    std::string type;
    nlohmann::json value;
};

struct TiledTileLayer {
    std::string name;
    int index = 0;  // position among the map's tile layers, in file order
    int width = 0, height = 0;
    std::vector<uint32_t> gids;  // as stored (top row first), flip bits included
    Vector2 offset{0, 0};        // world units
    Vector2 parallax{1, 1};
    float opacity = 1;
    bool visible = true;
    std::vector<TiledProperty> properties;
};

struct TiledObjectDef {
    int id = 0;
    std::string name;
    std::string className;  // Tiled 1.9+ "class", older "type"
    std::string label;      // how messages name it: "<name>#<id>" or "#<id>"
    Vector2 position{0, 0}; // centre, world units
    Vector2 size{0, 0};     // world units
    float rotation = 0;     // degrees, counter-clockwise (Tiled's clockwise negated)
    std::vector<TiledProperty> properties;
};

// A .tmj file read and checked, with its external tilesets and object templates.
struct TiledMapModel {
    std::string file;  // as messages name it
    int width = 0, height = 0;
    int tileWidth = 0, tileHeight = 0;
    std::vector<TiledProperty> properties;
    std::vector<TilesetInfo> tilesets;
    std::vector<TiledTileLayer> tileLayers;
    std::vector<TiledObjectDef> objects;
    const TiledProperty* property(const std::string& name) const;
};

// Gid bits Tiled uses for flips and rotations.
constexpr uint32_t kGidFlipHorizontal = 0x80000000u;
constexpr uint32_t kGidFlipVertical = 0x40000000u;
constexpr uint32_t kGidFlipDiagonal = 0x20000000u;
constexpr uint32_t kGidRotateHex120 = 0x10000000u;
constexpr uint32_t kGidMask = 0x0FFFFFFFu;

// Reads a map; dir is the folder relative files (tilesets, templates) are found from. Raises
// a LoadFailure on any problem.
TiledMapModel parseTiledMap(std::string_view text, const std::string& file, const std::string& dir);

// A rectangle of cells: column x, row y (rows counted from the top), w by h cells.
struct CellRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const CellRect&) const = default;
};

// Covers the set cells of a width x height grid (row-major, top row first) with few
// rectangles: maximal horizontal runs per row, then runs of the same span in consecutive
// rows stacked into one. Rectangles come in order of their top row, then column. Stops once it has
// more than maxRects (the caller refuses such ground).
std::vector<CellRect> mergeSolidCells(const std::vector<bool>& solid, int width, int height,
                                      size_t maxRects = SIZE_MAX);

// Most wall boxes one solid layer may make; a checkerboard of 2048 x 2048 cells would make 2.1 M.
inline constexpr size_t kMaxWallBoxes = 20000;

}  // namespace eng
