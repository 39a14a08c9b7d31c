#pragma once
#include <cstdint>
#include <string>

#include "platform/render/Texture.h"

namespace eng {

struct SpriteDef;

// What a drawable remembers between frames so a steady frame does no lookups and no rasterising:
// the resolved sprite entry, the texture it drew last and the size it is waiting to settle at.
// Owned by the drawable, filled in by the Renderer.
struct TextureSlot {
    std::string name;               // sprite name the entry was resolved for
    const SpriteDef* def = nullptr; // null when the name is unknown or empty
    uint64_t indexGeneration = 0;
    TexturePtr texture;
    int width = 0, height = 0;      // texture size in px
    bool mirrored = false;
    uint64_t cacheSerial = 0;       // which TextureCache the texture came from
    int pendingWidth = 0, pendingHeight = 0;
    int stableFrames = 0;           // frames the wanted size has stayed at pending*
    uint32_t tint = 0xFFFFFFFFu;    // colour baked into the texture (RGBA8; white = none)
    uint32_t pendingTint = 0xFFFFFFFFu;
    int tintFrames = 0;             // frames the wanted tint has stayed at pendingTint
};

// A sorting layer name resolved to its index.
struct LayerSlot {
    std::string name;
    int index = 0;
    uint64_t generation = 0;
};

}  // namespace eng
