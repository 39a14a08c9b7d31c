#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/math/Vector2.h"

namespace eng {

// One entry of the sprite index (assets/art/sprites.json).
struct SpriteDef {
    std::string name;
    std::string file;               // image path, resolved against the index file's folder
    Vector2 size{1.0f, 1.0f};       // drawn size in world units at scale 1
    Vector2 pivot{0.5f, 0.5f};      // the point placed at the object's position, as a fraction of the
                                    // size from the unmirrored image's bottom-left (x right, y up)
    float border[4] = {0, 0, 0, 0}; // 9-slice insets in world units: left, bottom, right, top
    bool hasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

// Sprite names to image files, sizes and pivots. Entries stay at the same address until the next
// load or clear (generation() tells holders of a pointer when that happened).
class SpriteIndex {
public:
    // The index at RenderAssets' art/sprites.json, read on first use and again after the root changes.
    static SpriteIndex& shared();

    // Replaces the contents with the file's. Entries with a bad field are left out with one log line
    // each ("<file>: sprite '<name>': field '<field>': <what>"); false (index emptied) if the file
    // itself is missing or not an index.
    bool load(const std::string& path);
    // Same, from text; baseDir resolves the files, sourceName names it in messages.
    bool loadText(const std::string& text, const std::string& baseDir, const std::string& sourceName);
    // Adds or replaces one entry (generated sprites, tests).
    void add(SpriteDef def);
    void clear();

    // The entry called name, or nullptr.
    const SpriteDef* find(const std::string& name) const;
    size_t size() const { return sprites_.size(); }
    // Changes whenever entries may have moved or changed.
    uint64_t generation() const { return generation_; }

private:
    std::unordered_map<std::string, SpriteDef> sprites_;
    uint64_t generation_ = 1;
    std::string loadedRoot_;
    bool loaded_ = false;
};

}  // namespace eng
