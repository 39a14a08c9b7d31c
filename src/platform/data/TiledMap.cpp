/*
 * Reads Tiled's JSON maps into a TiledMapModel and merges solid cells into rectangles, without
 * touching a world. parseTiledMap gives the document to a MapReader, which reads the map size,
 * then the tilesets, then the layers; the order matters because layers are checked against the
 * size and tile id ranges already in the model. JSON access goes through a Reader, whose getters
 * check type and range and raise with the name of the file being read. Groups are flattened on the
 * way, and pixel positions counted down from the top become tile units counted up from the bottom.
 */
#include "platform/data/TiledMap.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "platform/core/Color.h"
#include "platform/data/Assets.h"
#include "platform/data/LoadError.h"

namespace eng {
namespace {

using json = nlohmann::json;

constexpr long long kMaxMapSide = 100000;
// Bounds the memory a layer can ask for: a 4096 by 4096 map is exactly at the limit, although each
// side may be far longer on its own.
constexpr long long kMaxMapCells = 1LL << 24;
constexpr long long kMaxTilePixels = 4096;
// Bounds the recursion of readLayers. The top list has depth 0, so sixteen nested groups pass and
// a seventeenth raises.
constexpr int kMaxGroupDepth = 16;
constexpr double kPi = 3.14159265358979323846;

// Reading one file (the map, or an external tileset or template) with its messages.
struct Reader {
    std::string file;
    // Relative paths inside the file start from this folder, so an external file needs a Reader of
    // its own.
    std::string dir;

    // Being noreturn, it lets callers use a pointer or value right after the check that guards it.
    [[noreturn]] void raise(const std::string& object, const std::string& field, const std::string& what) const {
        raiseLoad(file, object, field, what);
    }

    // The pointer leads into j. A key whose value is null still counts as found, so the getters
    // report it as a wrong type instead of using the default.
    const json* find(const json& j, const char* key) const {
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }

    // Only a value that is present is checked against lo..hi; def is returned as given and may lie
    // outside. hi must not be negative, since it is compared as unsigned.
    long long integer(const json& j, const char* key, long long def, long long lo, long long hi, const std::string& object,
                      bool required = false) const {
        const json* v = find(j, key);
        if (!v) {
            if (required) raise(object, key, "missing");
            return def;
        }
        if (!v->is_number_integer()) raise(object, key, "expected a whole number, got " + kindOf(*v));
        // A huge unsigned number would turn negative as a long long. It is replaced by hi + 1,
        // which fails the next test: with hi 4096, the largest 64-bit value becomes 4097.
        const long long x = v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(hi)
                                ? hi + 1
                                : v->get<long long>();
        if (x < lo || x > hi) raise(object, key, std::to_string(x) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
        return x;
    }

    double number(const json& j, const char* key, double def, const std::string& object) const {
        const json* v = find(j, key);
        if (!v) return def;
        if (!v->is_number()) raise(object, key, "expected a number, got " + kindOf(*v));
        std::string err;
        // Results end up as floats in the model, so a value has to pass the float check before it
        // is used.
        if (!checkValue(*v, NumberRange::Float, err)) raise(object, key, err);
        return v->get<double>();
    }

    // A missing key and an empty text look the same to the caller.
    std::string text(const json& j, const char* key, const std::string& object) const {
        const json* v = find(j, key);
        if (!v) return {};
        if (!v->is_string()) raise(object, key, "expected a text, got " + kindOf(*v));
        return v->get<std::string>();
    }

    bool flag(const json& j, const char* key, bool def, const std::string& object) const {
        const json* v = find(j, key);
        if (!v) return def;
        if (!v->is_boolean()) raise(object, key, "expected true or false, got " + kindOf(*v));
        return v->get<bool>();
    }

    // A file named inside this one, as stored paths name it (relative to the assets folder when inside it).
    std::string assetPath(const std::string& relative) const { return Assets::display(Assets::resolve(dir, relative)); }
};

// Only s is lowered, so suffix must be given in lower case.
bool endsWithCi(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

// Tiled writes colours as #AARRGGBB (or #RRGGBB); fields read #RRGGBBAA.
bool tiledColor(const std::string& t, std::string& out) {
    // Used only to check the digits; the result is passed on as text.
    Color c;
    if (t.size() == 9 && t[0] == '#') {
        // Moves the alpha pair to the end: "#80FF0000" becomes "#FF000080".
        const std::string rgba = "#" + t.substr(3) + t.substr(1, 2);
        if (!Color::parseHex(rgba, c)) return false;
        out = rgba;
        return true;
    }
    if (t.size() == 7 && Color::parseHex(t, c)) {
        // Without an alpha pair the colour is opaque: "#00FF00" becomes "#00FF00FF".
        out = t + "FF";
        return true;
    }
    return false;
}

// Checks a value against its declared type and brings it to the form the builder expects. The
// result is null in two cases only, an unset colour and object id 0, and buildTiledMap and
// applyProperty treat null specially.
TiledProperty readProperty(const Reader& r, const std::string& object, const std::string& name, std::string type,
                           const json& value) {
    TiledProperty p{name, type, nullptr};
    std::string err;
    // Whole-number properties may be any int (coin rewards, counts); every other number is a
    // position, size or tuning value and must be sane.
    if (!checkValue(value, type == "int" ? NumberRange::Int : NumberRange::Float, err)) r.raise(object, name, err);
    // Each branch calls this before reading the value, so the typed get calls after it cannot meet
    // another type.
    auto expect = [&](bool ok, const char* what) {
        if (!ok) r.raise(object, name, std::string("a ") + type + " property needs " + what + ", got " + kindOf(value));
    };
    if (type.empty() || type == "string" || type == "file") {
        expect(value.is_string(), "a text");
        p.value = value;
    } else if (type == "int") {
        expect(value.is_number_integer(), "a whole number");
        p.value = value;
    } else if (type == "float") {
        expect(value.is_number(), "a number");
        p.value = value;
    } else if (type == "bool") {
        expect(value.is_boolean(), "true or false");
        p.value = value;
    } else if (type == "color") {
        expect(value.is_string(), "a colour text");
        const std::string t = value.get<std::string>();
        std::string rgba;
        if (t.empty())
            p.value = nullptr;  // an unset colour leaves the field alone
        else if (tiledColor(t, rgba))
            p.value = rgba;
        else
            r.raise(object, name, "'" + t + "' is not a colour like #AARRGGBB");
    } else if (type == "object") {
        expect(value.is_number_integer(), "an object id");
        const long long id = value.get<long long>();
        // Wraps the id, so 12 becomes {"id": 12}, which keeps a reference distinct from a plain
        // number. buildTiledMap unwraps it again for the map's own property list.
        p.value = id == 0 ? json(nullptr) : json{{"id", id}};
    } else if (type == "class") {
        expect(value.is_object(), "an object of members");
        p.value = value;
    } else {
        r.raise(object, name, "unknown property type '" + type + "'");
    }
    return p;
}

// Returns at most one entry for each name, so a lookup that takes the first match is enough. A
// missing "properties" key gives an empty list.
std::vector<TiledProperty> readProperties(const Reader& r, const json& j, const std::string& object) {
    std::vector<TiledProperty> out;
    const json* props = r.find(j, "properties");
    if (!props) return out;
    // Later entries of one name replace earlier ones; the index keeps that linear in the count.
    std::unordered_map<std::string, size_t> at;
    auto add = [&](TiledProperty p) {
        // Records the index the new entry is about to get. A repeated name overwrites in place and
        // keeps the first position: a, b, a gives the second a, then b.
        const auto [it, isNew] = at.try_emplace(p.name, out.size());
        if (!isNew) {
            out[it->second] = std::move(p);
            return;
        }
        out.push_back(std::move(p));
    };
    if (props->is_object()) {
        // Files from Tiled before 1.2 keep properties as a plain name -> value object.
        for (const auto& [name, v] : props->items()) {
            // Integers are tested before numbers in general, because an integer passes both tests.
            // Lists, objects and null fall through to "string" and are then refused by
            // readProperty.
            const char* type = v.is_boolean() ? "bool" : v.is_number_integer() ? "int" : v.is_number() ? "float" : "string";
            add(readProperty(r, object, name, type, v));
        }
        return out;
    }
    if (!props->is_array()) r.raise(object, "properties", "expected a list, got " + kindOf(*props));
    for (const auto& p : *props) {
        if (!p.is_object()) r.raise(object, "properties", "expected a property object, got " + kindOf(p));
        const std::string name = r.text(p, "name", object);
        if (name.empty()) r.raise(object, "properties", "a property has no name");
        const json* v = r.find(p, "value");
        if (!v) r.raise(object, name, "property has no value");
        add(readProperty(r, object, name, r.text(p, "type", object), *v));
    }
    return out;
}

// firstGid comes from the map, since the same tileset file may start at another id in each map.
// object is the label for messages, empty for an external file whose name already identifies it.
TilesetInfo readTileset(const Reader& r, const json& ts, int firstGid, const std::string& object) {
    if (!ts.is_object()) r.raise(object, "", "expected a tileset object, got " + kindOf(ts));
    TilesetInfo t;
    t.firstGid = firstGid;
    t.name = r.text(ts, "name", object);
    if (const std::string image = r.text(ts, "image", object); !image.empty()) t.image = r.assetPath(image);
    // The upper limits here and below keep every cast to int in range. A missing size reads as 0.
    t.imageWidth = static_cast<int>(r.integer(ts, "imagewidth", 0, 0, 1 << 20, object));
    t.imageHeight = static_cast<int>(r.integer(ts, "imageheight", 0, 0, 1 << 20, object));
    t.tileWidth = static_cast<int>(r.integer(ts, "tilewidth", 0, 0, kMaxTilePixels, object));
    t.tileHeight = static_cast<int>(r.integer(ts, "tileheight", 0, 0, kMaxTilePixels, object));
    t.columns = static_cast<int>(r.integer(ts, "columns", 0, 0, 1 << 20, object));
    // A count of 0 stands for unknown, and gidKnown then accepts any id from firstGid on.
    t.tileCount = static_cast<int>(r.integer(ts, "tilecount", 0, 0, kGidMask, object));
    t.margin = static_cast<int>(r.integer(ts, "margin", 0, 0, 1 << 20, object));
    t.spacing = static_cast<int>(r.integer(ts, "spacing", 0, 0, 1 << 20, object));
    if (const json* tiles = r.find(ts, "tiles")) {
        if (!tiles->is_array()) r.raise(object, "tiles", "expected a list, got " + kindOf(*tiles));
        for (const auto& tile : *tiles) {
            if (!tile.is_object()) r.raise(object, "tiles", "expected a tile object, got " + kindOf(tile));
            TileImage ti;
            // The id is required even for tiles that are skipped just below for having no picture.
            ti.id = static_cast<int>(r.integer(tile, "id", 0, 0, kGidMask, object, true));
            const std::string image = r.text(tile, "image", object);
            if (image.empty()) continue;  // per-tile data other than a picture is not kept
            ti.image = r.assetPath(image);
            ti.width = static_cast<int>(r.integer(tile, "imagewidth", 0, 0, 1 << 20, object));
            ti.height = static_cast<int>(r.integer(tile, "imageheight", 0, 0, 1 << 20, object));
            t.tiles.push_back(std::move(ti));
        }
    }
    return t;
}

// Accepts spaces and line breaks between the digits. On any other foreign character, or a digit
// after padding, it sets ok to false and returns an empty list.
std::vector<uint8_t> decodeBase64(const std::string& s, bool& ok) {
    std::vector<uint8_t> out;
    out.reserve(s.size() / 4 * 3);
    unsigned acc = 0;
    // Number of bits in acc not yet written out; it is 0, 2, 4 or 6 between characters.
    int bits = 0;
    size_t pad = 0;
    ok = true;
    for (char c : s) {
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+') v = 62;
        else if (c == '/') v = 63;
        else if (c == '=') { ++pad; continue; }
        else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        else { ok = false; return {}; }
        if (pad) { ok = false; return {}; }  // data after padding
        // Old bits are never cleared: they move up and drop off the unsigned value, and the mask
        // below picks out one byte. "AQID" has the digits 0, 16, 8, 3 and yields the bytes 1, 2,
        // 3.
        acc = (acc << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    // Fewer than 8 leftover bits are dropped. The caller compares the byte count with the cell
    // count.
    return out;
}

// What a layer inherits from the groups around it. Offsets add up, parallax and opacity multiply,
// and a hidden group hides its content; the defaults change nothing, so they serve as the start
// for the top list.
struct LayerFrame {
    double offsetX = 0, offsetY = 0;  // pixels
    Vector2 parallax{1, 1};
    float opacity = 1;
    bool visible = true;
};

// Fills a model it does not own, which has to outlive the reader. Meant for one document, as
// tilesets and layers are appended to what the model already holds.
class MapReader {
public:
    MapReader(TiledMapModel& m, Reader r) : m_(m), r_(std::move(r)) {}

    void read(const json& doc) {
        if (!doc.is_object()) r_.raise("", "", "expected a Tiled map object, got " + kindOf(doc));
        // A missing orientation is taken as orthogonal.
        if (const std::string o = r_.text(doc, "orientation", ""); !o.empty() && o != "orthogonal")
            r_.raise("", "orientation", "only orthogonal maps are supported, not " + o);
        if (r_.flag(doc, "infinite", false, ""))
            r_.raise("", "infinite", "infinite maps are not supported; give the map a fixed size");
        m_.width = static_cast<int>(r_.integer(doc, "width", 0, 1, kMaxMapSide, "", true));
        m_.height = static_cast<int>(r_.integer(doc, "height", 0, 1, kMaxMapSide, "", true));
        // Multiplied as long long: two sides of 100000 give 10000000000, too large for an int.
        if (static_cast<long long>(m_.width) * m_.height > kMaxMapCells) r_.raise("", "width", "map has too many cells");
        m_.tileWidth = static_cast<int>(r_.integer(doc, "tilewidth", 0, 1, kMaxTilePixels, "", true));
        m_.tileHeight = static_cast<int>(r_.integer(doc, "tileheight", 0, 1, kMaxTilePixels, "", true));
        m_.properties = readProperties(r_, doc, "Map");
        // Must come before the layers, since each tile id in a layer is looked up in the finished
        // tileset list.
        readTilesets(doc);
        if (const json* layers = r_.find(doc, "layers")) readLayers(*layers, LayerFrame{}, 0);
    }

private:
    void readTilesets(const json& doc) {
        const json* list = r_.find(doc, "tilesets");
        if (!list) return;
        if (!list->is_array()) r_.raise("", "tilesets", "expected a list, got " + kindOf(*list));
        for (const auto& ts : *list) {
            if (!ts.is_object()) r_.raise("", "tilesets", "expected a tileset object, got " + kindOf(ts));
            // Read from the map's entry for embedded and external tilesets alike.
            const int firstGid = static_cast<int>(r_.integer(ts, "firstgid", 0, 1, kGidMask, "tileset", true));
            const std::string source = r_.text(ts, "source", "tileset");
            if (source.empty()) {
                const std::string label = "tileset " + r_.text(ts, "name", "tileset");
                m_.tilesets.push_back(readTileset(r_, ts, firstGid, label));
                continue;
            }
            const std::string label = "tileset " + source;
            if (endsWithCi(source, ".tsx"))
                r_.raise(label, "source", "XML tilesets are not supported; save the tileset as JSON (.tsj)");
            const std::string path = Assets::resolve(r_.dir, source);
            std::string text;
            if (!Assets::readText(path, text)) r_.raise(label, "source", "cannot read " + Assets::display(path));
            // A separate Reader makes image paths start from the tileset's own folder and messages
            // name the tileset file.
            Reader ext{Assets::display(path), std::filesystem::path(path).parent_path().string()};
            const json tsDoc = parseDocument(text, ext.file);
            m_.tilesets.push_back(readTileset(ext, tsDoc, firstGid, ""));
        }
        // gidKnown depends on this order, and so does the check below, which compares neighbours
        // only.
        std::sort(m_.tilesets.begin(), m_.tilesets.end(),
                  [](const TilesetInfo& a, const TilesetInfo& b) { return a.firstGid < b.firstGid; });
        for (size_t i = 1; i < m_.tilesets.size(); ++i)
            if (m_.tilesets[i].firstGid == m_.tilesets[i - 1].firstGid)
                r_.raise("", "tilesets", "two tilesets start at gid " + std::to_string(m_.tilesets[i].firstGid));
    }

    // Expects an id without flip flags. The last tileset starting at or below gid owns it: with
    // starts 1 and 101 and 50 tiles in the second, 120 has offset 19 and is known, while 151 has
    // offset 50 and is not.
    bool gidKnown(uint32_t gid) const {
        const TilesetInfo* hit = nullptr;
        for (const auto& ts : m_.tilesets)
            if (static_cast<uint32_t>(ts.firstGid) <= gid) hit = &ts;
        if (!hit) return false;
        return hit->tileCount == 0 || gid - static_cast<uint32_t>(hit->firstGid) < static_cast<uint32_t>(hit->tileCount);
    }

    // Walks the list in file order and goes into groups where they stand, so tile layers and
    // objects from all groups end up in two flat lists.
    void readLayers(const json& list, const LayerFrame& frame, int depth) {
        if (!list.is_array()) r_.raise("", "layers", "expected a list, got " + kindOf(list));
        if (depth > kMaxGroupDepth) r_.raise("", "layers", "layer groups nested too deeply");
        for (const auto& layer : list) {
            if (!layer.is_object()) r_.raise("", "layers", "expected a layer object, got " + kindOf(layer));
            const std::string name = r_.text(layer, "name", "layer");
            // The label is for messages; a layer with an empty name is labelled by its id.
            const std::string label = name.empty() ? "layer " + std::to_string(r_.integer(layer, "id", 0, 0, kGidMask, "layer")) : name;
            // A fresh copy for each layer keeps siblings apart. A layer with offsetx 8 and opacity
            // 0.5 inside a group with offsetx 16 and opacity 0.5 ends at offset 24 and opacity
            // 0.25.
            LayerFrame f = frame;
            f.offsetX += r_.number(layer, "offsetx", 0, label);
            f.offsetY += r_.number(layer, "offsety", 0, label);
            f.parallax.x *= static_cast<float>(r_.number(layer, "parallaxx", 1, label));
            f.parallax.y *= static_cast<float>(r_.number(layer, "parallaxy", 1, label));
            f.opacity *= static_cast<float>(r_.number(layer, "opacity", 1, label));
            f.visible = f.visible && r_.flag(layer, "visible", true, label);
            const std::string type = r_.text(layer, "type", label);
            if (type == "tilelayer") {
                readTileLayer(layer, name, label, f);
            } else if (type == "objectgroup") {
                readObjectLayer(layer, label, f);
            } else if (type == "group") {
                // The combined frame goes down to the content. A group without a list is simply
                // empty.
                if (const json* inner = r_.find(layer, "layers")) readLayers(*inner, f, depth + 1);
            } else if (type != "imagelayer") {
                r_.raise(label, "type", "unknown layer type '" + type + "'");
            }
        }
    }

    void readTileLayer(const json& layer, const std::string& name, const std::string& label, const LayerFrame& f) {
        TiledTileLayer t;
        t.name = name.empty() ? label : name;
        // Taken before the layer is appended, so it equals the layer's place in tileLayers,
        // counted across groups.
        t.index = static_cast<int>(m_.tileLayers.size());
        t.width = static_cast<int>(r_.integer(layer, "width", m_.width, 1, kMaxMapSide, label));
        t.height = static_cast<int>(r_.integer(layer, "height", m_.height, 1, kMaxMapSide, label));
        // Equal sizes let the cell limit checked for the map hold for each layer, and let rows be
        // turned over with the layer's own height.
        if (t.width != m_.width || t.height != m_.height)
            r_.raise(label, "width", "layer is " + std::to_string(t.width) + "x" + std::to_string(t.height) + ", the map " +
                                         std::to_string(m_.width) + "x" + std::to_string(m_.height));
        if (r_.find(layer, "chunks")) r_.raise(label, "chunks", "chunked (infinite) layers are not supported");
        // Pixels become tiles, and y changes sign because Tiled counts downwards: offsety 32 with
        // 16 pixel tiles gives -2.
        t.offset = Vector2{static_cast<float>(f.offsetX / m_.tileWidth), static_cast<float>(-f.offsetY / m_.tileHeight)};
        t.parallax = f.parallax;
        t.opacity = f.opacity;
        t.visible = f.visible;
        t.properties = readProperties(r_, layer, label);
        const size_t cells = static_cast<size_t>(t.width) * static_cast<size_t>(t.height);
        const json* data = r_.find(layer, "data");
        if (!data) r_.raise(label, "data", "missing");
        if (data->is_array()) {
            if (data->size() != cells)
                r_.raise(label, "data", "has " + std::to_string(data->size()) + " cells, the layer " + std::to_string(cells));
            t.gids.reserve(cells);
            for (const auto& g : *data) {
                // Negative and fractional numbers are not unsigned and are refused. The full
                // 32-bit range is allowed because flip flags sit above the tile id.
                if (!g.is_number_unsigned() || g.get<unsigned long long>() > 0xFFFFFFFFull)
                    r_.raise(label, "data", "cell " + std::to_string(t.gids.size()) + " is not a tile id");
                t.gids.push_back(static_cast<uint32_t>(g.get<unsigned long long>()));
            }
        } else if (data->is_string()) {
            const std::string enc = r_.text(layer, "encoding", label);
            if (enc != "base64") r_.raise(label, "encoding", "text tile data must be base64, not '" + enc + "'");
            if (const std::string c = r_.text(layer, "compression", label); !c.empty())
                r_.raise(label, "compression",
                         "compressed tile data (" + c + ") is not supported; save with CSV or uncompressed Base64 layers");
            bool ok = false;
            const std::vector<uint8_t> bytes = decodeBase64(data->get<std::string>(), ok);
            if (!ok) r_.raise(label, "data", "is not valid base64");
            // Each cell takes four bytes, and the loop below reads exactly that many.
            if (bytes.size() != cells * 4)
                r_.raise(label, "data", "has " + std::to_string(bytes.size() / 4) + " cells, the layer " + std::to_string(cells));
            t.gids.resize(cells);
            // The lowest byte comes first: 5, 1, 0, 0 gives 5 + 256 = 261. Building the number by
            // shifts gives the same result on any machine.
            for (size_t i = 0; i < cells; ++i)
                t.gids[i] = static_cast<uint32_t>(bytes[i * 4]) | static_cast<uint32_t>(bytes[i * 4 + 1]) << 8 |
                            static_cast<uint32_t>(bytes[i * 4 + 2]) << 16 | static_cast<uint32_t>(bytes[i * 4 + 3]) << 24;
        } else {
            r_.raise(label, "data", "expected a list of tile ids, got " + kindOf(*data));
        }
        // Covers both data forms. The flags are masked for the lookup only; gids keeps them
        // because the builder needs them. Id 0 is an empty cell.
        for (size_t i = 0; i < cells; ++i) {
            const uint32_t gid = t.gids[i] & kGidMask;
            if (gid != 0 && !gidKnown(gid))
                r_.raise(label, "data",
                         "tile id " + std::to_string(gid) + " at column " + std::to_string(i % t.width) + ", row " +
                             std::to_string(i / t.width) + " is in no tileset");
        }
        m_.tileLayers.push_back(std::move(t));
    }

    // Returns the template's "object" part, reading each file once. The reference stays valid
    // while more templates are added, since a std::map does not move its entries.
    const json& templateObject(const std::string& source, const std::string& label) {
        const std::string path = Assets::resolve(r_.dir, source);
        auto it = templates_.find(path);
        if (it != templates_.end()) return it->second;
        if (endsWithCi(source, ".tx"))
            r_.raise(label, "template", "XML object templates are not supported; save templates as JSON (.tj)");
        std::string text;
        if (!Assets::readText(path, text)) r_.raise(label, "template", "cannot read " + Assets::display(path));
        const json doc = parseDocument(text, Assets::display(path));
        // contains must come before the lookup, as operator[] on a const json needs the key to
        // exist. The error names the template file, not the map.
        if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object())
            raiseLoad(Assets::display(path), "", "object", "a template needs an \"object\"");
        return templates_.emplace(path, doc["object"]).first->second;
    }

    // Objects take only the offset from the frame; parallax, opacity and visibility are not
    // carried over to them.
    void readObjectLayer(const json& layer, const std::string& layerLabel, const LayerFrame& f) {
        const json* list = r_.find(layer, "objects");
        if (!list) return;
        if (!list->is_array()) r_.raise(layerLabel, "objects", "expected a list, got " + kindOf(*list));
        for (const auto& raw : *list) {
            if (!raw.is_object()) r_.raise(layerLabel, "objects", "expected an object, got " + kindOf(raw));
            const long long id = r_.integer(raw, "id", 0, 0, kGidMask, layerLabel);
            // Serves for messages until the name is known, then grows from "#12" to "Door#12".
            std::string label = "#" + std::to_string(id);
            json merged;
            // Points at raw, or at merged once a template is involved. merged is declared outside
            // the branch so that it lives as long as this pointer.
            const json* o = &raw;
            if (const std::string source = r_.text(raw, "template", label); !source.empty()) {
                // Copies the template, so the changes below do not reach the cached one.
                merged = templateObject(source, label);
                // Keys the object states itself replace the template's. Properties are left out,
                // because a plain overwrite would lose those the object does not repeat.
                for (const auto& [k, v] : raw.items())
                    if (k != "properties" && k != "template") merged[k] = v;
                if (const json* props = r_.find(raw, "properties")) {
                    if (!props->is_array()) r_.raise(label, "properties", "expected a list, got " + kindOf(*props));
                    if (!merged.contains("properties") || !merged["properties"].is_array()) merged["properties"] = json::array();
                    // With speed 2 in the template and speed 5 on the object, the list holds both
                    // and readProperties keeps 5.
                    for (const auto& p : *props) merged["properties"].push_back(p);  // later entries win
                }
                o = &merged;
            }
            TiledObjectDef d;
            d.id = static_cast<int>(id);
            d.name = r_.text(*o, "name", label);
            if (!d.name.empty()) label = d.name + label;
            d.label = label;
            d.className = r_.text(*o, "class", label);
            // The class may stand under either key; "class" wins when both are filled.
            if (d.className.empty()) d.className = r_.text(*o, "type", label);
            const double x = r_.number(*o, "x", 0, label), y = r_.number(*o, "y", 0, label);
            const double w = r_.number(*o, "width", 0, label), h = r_.number(*o, "height", 0, label);
            if (w < 0 || h < 0) r_.raise(label, "width", "negative size");
            const double rot = r_.number(*o, "rotation", 0, label);
            // A nonzero tile id marks a tile object; the flip flags alone do not.
            const bool tile = (static_cast<uint32_t>(r_.integer(*o, "gid", 0, 0, 0xFFFFFFFFLL, label)) & kGidMask) != 0;
            // Rectangles hang from their top-left corner, tile objects stand on their bottom-left;
            // both turn clockwise about that corner.
            const double dx = w / 2, dy = tile ? -h / 2 : h / 2;
            // Turns the vector from the corner to the centre, still in pixels with y pointing
            // down, where a positive angle is clockwise.
            const double a = rot * kPi / 180.0, c = std::cos(a), s = std::sin(a);
            // The layer offset is added after the turn, so the object turns about its own corner.
            const double cx = x + dx * c - dy * s + f.offsetX, cy = y + dx * s + dy * c + f.offsetY;
            // For a 32 by 16 rectangle at 32, 32 with 16 pixel tiles in a map 10 high, the centre
            // is 48, 40, which gives 3 and 10 - 2.5 = 7.5. Turned by 90 degrees, the centre is 24,
            // 48, which gives 1.5 and 7.
            d.position = Vector2{static_cast<float>(cx / m_.tileWidth), static_cast<float>(m_.height - cy / m_.tileHeight)};
            d.size = Vector2{static_cast<float>(w / m_.tileWidth), static_cast<float>(h / m_.tileHeight)};
            // The sign changes with the direction of y: clockwise in Tiled is a negative angle
            // once y points up.
            d.rotation = static_cast<float>(-rot);
            d.properties = readProperties(r_, *o, label);
            m_.objects.push_back(std::move(d));
        }
    }

    TiledMapModel& m_;
    Reader r_;
    std::map<std::string, json> templates_;
};

}  // namespace

// Null when the map has no such property. The pointer leads into the model and must not outlive
// it.
const TiledProperty* TiledMapModel::property(const std::string& name) const {
    for (const auto& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

// file only names the map in messages, while dir is where its tilesets, templates and images are
// looked for. The reader and its template cache end with the call; the model keeps nothing that
// points into them.
TiledMapModel parseTiledMap(std::string_view text, const std::string& file, const std::string& dir) {
    TiledMapModel m;
    m.file = file;
    const json doc = parseDocument(text, file);
    MapReader(m, Reader{file, dir}).read(doc);
    return m;
}

// Goes down row by row, cuts each row into runs of solid cells, and lengthens a rectangle from the
// row above when a run has the same start and width. The rows 110, 110, 111 give a 2 by 2
// rectangle and a 3 by 1 one below it. Rectangles never overlap, but their number is not the
// smallest possible.
std::vector<CellRect> mergeSolidCells(const std::vector<bool>& solid, int width, int height, size_t maxRects) {
    std::vector<CellRect> out;
    // A list shorter than the grid would be read past its end, so it gives no rectangles, as an
    // empty grid does.
    if (width <= 0 || height <= 0 || solid.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return out;
    // Rectangles still growing downwards: each ends at the previous row; sorted by column.
    std::vector<size_t> open, next;
    for (int y = 0; y < height; ++y) {
        next.clear();
        // Moves through open alongside x. Both go left to right, so one pass over open serves the
        // whole row.
        size_t k = 0;
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width;) {
            if (!solid[row + x]) {
                ++x;
                continue;
            }
            int end = x;
            while (end < width && solid[row + end]) ++end;
            while (k < open.size() && out[open[k]].x < x) ++k;
            // Start and width must both match. Otherwise the old rectangle is left out of next,
            // which ends it, and the run starts a new one.
            if (k < open.size() && out[open[k]].x == x && out[open[k]].w == end - x) {
                ++out[open[k]].h;
                next.push_back(open[k]);
            } else {
                out.push_back(CellRect{x, y, end - x, 1});
                // Stops at maxRects + 1 entries, so the caller can tell a cut-off result by its
                // size.
                if (out.size() > maxRects) return out;
                next.push_back(out.size() - 1);
            }
            x = end;
        }
        // Only rectangles that reach this row can grow further. A row without solid cells leaves
        // open empty, so none continues across a gap.
        open.swap(next);
    }
    return out;
}

}  // namespace eng
