/*
 * Turns a JSON sprite index into a map from sprite name to SpriteDef. load reads the file and
 * passes its text to loadText, which empties the map, checks the document as a whole and then has
 * parseEntry check the entries one by one. A bad entry is logged and skipped, while a bad document
 * leaves the map empty. shared keeps one process-wide instance on top of this, and clearing or
 * adding raises the generation so that holders of SpriteDef pointers look them up again.
 */
#include "platform/render/SpriteIndex.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/render/RenderAssets.h"

namespace eng {
namespace {
using json = nlohmann::json;
constexpr int kIndexVersion = 1;

// Largest sprite side in world units: the game's backdrops are about 20; far larger ones would be
// rasterised into gigabytes before a frame is drawn.
constexpr double kMaxSpriteUnits = 100.0;

bool readPair(const json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    const double x = j[0].get<double>(), y = j[1].get<double>();
    // The negated form also rejects NaN, which fails both comparisons.
    if (!(std::fabs(x) <= kMaxSpriteUnits && std::fabs(y) <= kMaxSpriteUnits)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// "a/b.json" gives "a" and a bare "b.json" gives ".". "/b.json" gives an empty string, which still
// joins correctly because parseEntry puts a slash after it.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Parses one entry; on failure names the offending field.
bool parseEntry(const std::string& name, const json& e, const std::string& baseDir, SpriteDef& d, std::string& field,
                std::string& what) {
    d.name = name;
    if (!e.is_object()) {
        field = "-";
        what = "expected an object";
        return false;
    }
    auto file = e.find("file");
    if (file == e.end() || !file->is_string() || file->get<std::string>().empty()) {
        field = "file";
        what = "expected a file name";
        return false;
    }
    const std::string f = file->get<std::string>();
    d.file = (!f.empty() && f[0] == '/') ? f : baseDir + "/" + f;
    // Size, pivot and border are optional: a missing field keeps the default from SpriteDef, but
    // one that is present and malformed fails the whole entry.
    if (auto s = e.find("size"); s != e.end()) {
        if (!readPair(*s, d.size) || d.size.x <= 0 || d.size.y <= 0) {
            field = "size";
            what = "expected two positive numbers up to 100";
            return false;
        }
    }
    if (auto p = e.find("pivot"); p != e.end() && !readPair(*p, d.pivot)) {
        field = "pivot";
        what = "expected two numbers within 100 of 0";
        return false;
    }
    if (auto b = e.find("border"); b != e.end()) {
        if (!b->is_array() || b->size() != 4) {
            field = "border";
            what = "expected four numbers (left, bottom, right, top)";
            return false;
        }
        for (int i = 0; i < 4; ++i) {
            if (!(*b)[i].is_number() || !((*b)[i].get<double>() >= 0 && (*b)[i].get<double>() <= kMaxSpriteUnits)) {
                field = "border";
                what = "expected four numbers from 0 to 100";
                return false;
            }
            d.border[i] = (*b)[i].get<float>();
        }
    }
    return true;
}
}  // namespace

SpriteIndex& SpriteIndex::shared() {
    static SpriteIndex index;
    if (!index.loaded_ || index.loadedRoot_ != RenderAssets::root()) {
        // Set before loading and whatever the result, so a missing or broken index is logged once
        // per root instead of being read again on every call.
        index.loaded_ = true;
        index.loadedRoot_ = RenderAssets::root();
        index.load(RenderAssets::path("art/sprites.json"));
    }
    return index;
}

bool SpriteIndex::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        clear();
        log::error(path, ": cannot open the sprite index");
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return loadText(text, folderOf(path), path);
}

bool SpriteIndex::loadText(const std::string& text, const std::string& baseDir, const std::string& sourceName) {
    // Emptying first means a failure below leaves no stale sprites, and the generation rises even
    // when the load fails. That one step also covers the entries added further down.
    clear();
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log::error(sourceName, ": not valid JSON");
        return false;
    }
    if (!doc.contains("version") || doc["version"] != kIndexVersion) {
        log::error(sourceName, ": field 'version': expected ", kIndexVersion);
        return false;
    }
    auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_object()) {
        log::error(sourceName, ": field 'sprites': expected an object of sprite entries");
        return false;
    }
    for (auto it = sprites->begin(); it != sprites->end(); ++it) {
        SpriteDef d;
        std::string field, what;
        if (!parseEntry(it.key(), it.value(), baseDir, d, field, what)) {
            log::error(sourceName, ": sprite '", it.key(), "': field '", field, "': ", what);
            // d may be partly filled here; it belongs to this pass of the loop and never reaches
            // the map.
            continue;
        }
        sprites_.emplace(it.key(), std::move(d));
    }
    return true;
}

void SpriteIndex::add(SpriteDef def) {
    std::string name = def.name;
    sprites_[name] = std::move(def);
    // Needed for a replacement too: the entry keeps its address, but its contents have changed
    // under anyone holding a pointer.
    ++generation_;
}

void SpriteIndex::clear() {
    sprites_.clear();
    ++generation_;
}

const SpriteDef* SpriteIndex::find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace eng
