#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/DrawCommands.h"

namespace eng {

class RenderDevice;

// What the last flush did.
struct DrawStats {
    int submitted = 0;  // commands flushed
    int drawn = 0;      // commands that reached the renderer
    int culled = 0;     // commands entirely outside the target (or degenerate)
    int drawCalls = 0;  // SDL draw calls and direct blits; consecutive lines (and, on GPU renderers,
                        // rotated sprites of one texture) share a call
};

// Collects a frame's draw commands and draws them in sorting order. Reused every frame.
// On software devices the cheap cases take the fast paths measured there: whole-pixel sprites and
// texts without modulation are blitted straight onto the frame, rectangles are blended into it by an
// integer loop, rotated sprites go through SDL_RenderCopyEx (faster than triangles in SDL's
// rasteriser); on GPU renderers rotated sprites of one texture are batched into one geometry call.
class DrawList {
public:
    // Queue a command; it is drawn by the next flush.
    void add(SpriteCmd cmd);
    void add(const LineCmd& cmd);
    void add(const RectCmd& cmd);
    void add(TextCmd cmd);
    // Commands queued since the last flush.
    size_t size() const { return items_.size(); }
    // Sorts by (layer, order, depth, submission), culls what lies outside the current render target,
    // draws the rest onto it and empties the list (keeping its memory, so a steady frame allocates
    // nothing). Call between RenderDevice::beginFrame and present.
    DrawStats flush(RenderDevice& device);
    // Drops all queued commands without drawing.
    void clear();

private:
    enum class Kind : uint8_t { Sprite, Line, Rect, Text };
    struct Item {
        int layer, order;
        float depth;
        uint32_t seq;
        Kind kind;
        uint32_t index;
    };

    void drawSprite(const SpriteCmd& c, DrawStats& stats);
    void drawText(const TextCmd& c, DrawStats& stats);
    void drawLine(const LineCmd& c, DrawStats& stats);
    void drawRect(const RectCmd& c, DrawStats& stats);
    // Blends (or, opaque, fills) the rectangle straight into the frame surface: several times faster
    // than the software renderer's blended fill. False when the surface's layout does not suit.
    bool blendRect(const RectCmd& c);
    // Geometry batching: consecutive quads with the same texture (null for plain colour) go in one call.
    void batchQuad(SDL_Texture* tex, const SDL_Vertex (&v)[4], DrawStats& stats);
    void flushBatch(DrawStats& stats);
    void push(Kind kind, int layer, int order, float depth, size_t index);
    bool visible(float xMin, float yMin, float xMax, float yMax) const;

    std::vector<Item> items_;
    std::vector<SpriteCmd> sprites_;
    std::vector<LineCmd> lines_;
    std::vector<RectCmd> rects_;
    std::vector<TextCmd> texts_;

    // Direct blits must not overtake drawing still queued in the renderer.
    void syncRenderer();
    void rendererUsed() { rendererDirty_ = true; }

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* direct_ = nullptr;
    bool software_ = false;
    bool rendererDirty_ = false;
    float targetW_ = 0, targetH_ = 0;
    SDL_Texture* batchTex_ = nullptr;
    std::vector<SDL_Vertex> batchVerts_;
    std::vector<int> batchIndices_;
};

}  // namespace eng
