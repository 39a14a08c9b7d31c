/*
 * Draws tile layers as one sprite command per filled cell. A listener per world keeps the list of
 * live Tilemap components. Each draw first decides which pixel size the tiles have, then walks the
 * layers, clips each to the cells in view and adds the commands. Cut textures are shared between
 * frames through a cache that holds for one device and one tile size, so it is emptied when either
 * changes. The install function must run once per world to hook the drawing into its Renderer.
 */
#include "platform/app/TilemapDrawing.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/data/Tilemap.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"

namespace eng {

namespace {

// Absolute paths pass through unchanged. sheetsReady and tileTexture both resolve names here, so
// they ask the texture cache for the same sheet.
std::string imagePath(const std::string& image) {
    if (!image.empty() && image.front() == '/') return image;
    return RenderAssets::path(image);
}

// Per world: the tile layers alive in it and the cut tile textures of the current tile size.
class TilemapDrawer : public WorldListener {
public:
    // Registers itself as a listener and unregisters in the destructor, so the world must still
    // exist when the drawer goes.
    explicit TilemapDrawer(World& world) : world_(world) { world.addListener(this); }
    ~TilemapDrawer() override { world_.removeListener(this); }

    void onComponentAdded(Component& c) override {
        if (auto* tm = dynamic_cast<Tilemap*>(&c)) layers_.push_back(tm);
    }
    // For any other component the cast gives null, which is never in layers_, so nothing is
    // erased.
    void onComponentRemoved(Component& c) override { std::erase(layers_, dynamic_cast<Tilemap*>(&c)); }

    void draw(DrawContext& ctx) {
        // Tiles are cut at the next whole pixel size and blitted 1:1; neighbours overlap by at
        // most a pixel, which hides seams without scaling.
        const int tilePx = std::max(1, static_cast<int>(std::ceil(ctx.pixelsPerUnit() - 1e-3f)));
        // Size on screen this frame. It differs from tilePx_, the size the textures were cut at,
        // while a zoom has not settled.
        drawPx_ = static_cast<float>(tilePx);
        // Textures belong to one device: a screenshot device must not reuse the window's, even
        // if it reuses a freed device's address.
        if (ctx.device.id() != deviceId_ || tilePx_ == 0) {
            // On the first draw or a new device there are no old tiles worth showing, so the new
            // size counts at once without a settling period.
            tiles_.clear();
            tilePx_ = tilePx;
            deviceId_ = ctx.device.id();
            pendingFrames_ = 0;
        } else if (tilePx != tilePx_) {
            // While the camera zooms the old tiles are drawn scaled; they are cut again only once
            // the size has held for a few frames, so a zoom does not rasterise every frame.
            pendingFrames_ = tilePx == pendingPx_ ? pendingFrames_ + 1 : 1;
            // Set after the comparison above, which needs the previous value. Sizes 33, 34, 34 in
            // successive frames give counts 1, 1, 2.
            pendingPx_ = tilePx;
            // The sheets at the new size are rasterised in the background where the device allows;
            // the old tiles stay until every sheet can be cut.
            if (pendingFrames_ >= Renderer::kSettleFrames && sheetsReady(ctx, tilePx)) {
                tiles_.clear();
                tilePx_ = tilePx;
                pendingFrames_ = 0;
            }
        }
        // Disabled layers and templates stay in the list and are just passed over, so enabling one
        // needs no new registration.
        for (Tilemap* tm : layers_)
            if (tm->isActiveAndEnabled() && !tm->gameObject().isTemplate()) drawLayer(ctx, *tm);
    }

    // Set by installTilemapDrawing so that a repeated call adds neither the layers nor the draw
    // callback again.
    bool installed = false;

private:
    // The layer is part of the key because each Tilemap has its own tilesets, so the same gid can
    // mean different pictures.
    struct TileKey {
        const Tilemap* layer;
        int gid;
        bool mirrored;
        bool operator==(const TileKey&) const = default;
    };
    struct TileKeyHash {
        // Doubling the gid leaves the lowest bit for the flip: gid 5 gives 10 plain and 11
        // mirrored.
        size_t operator()(const TileKey& k) const {
            return std::hash<const void*>()(k.layer) ^ (static_cast<size_t>(k.gid) * 2 + (k.mirrored ? 1 : 0)) * 0x9E3779B97F4A7C15ull;
        }
    };

    // Does not stop at the first sheet that is not ready, so one call asks for all the sheets the
    // active layers need.
    bool sheetsReady(DrawContext& ctx, int tilePx) {
        bool ready = true;
        for (const Tilemap* tm : layers_) {
            if (!tm->isActiveAndEnabled() || tm->gameObject().isTemplate()) continue;
            for (const TilesetInfo& ts : tm->tilesets) {
                // Tilesets without a sheet use single images, which tileTexture fetches directly;
                // the width test also keeps the division below from hitting zero.
                if (ts.image.empty() || ts.columns <= 0 || ts.tileWidth <= 0) continue;
                // Scales the sheet so that a tile is tilePx wide: a 128 x 64 sheet of 16-pixel
                // tiles at tilePx 24 becomes 192 x 96. tileTexture repeats this sum and must stay
                // in step, or the sheet checked here is not the one it cuts.
                const float k = static_cast<float>(tilePx) / static_cast<float>(ts.tileWidth);
                const int sheetW = std::max(1, static_cast<int>(std::lround(ts.imageWidth * k)));
                const int sheetH = std::max(1, static_cast<int>(std::lround(ts.imageHeight * k)));
                if (!ctx.textures.sheetReady(imagePath(ts.image), sheetW, sheetH)) ready = false;
            }
        }
        return ready;
    }

    TexturePtr tileTexture(DrawContext& ctx, const Tilemap& tm, int gid, bool mirrored) {
        const TileKey key{&tm, gid, mirrored};
        if (auto it = tiles_.find(key); it != tiles_.end()) return it->second;
        TexturePtr tex;
        if (const TilesetInfo* ts = tm.tilesetFor(gid); ts && ts->tileWidth > 0 && ts->tileHeight > 0) {
            const int local = gid - ts->firstGid;
            if (!ts->image.empty() && ts->columns > 0) {
                const float k = static_cast<float>(tilePx_) / static_cast<float>(ts->tileWidth);
                const int sheetW = std::max(1, static_cast<int>(std::lround(ts->imageWidth * k)));
                const int sheetH = std::max(1, static_cast<int>(std::lround(ts->imageHeight * k)));
                // Tiles are counted row by row. With 8 columns, local 10 is column 2, row 1; with
                // 16-pixel tiles, margin 1, spacing 2 and k 1.5 its left edge is (1 + 2 * 18) *
                // 1.5 = 55.5, rounded to 56.
                const int col = local % ts->columns, row = local / ts->columns;
                const SDL_Rect region{static_cast<int>(std::lround((ts->margin + col * (ts->tileWidth + ts->spacing)) * k)),
                                      static_cast<int>(std::lround((ts->margin + row * (ts->tileHeight + ts->spacing)) * k)),
                                      tilePx_, tilePx_};
                tex = ctx.textures.getRegion(imagePath(ts->image), sheetW, sheetH, region, mirrored);
            } else {
                for (const TileImage& t : ts->tiles)
                    if (t.id == local) tex = ctx.textures.get(imagePath(t.image), tilePx_, tilePx_, mirrored);
            }
        }
        // A null result is stored too, so a gid without a picture is looked up once and not for
        // each cell in each frame.
        tiles_.emplace(key, tex);
        return tex;
    }

    void drawLayer(DrawContext& ctx, const Tilemap& tm) {
        if (!tm.visible || tm.width <= 0 || tm.height <= 0 || tm.tilesets.empty()) return;
        const Vector3 origin3 = tm.transform().position();
        // Parallax: a layer with factor f moves f times as fast as the camera.
        const WorldRect view = ctx.visibleRect();
        const Vector2 cam{(view.xMin + view.xMax) * 0.5f, (view.yMin + view.yMax) * 0.5f};
        // Factor 1 leaves the layer at its own position, and factor 0 makes it follow the camera
        // centre and stand still on screen. At 0.5 with the camera at x = 10 the origin shifts by
        // 5.
        const Vector2 origin{origin3.x + (1.0f - tm.parallax.x) * cam.x, origin3.y + (1.0f - tm.parallax.y) * cam.y};
        // A cell is one world unit, so flooring finds the cell under each view edge: a view from
        // 2.5 to 6.2 covers columns 2 to 6. Clamping to the map makes the range empty when the
        // layer is out of view.
        const int x0 = std::max(0, static_cast<int>(std::floor(view.xMin - origin.x)));
        const int x1 = std::min(tm.width - 1, static_cast<int>(std::floor(view.xMax - origin.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(view.yMin - origin.y)));
        const int y1 = std::min(tm.height - 1, static_cast<int>(std::floor(view.yMax - origin.y)));
        if (x0 > x1 || y0 > y1) return;

        const int layer = ctx.layer(tm.sortingLayer.empty() ? "Ground" : tm.sortingLayer);
        const Color tint{1, 1, 1, std::clamp(tm.opacity, 0.0f, 1.0f)};
        const float size = drawPx_;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const int gid = tm.gidAt(x, y);
                if (gid == 0) continue;
                const bool mirrored = (tm.flipsAt(x, y) & Tilemap::FlipHorizontal) != 0;
                TexturePtr tex = tileTexture(ctx, tm, gid, mirrored);
                if (!tex) continue;
                // World y grows upwards, so the upper edge of cell y lies at y + 1; with pivot 0,
                // 0 the sprite extends down and right from there.
                const Vector2 tl =
                    ctx.worldToScreen({origin.x + static_cast<float>(x), origin.y + static_cast<float>(y + 1)});
                SpriteCmd cmd;
                cmd.texture = std::move(tex);
                // Whole-pixel corners keep the blit 1:1. At 32.5 pixels per unit corners fall on
                // 0, 33 and 65 with tiles 33 wide, so no gap opens.
                cmd.position = {std::round(tl.x), std::round(tl.y)};
                cmd.size = {size, size};
                cmd.pivot = {0, 0};
                cmd.tint = tint;
                cmd.layer = layer;
                cmd.order = tm.order;
                ctx.list.add(std::move(cmd));
            }
        }
    }

    World& world_;
    std::vector<Tilemap*> layers_;
    std::unordered_map<TileKey, TexturePtr, TileKeyHash> tiles_;
    // Size the textures in tiles_ were cut at; 0 until the first draw.
    int tilePx_ = 0;
    uint64_t deviceId_ = 0;
    float drawPx_ = 0;
    int pendingPx_ = 0;
    int pendingFrames_ = 0;
};

}  // namespace

void installTilemapDrawing(World& world) {
    TilemapDrawer& drawer = world.system<TilemapDrawer>();
    if (drawer.installed) return;
    drawer.installed = true;
    // Layers created before the drawer existed.
    for (Tilemap* tm : world.FindObjectsOfType<Tilemap>(true)) drawer.onComponentAdded(*tm);
    // The callback keeps a reference to the drawer, so the drawer has to live as long as the
    // Renderer may call it.
    world.system<Renderer>().addDrawSource([&drawer](DrawContext& ctx) { drawer.draw(ctx); });
}

}  // namespace eng
