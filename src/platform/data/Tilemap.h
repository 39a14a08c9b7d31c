#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace eng {

// One image of an image-collection tileset (tile id -> its own picture).
struct TileImage {
    int id = 0;
    std::string image;
    int width = 0;
    int height = 0;
    bool operator==(const TileImage&) const = default;
};

// A tileset as a tile layer needs it to draw: gids from firstGid on index its tiles. Image paths
// are relative to the assets folder when they lie inside it.
struct TilesetInfo {
    int firstGid = 1;
    std::string name;
    std::string image;  // one sheet of tiles; empty for an image collection
    int imageWidth = 0, imageHeight = 0;
    int tileWidth = 0, tileHeight = 0;  // pixels
    int columns = 0, tileCount = 0;
    int margin = 0, spacing = 0;
    std::vector<TileImage> tiles;  // per-tile images of a collection
    bool operator==(const TilesetInfo&) const = default;
};

// The tiles of one map layer, for the renderer. Data only: it draws nothing itself.
// Cell (x, y) covers local [x, x+1] x [y, y+1] in world units, y up, (0, 0) the layer's
// bottom-left corner; cells are stored bottom row first.
class Tilemap : public Component {
    ENG_COMPONENT(Tilemap)
public:
    // Flip bits Tiled stores in the top of a gid, as flags per cell.
    enum Flip : int { FlipHorizontal = 1, FlipVertical = 2, FlipDiagonal = 4, FlipHex120 = 8 };

    int width = 0;
    int height = 0;
    std::vector<int> cells;  // gid per cell, flip bits removed, 0 = empty
    std::vector<int> flips;  // Flip flags per cell; empty when no cell is flipped
    std::vector<TilesetInfo> tilesets;  // by ascending firstGid
    std::string layerName;
    int order = 0;  // draw order among layers, higher on top
    std::string sortingLayer;
    Vector2 parallax{1, 1};
    float opacity = 1;
    bool visible = true;

    // Gid at cell (x, y) (y up), 0 outside the layer.
    int gidAt(int x, int y) const;
    // Flip flags at cell (x, y), 0 outside or unflipped.
    int flipsAt(int x, int y) const;
    // The tileset holding gid, nullptr for 0 or a gid no tileset covers.
    const TilesetInfo* tilesetFor(int gid) const;
};

template <>
struct FieldCodec<TileImage> {
    static const char* typeName() { return "tileimage"; }
    static json get(const TileImage& t);
    static bool set(TileImage& t, const json& j, RefResolver&, std::string& err);
    static void copy(TileImage& d, const TileImage& s, const RemapFn&) { d = s; }
};

template <>
struct FieldCodec<TilesetInfo> {
    static const char* typeName() { return "tileset"; }
    static json get(const TilesetInfo& t);
    static bool set(TilesetInfo& t, const json& j, RefResolver& r, std::string& err);
    static void copy(TilesetInfo& d, const TilesetInfo& s, const RemapFn&) { d = s; }
};

}  // namespace eng
