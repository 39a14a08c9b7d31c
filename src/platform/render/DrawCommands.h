#pragma once
#include <SDL2/SDL.h>

#include "platform/core/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"

namespace eng {

// All draw commands are in target pixels: origin top-left, x right, y down. Commands sort by
// (layer, order, depth, submission): layer is a SortingLayers index; within one layer and order a
// larger depth (further from the camera, world z) draws first.

// A textured quad.
struct SpriteCmd {
    TexturePtr texture;
    Vector2 position;            // where the pivot lands, px
    Vector2 size;                // drawn size in px; zero takes the source rectangle's size
    Vector2 pivot{0.5f, 0.5f};   // fraction of the size from the image's top-left, of the unmirrored image
    float rotationDeg = 0.0f;    // counter-clockwise as seen on screen, about the pivot
    bool mirrored = false;       // show the image flipped left to right; pass the cache's mirrored texture
                                 // so this costs nothing (a non-mirrored texture is flipped per draw)
    Color tint = Color::white(); // multiplied into the texture's colour and alpha
    SDL_Rect source{0, 0, 0, 0}; // part of the unmirrored image in texture px; zero size = whole texture
    int layer = 0;
    int order = 0;
    float depth = 0.0f;
};

// A straight segment of any width, drawn as a quad.
struct LineCmd {
    Vector2 from;
    Vector2 to;
    float widthPx = 1.0f;         // width at 'from'
    float widthEndPx = -1.0f;     // width at 'to'; negative means widthPx (a tapered line otherwise)
    Color color = Color::white();
    int layer = 0;
    int order = 0;
    float depth = 0.0f;
};

// A filled axis-aligned rectangle.
struct RectCmd {
    SDL_FRect rect{0, 0, 0, 0}; // top-left and size, px
    Color color = Color::white();
    int layer = 0;
    int order = 0;
    float depth = 0.0f;
};

// A prepared text texture drawn 1:1.
struct TextCmd {
    TexturePtr texture;
    Vector2 position;            // top-left, px
    Color tint = Color::white(); // alpha fades the whole text
    int layer = 0;
    int order = 0;
    float depth = 0.0f;
};

}  // namespace eng
