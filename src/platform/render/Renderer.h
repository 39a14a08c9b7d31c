#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/render/Camera2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSlots.h"
#include "platform/render/SortingLayers.h"

namespace eng {

class World;
class Camera;
class SpriteRenderer;
class LineRenderer;
class TextureCache;
struct SpriteDef;

// What a draw source or overlay pass gets for one frame. Commands go into `list` in target
// pixels; `view` converts world units for this frame's target (which is not the screen while a
// screenshot of another size is taken).
struct DrawContext {
    RenderDevice& device;
    DrawList& list;
    TextureCache& textures;
    const SortingLayers& layers;
    const Camera2D& view;
    PixelSize target;

    Vector2 worldToScreen(Vector2 world) const { return view.worldToScreen(world); }
    float pixelsPerUnit() const { return view.pixelsPerUnit(); }
    WorldRect visibleRect() const { return view.visibleRect(); }
    // True when r overlaps what the camera shows.
    bool visible(const WorldRect& r) const;
    // Sorting layer index of a name (unknown names: Default).
    int layer(const std::string& name) const { return layers.indexOr(name); }
};

// The world render pass (World::system<Renderer>()): every frame it draws the enabled sprite
// renderers, line renderers and particles of active objects, then the registered draw sources,
// as the main camera sees them, sorted by sorting layer, order and depth; then the overlay passes
// (the UI canvases) on top. Per frame the work is linear in the drawables and, once every sprite
// has its texture, allocates nothing.
class Renderer {
public:
    explicit Renderer(World& world);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the device's frame to the main camera's background and draws into it; does not present.
    // updateScreen makes this device's sizes the Screen's (off for screenshots of another size).
    // Without a camera only the overlay passes draw, on black.
    DrawStats draw(RenderDevice& device, bool updateScreen = true);
    // Forgets the textures made for device (call before destroying a device that was drawn to).
    void releaseDevice(const RenderDevice& device);

    Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }
    // The view of the last frame drawn (camera, target size).
    const Camera2D& view() const { return view_; }
    SortingLayers& sortingLayers() { return layers_; }
    DrawList& drawList() { return list_; }
    // The texture cache of the device drawn last, or nullptr before the first frame.
    TextureCache* textures() const;
    // Totals of the last frame (world and overlay flushes added).
    const DrawStats& lastStats() const { return stats_; }
    // Textures the last draw had to make (rasterise or resample) rather than find in the cache.
    size_t lastTextureLoads() const { return lastLoads_; }

    // Particle bursts on this sorting layer draw after the overlay passes, above the UI (the
    // sparkles of a menu's stars).
    static constexpr const char* kAboveUiLayer = "AboveUI";

    // Hooks, called every frame in the order added; both return an id for removal.
    using DrawFn = std::function<void(DrawContext&)>;
    // World content in world units (tile maps); flushed with the sprites, so it sorts among them.
    int addDrawSource(DrawFn fn);
    void removeDrawSource(int id);
    // Drawn after the world in its own flush, lowest order first (UI canvases).
    int addOverlayPass(DrawFn fn, int order = 0);
    void removeOverlayPass(int id);

    // Sprite renderers refetch a texture of a new size (zoom, scale) only after this many frames at it,
    // drawing the old one stretched meanwhile, so zooming does not rasterise every frame. A tint held
    // this long is baked into a texture of its own: colour modulation is the slowest software path.
    static constexpr int kSettleFrames = 8;
    // At most this many such refetches rasterise per frame; the rest wait (no hitch when a zoom ends).
    static constexpr int kRefetchLoadsPerFrame = 6;

    // Drawables register themselves while enabled on an active object.
    void add(Camera* c);
    void remove(Camera* c);
    void add(SpriteRenderer* s);
    void remove(SpriteRenderer* s);
    void add(LineRenderer* l);
    void remove(LineRenderer* l);

    // Resolves slot to the sprite called name (unknown names are logged once); nullptr if none.
    const SpriteDef* resolveSprite(TextureSlot& slot, const std::string& name);
    // Texture for a sprite drawn at wantW x wantH px with tint through slot (see kSettleFrames);
    // drawTint is what is left to apply when drawing it (white once the tint is baked in).
    const TexturePtr& textureFor(TextureSlot& slot, const SpriteDef& def, int wantW, int wantH, bool mirrored,
                                 const Color& tint, Color& drawTint);
    // Sorting layer index of name through a cached slot.
    int layerIndex(LayerSlot& slot, const std::string& name);

private:
    struct CacheEntry {
        uint64_t deviceId;
        uint64_t serial;
        std::unique_ptr<TextureCache> cache;
    };
    struct Hook {
        int id;
        int order;
        DrawFn fn;
    };

    void drawSprites(const WorldRect& visible);
    void drawLines();
    void drawParticles(const WorldRect& visible, bool aboveUi);
    CacheEntry& cacheFor(RenderDevice& device);

    World& world_;
    SortingLayers layers_;
    DrawList list_;
    Camera2D view_;
    DrawStats stats_;
    std::vector<Camera*> cameras_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<LineRenderer*> lines_;
    std::vector<Hook> sources_, overlays_;
    int nextHookId_ = 1;
    std::vector<CacheEntry> caches_;
    uint64_t nextCacheSerial_ = 1;
    TextureCache* cache_ = nullptr;  // this frame's
    uint64_t cacheSerial_ = 0;
    size_t loadsAtFrameStart_ = 0;
    size_t lastLoads_ = 0;
    std::unordered_set<std::string> reportedSprites_;
};

// Draws the world into device and presents the frame.
void renderWorld(World& world, RenderDevice& device);
// Renders the current world as the main camera sees it at w x h pixels on a temporary headless
// software device (no display needed) and writes a PNG. False with a logged error on failure.
bool screenshot(World& world, const std::string& path, int width, int height);

}  // namespace eng
