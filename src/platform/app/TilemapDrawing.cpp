#include "platform/app/TilemapDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/Tilemap.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"

namespace eng {

namespace {

// Per-world marker so the draw source is added once.
struct TilemapDrawingInstalled {
    explicit TilemapDrawingInstalled(World&) {}
    bool done = false;
};

std::string imagePath(const std::string& image) {
    if (!image.empty() && image.front() == '/') return image;
    return RenderAssets::path(image);
}

void drawLayer(DrawContext& ctx, const Tilemap& tm) {
    if (!tm.visible || tm.width <= 0 || tm.height <= 0 || tm.tilesets.empty()) return;
    const float ppu = ctx.pixelsPerUnit();
    const int tilePx = std::max(1, static_cast<int>(std::lround(ppu)));
    const Vector3 origin3 = tm.transform().position();
    // Parallax: a layer with factor f moves f times as fast as the camera.
    const WorldRect view = ctx.visibleRect();
    const Vector2 cam{(view.xMin + view.xMax) * 0.5f, (view.yMin + view.yMax) * 0.5f};
    const Vector2 origin{origin3.x + (1.0f - tm.parallax.x) * cam.x, origin3.y + (1.0f - tm.parallax.y) * cam.y};

    const int x0 = std::max(0, static_cast<int>(std::floor(view.xMin - origin.x)));
    const int x1 = std::min(tm.width - 1, static_cast<int>(std::floor(view.xMax - origin.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(view.yMin - origin.y)));
    const int y1 = std::min(tm.height - 1, static_cast<int>(std::floor(view.yMax - origin.y)));
    if (x0 > x1 || y0 > y1) return;

    const int layer = ctx.layer(tm.sortingLayer.empty() ? "Ground" : tm.sortingLayer);
    const Color tint{1, 1, 1, std::clamp(tm.opacity, 0.0f, 1.0f)};
    // One texture per tileset sheet at this frame's tile size.
    std::vector<TexturePtr> sheets(tm.tilesets.size());
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int gid = tm.gidAt(x, y);
            if (gid == 0) continue;
            const TilesetInfo* ts = tm.tilesetFor(gid);
            if (!ts || ts->tileWidth <= 0 || ts->tileHeight <= 0) continue;
            const int local = gid - ts->firstGid;
            SpriteCmd cmd;
            if (!ts->image.empty() && ts->columns > 0) {
                const size_t si = static_cast<size_t>(ts - tm.tilesets.data());
                const int rows = std::max(1, (ts->tileCount + ts->columns - 1) / ts->columns);
                if (!sheets[si]) {
                    // Margins and spacing scale with the tiles.
                    const float k = static_cast<float>(tilePx) / static_cast<float>(ts->tileWidth);
                    const int sheetW = static_cast<int>(std::lround(ts->imageWidth * k));
                    const int sheetH = static_cast<int>(std::lround(ts->imageHeight * k));
                    sheets[si] = ctx.textures.get(imagePath(ts->image), std::max(1, sheetW), std::max(1, sheetH));
                }
                if (!sheets[si]) continue;
                const float k = static_cast<float>(tilePx) / static_cast<float>(ts->tileWidth);
                const int col = local % ts->columns, row = local / ts->columns;
                if (row >= rows) continue;
                cmd.texture = sheets[si];
                cmd.source = SDL_Rect{static_cast<int>(std::lround((ts->margin + col * (ts->tileWidth + ts->spacing)) * k)),
                                      static_cast<int>(std::lround((ts->margin + row * (ts->tileHeight + ts->spacing)) * k)),
                                      tilePx, tilePx};
            } else {
                const auto it = std::find_if(ts->tiles.begin(), ts->tiles.end(),
                                             [&](const TileImage& t) { return t.id == local; });
                if (it == ts->tiles.end()) continue;
                cmd.texture = ctx.textures.get(imagePath(it->image), tilePx, tilePx);
                if (!cmd.texture) continue;
            }
            // Edges from rounded screen positions, so neighbouring tiles meet without seams.
            const Vector2 tl = ctx.worldToScreen({origin.x + static_cast<float>(x), origin.y + static_cast<float>(y + 1)});
            const Vector2 br = ctx.worldToScreen({origin.x + static_cast<float>(x + 1), origin.y + static_cast<float>(y)});
            const float left = std::round(tl.x), top = std::round(tl.y);
            cmd.position = {left, top};
            cmd.size = {std::round(br.x) - left, std::round(br.y) - top};
            cmd.pivot = {0, 0};
            cmd.mirrored = (tm.flipsAt(x, y) & Tilemap::FlipHorizontal) != 0;
            cmd.tint = tint;
            cmd.layer = layer;
            cmd.order = tm.order;
            ctx.list.add(std::move(cmd));
        }
    }
}

}  // namespace

void installTilemapDrawing(World& world) {
    auto& mark = world.system<TilemapDrawingInstalled>();
    if (mark.done) return;
    mark.done = true;
    World* w = &world;
    world.system<Renderer>().addDrawSource([w](DrawContext& ctx) {
        for (Tilemap* tm : w->FindObjectsOfType<Tilemap>()) drawLayer(ctx, *tm);
    });
}

}  // namespace eng
