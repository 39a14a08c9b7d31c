/*
 * Registers a tile layer's fields, answers questions about its cells and converts its tilesets to
 * and from JSON. A gid read from a cell can be passed to tilesetFor to find the tileset that draws
 * it. Both JSON readers go through the member helper, fill a fresh value and assign it only once
 * all the members have been read, so a failed read leaves the target as it was.
 */
#include "platform/data/Tilemap.h"

namespace eng {

ENG_REGISTER(Tilemap) {
    t.field("width", &Tilemap::width);
    t.field("height", &Tilemap::height);
    t.field("cells", &Tilemap::cells);
    t.field("flips", &Tilemap::flips);
    t.field("tilesets", &Tilemap::tilesets);
    t.field("layerName", &Tilemap::layerName);
    t.field("order", &Tilemap::order);
    t.field("sortingLayer", &Tilemap::sortingLayer);
    t.field("parallax", &Tilemap::parallax);
    t.field("opacity", &Tilemap::opacity);
    t.field("visible", &Tilemap::visible);
}

int Tilemap::gidAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // Row-major index, widened before multiplying so large layers don't overflow int: with width
    // 10, cell (3, 2) is 2 * 10 + 3 = 23.
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    // A cells list shorter than width * height reads as empty past its end.
    return i < cells.size() ? cells[i] : 0;
}

int Tilemap::flipsAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    // The size check is also the normal path for an unflipped layer, whose flips list is empty.
    return i < flips.size() ? flips[i] : 0;
}

const TilesetInfo* Tilemap::tilesetFor(int gid) const {
    if (gid <= 0) return nullptr;
    const TilesetInfo* hit = nullptr;
    // Takes the highest firstGid not above gid, whatever the list order: with tilesets starting at
    // 1 and 101, gid 150 picks the second.
    for (const auto& ts : tilesets)
        if (ts.firstGid <= gid && (!hit || ts.firstGid > hit->firstGid)) hit = &ts;
    // With firstGid 101 and tileCount 50, gid 150 is the last one covered and 151 gives nullptr. A
    // tileCount of 0 sets no upper limit.
    if (hit && hit->tileCount > 0 && gid - hit->firstGid >= hit->tileCount) return nullptr;
    return hit;
}

namespace {
// Reads an optional member of a JSON object through its own codec.
template <typename M>
bool member(const json& j, const char* key, M& out, RefResolver& r, std::string& err) {
    auto it = j.find(key);
    // A missing key is no error: out keeps the value it came with.
    if (it == j.end()) return true;
    if (!FieldCodec<M>::set(out, *it, r, err)) {
        // Puts the key before the codec's message, so an error inside a nested object shows where
        // it arose.
        err = std::string(key) + ": " + err;
        return false;
    }
    return true;
}
}  // namespace

json FieldCodec<TileImage>::get(const TileImage& t) {
    return json{{"id", t.id}, {"image", t.image}, {"width", t.width}, {"height", t.height}};
}

bool FieldCodec<TileImage>::set(TileImage& t, const json& j, RefResolver& r, std::string& err) {
    if (!j.is_object()) {
        err = "expected a tile image object, got " + std::string(j.type_name());
        return false;
    }
    TileImage v;
    if (!member(j, "id", v.id, r, err) || !member(j, "image", v.image, r, err) || !member(j, "width", v.width, r, err) ||
        !member(j, "height", v.height, r, err))
        return false;
    t = v;
    return true;
}

json FieldCodec<TilesetInfo>::get(const TilesetInfo& t) {
    json tiles = json::array();
    for (const auto& ti : t.tiles) tiles.push_back(FieldCodec<TileImage>::get(ti));
    return json{{"firstGid", t.firstGid},     {"name", t.name},           {"image", t.image},
                {"imageWidth", t.imageWidth}, {"imageHeight", t.imageHeight}, {"tileWidth", t.tileWidth},
                {"tileHeight", t.tileHeight}, {"columns", t.columns},     {"tileCount", t.tileCount},
                {"margin", t.margin},         {"spacing", t.spacing},     {"tiles", tiles}};
}

bool FieldCodec<TilesetInfo>::set(TilesetInfo& t, const json& j, RefResolver& r, std::string& err) {
    if (!j.is_object()) {
        err = "expected a tileset object, got " + std::string(j.type_name());
        return false;
    }
    // Starts from defaults, so a key absent from the JSON resets that member instead of keeping
    // t's old value.
    TilesetInfo v;
    if (!member(j, "firstGid", v.firstGid, r, err) || !member(j, "name", v.name, r, err) ||
        !member(j, "image", v.image, r, err) || !member(j, "imageWidth", v.imageWidth, r, err) ||
        !member(j, "imageHeight", v.imageHeight, r, err) || !member(j, "tileWidth", v.tileWidth, r, err) ||
        !member(j, "tileHeight", v.tileHeight, r, err) || !member(j, "columns", v.columns, r, err) ||
        !member(j, "tileCount", v.tileCount, r, err) || !member(j, "margin", v.margin, r, err) ||
        !member(j, "spacing", v.spacing, r, err) || !member(j, "tiles", v.tiles, r, err))
        return false;
    t = std::move(v);
    return true;
}

}  // namespace eng
