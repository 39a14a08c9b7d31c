/*
 * Draws a world by turning its sprites, lines, particles and registered hooks into commands in one
 * shared draw list. Each frame has three stages, each flushed on its own: the world as the main
 * camera sees it, the overlay passes, then the particles on the above-UI layer. Textures come from
 * one cache per device, and slots on the drawables remember the resolved sprite, texture and
 * layer, so a steady frame repeats no lookups. draw() selects the device's cache before
 * textureFor() may use it, and a temporary device must be given to releaseDevice() before it is
 * destroyed.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticlePool.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteIndex.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"

namespace eng {
namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
// A texture this far off the wanted size (either way) is replaced at once instead of waiting to settle.
constexpr float kFarSizeRatio = 1.5f;
// Devices whose caches are kept at once (the window plus the odd screenshot device).
constexpr size_t kMaxDeviceCaches = 4;
// Below this the projected area of a sprite is nothing (edge-on or zero scale).
constexpr float kMinProjectedScale = 1e-6f;

// Packs red in the top byte and alpha in the lowest, so opaque red is 0xFF0000FF. Tints are
// compared in this form, so changes too small to alter an 8-bit channel do not count as a new
// colour.
uint32_t packTint(const Color& c) {
    return (uint32_t(c.r8()) << 24) | (uint32_t(c.g8()) << 16) | (uint32_t(c.b8()) << 8) | uint32_t(c.a8());
}

// With have = 100, a want from 67 to 150 is near; 66 and 151 are far.
bool far(int have, int want) {
    return want > have * kFarSizeRatio || have > want * kFarSizeRatio;
}

// Keeps v sorted by creation order, so drawables that tie on layer, order and depth draw in creation order.
template <typename T>
void insertByCreation(std::vector<T*>& v, T* c) {
    // Adding twice has no effect. The lists hold plain pointers and own nothing, so a component
    // must be removed before it is destroyed.
    if (std::find(v.begin(), v.end(), c) != v.end()) return;
    auto at = std::upper_bound(v.begin(), v.end(), c,
                               [](const T* a, const T* b) { return a->creationIndex() < b->creationIndex(); });
    v.insert(at, c);
}

template <typename T>
void eraseOne(std::vector<T*>& v, T* c) {
    auto it = std::find(v.begin(), v.end(), c);
    if (it != v.end()) v.erase(it);
}

void addStats(DrawStats& into, const DrawStats& s) {
    into.submitted += s.submitted;
    into.drawn += s.drawn;
    into.culled += s.culled;
    into.drawCalls += s.drawCalls;
}
}  // namespace

bool DrawContext::visible(const WorldRect& r) const {
    // Rectangles that only touch the view's edge count as visible.
    const WorldRect v = view.visibleRect();
    return r.xMax >= v.xMin && r.xMin <= v.xMax && r.yMax >= v.yMin && r.yMin <= v.yMax;
}

Renderer::Renderer(World& world) : world_(world) {}
Renderer::~Renderer() = default;

void Renderer::add(Camera* c) { insertByCreation(cameras_, c); }
void Renderer::remove(Camera* c) { eraseOne(cameras_, c); }
void Renderer::add(SpriteRenderer* s) { insertByCreation(sprites_, s); }
void Renderer::remove(SpriteRenderer* s) { eraseOne(sprites_, s); }
void Renderer::add(LineRenderer* l) { insertByCreation(lines_, l); }
void Renderer::remove(LineRenderer* l) { eraseOne(lines_, l); }

int Renderer::addDrawSource(DrawFn fn) {
    // Draw sources and overlay passes take ids from the same counter, so an id given to the wrong
    // remove function matches nothing.
    sources_.push_back({nextHookId_, 0, std::move(fn)});
    return nextHookId_++;
}

void Renderer::removeDrawSource(int id) {
    // Only empties the entry; draw() erases it at the start of the next frame. Erasing here would
    // shift the indices draw() is walking when a hook calls this.
    for (auto& h : sources_)
        if (h.id == id) h.fn = nullptr;
}

int Renderer::addOverlayPass(DrawFn fn, int order) {
    // upper_bound places a new pass after those of equal order, so passes with the same order run
    // as they were registered.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order, [](int o, const Hook& h) { return o < h.order; });
    overlays_.insert(at, {nextHookId_, order, std::move(fn)});
    return nextHookId_++;
}

void Renderer::removeOverlayPass(int id) {
    for (auto& h : overlays_)
        if (h.id == id) h.fn = nullptr;
}

TextureCache* Renderer::textures() const { return cache_; }

Renderer::CacheEntry& Renderer::cacheFor(RenderDevice& device) {
    for (auto& e : caches_)
        if (e.deviceId == device.id()) return e;
    // When full, the entry created first goes, however recently it was used. The new entry's fresh
    // serial is what tells slots that a texture they hold came from another cache.
    if (caches_.size() >= kMaxDeviceCaches) caches_.erase(caches_.begin());
    caches_.push_back({device.id(), nextCacheSerial_++, std::make_unique<TextureCache>(device)});
    // A window's frames must not wait for a texture remade after a zoom; screenshots stay exact.
    if (device.window()) caches_.back().cache->enableBackgroundRasterising();
    return caches_.back();
}

void Renderer::releaseDevice(const RenderDevice& device) {
    // cache_ points into the entry about to be erased, so it is cleared first; textures() then
    // returns null until the next draw().
    for (const auto& e : caches_) {
        if (e.deviceId == device.id() && e.serial == cacheSerial_) {
            cache_ = nullptr;
            cacheSerial_ = 0;
        }
    }
    std::erase_if(caches_, [&](const CacheEntry& e) { return e.deviceId == device.id(); });
}

const SpriteDef* Renderer::resolveSprite(TextureSlot& slot, const std::string& name) {
    const SpriteIndex& index = SpriteIndex::shared();
    // The name alone is not enough: a new index generation means the definitions may have changed,
    // so the pointer has to be looked up again.
    if (slot.indexGeneration == index.generation() && slot.name == name) return slot.def;
    slot.name = name;
    slot.indexGeneration = index.generation();
    const SpriteDef* d = name.empty() ? nullptr : index.find(name);
    if (!d && !name.empty() && reportedSprites_.insert(name).second) log::warn("render: no sprite called '", name, "'");
    // The slot's texture shows the old definition's image; dropping it makes textureFor() fetch a
    // new one even if size and tint still match.
    if (d != slot.def) slot.texture.reset();
    slot.def = d;
    return d;
}

const TexturePtr& Renderer::textureFor(TextureSlot& slot, const SpriteDef& def, int wantW, int wantH, bool mirrored,
                                       const Color& tint, Color& drawTint) {
    // Picks the texture for a slot in three steps: whether the tint is baked in or left to the
    // draw call, which pixel size to use, and whether the held texture can stay. Changes of tint
    // or moderate size must hold for kSettleFrames repeats first, so an animated colour or zoom
    // does not make a new texture every frame. The reference returned is to the slot's own
    // texture, which may be null if the cache could not supply one.
    wantW = std::max(1, wantW);
    wantH = std::max(1, wantH);
    // The budget holds back only optional remakes of settled tints and sizes. A texture that is
    // missing or much too small is requested regardless, and a settled change keeps counting until
    // a later frame has room.
    const bool budgetLeft = cache_->loadCount() - loadsAtFrameStart_ < size_t(kRefetchLoadsPerFrame);
    const uint32_t wantTint = packTint(tint);
    uint32_t bake = TextureCache::kNoTint;
    if (wantTint == TextureCache::kNoTint) {
        slot.pendingTint = wantTint;
        slot.tintFrames = 0;
    } else {
        // A tint already baked into this cache's texture stays baked without waiting or budget.
        if (slot.tint == wantTint && slot.texture && slot.cacheSerial == cacheSerial_) {
            bake = wantTint;
        } else {
            if (slot.pendingTint == wantTint) {
                ++slot.tintFrames;
            } else {
                slot.pendingTint = wantTint;
                slot.tintFrames = 0;
            }
            if (slot.tintFrames >= kSettleFrames && budgetLeft) bake = wantTint;
        }
    }
    // The colour is applied once: either it is in the pixels and the draw call uses white, or the
    // pixels are plain and the draw call carries it.
    drawTint = bake == wantTint ? Color::white() : tint;
    // A size recorded under another cache does not count, so the first draw on a new device uses
    // the wanted size exactly.
    const bool haveSize = slot.width > 0 && slot.cacheSerial == cacheSerial_;
    int w = slot.width, h = slot.height;
    if (!haveSize || far(w, wantW) || far(h, wantH)) {
        w = wantW;
        h = wantH;
        slot.stableFrames = 0;
    } else if (w != wantW || h != wantH) {
        // For a texture 100 px wide, a wanted 120 waits here while the old one is drawn scaled; a
        // wanted 160 was far and is taken at once above. Each new wanted size starts the count
        // again.
        if (slot.pendingWidth == wantW && slot.pendingHeight == wantH) {
            ++slot.stableFrames;
        } else {
            slot.pendingWidth = wantW;
            slot.pendingHeight = wantH;
            slot.stableFrames = 0;
        }
        if (slot.stableFrames >= kSettleFrames && budgetLeft) {
            w = wantW;
            h = wantH;
            slot.stableFrames = 0;
        }
    }
    // With cache, mirroring and tint unchanged, the old picture is right apart from its
    // resolution, so it can stand in. In the other cases it would show the wrong image, so get()
    // is called at once.
    const bool onlyResized = slot.texture && slot.cacheSerial == cacheSerial_ && slot.mirrored == mirrored &&
                             slot.tint == bake && (slot.width != w || slot.height != h);
    if (onlyResized) {
        // The old texture keeps being drawn at the new size until the new one is made.
        TexturePtr remade = cache_->getWhenReady(def.file, w, h, mirrored, bake);
        if (!remade) return slot.texture;
        slot.texture = std::move(remade);
        slot.width = w;
        slot.height = h;
    } else if (!slot.texture || slot.cacheSerial != cacheSerial_ || slot.mirrored != mirrored || slot.width != w ||
               slot.height != h || slot.tint != bake) {
        // The slot is updated even if get() returns null; the empty texture makes the next draw
        // try again.
        slot.texture = cache_->get(def.file, w, h, mirrored, bake);
        slot.width = w;
        slot.height = h;
        slot.mirrored = mirrored;
        slot.tint = bake;
        slot.cacheSerial = cacheSerial_;
    }
    return slot.texture;
}

int Renderer::layerIndex(LayerSlot& slot, const std::string& name) {
    if (slot.generation == layers_.generation() && slot.name == name) return slot.index;
    slot.name = name;
    slot.generation = layers_.generation();
    auto found = layers_.find(name);
    // The "layer:" prefix keeps layer names apart from sprite names in the shared set, so each
    // gets its own single warning.
    if (!found && reportedSprites_.insert("layer:" + name).second)
        log::warn("render: no sorting layer called '", name, "', drawing in Default");
    slot.index = found ? *found : layers_.indexOr(name);
    return slot.index;
}

DrawStats Renderer::draw(RenderDevice& device, bool updateScreen) {
    CacheEntry& entry = cacheFor(device);
    cache_ = entry.cache.get();
    cacheSerial_ = entry.serial;
    cache_->pump();
    // Taken after pump(), so loads counted there are not charged to this frame's budget.
    loadsAtFrameStart_ = cache_->loadCount();
    std::erase_if(sources_, [](const Hook& h) { return !h.fn; });
    std::erase_if(overlays_, [](const Hook& h) { return !h.fn; });

    const PixelSize target = device.outputSize();
    // Screenshots pass false, so the game's Screen keeps the window's size.
    if (updateScreen) {
        const PixelSize win = device.windowSize();
        Screen::setSize(target.width, target.height, win.width, win.height);
    }
    // Without a main camera the frame is cleared to black and only the overlay passes draw.
    Camera* cam = mainCamera();
    view_.setViewport(target.width, target.height);
    if (cam) {
        view_.setOrthographicSize(cam->orthographicSize);
        const Vector3 p = cam->transform().position();
        view_.setPosition({p.x, p.y});
    }
    device.beginFrame(cam ? cam->backgroundColor : Color::black());
    stats_ = {};
    DrawContext ctx{device, list_, *cache_, layers_, view_, target};
    if (cam) {
        const WorldRect visible = view_.visibleRect();
        drawSprites(visible);
        drawLines();
        drawParticles(visible, false);
        for (size_t i = 0; i < sources_.size(); ++i)
            if (sources_[i].fn) sources_[i].fn(ctx);
        // Flushing here ends the world stage, so no sorting layer or order can lift a world
        // drawable above the overlays.
        addStats(stats_, list_.flush(device));
    }
    for (size_t i = 0; i < overlays_.size(); ++i)
        if (overlays_[i].fn) overlays_[i].fn(ctx);
    addStats(stats_, list_.flush(device));
    if (cam) {
        drawParticles(view_.visibleRect(), true);
        addStats(stats_, list_.flush(device));
    }
    lastLoads_ = cache_->loadCount() - loadsAtFrameStart_;
    return stats_;
}

void Renderer::drawSprites(const WorldRect& vis) {
    const float ppu = view_.pixelsPerUnit();
    for (SpriteRenderer* s : sprites_) {
        if (s->color.a8() == 0) continue;
        const SpriteDef* def = resolveSprite(s->slot_, s->sprite);
        if (!def) continue;
        const Transform& tr = s->transform();
        const Vector3 pos = tr.position();
        const Quaternion q = tr.rotation();
        const Vector3 scale = tr.lossyScale();
        // Tilting out of the screen plane shortens the projected axes: a turn of 60 degrees about
        // y leaves right.x at 0.5, so the sprite is drawn half as wide.
        const Vector3 right = q * Vector3{1, 0, 0};
        const Vector3 up = q * Vector3{0, 1, 0};
        // The object's 2D frame as drawn: its x and y axes projected onto the screen plane.
        const Vector2 r{right.x * scale.x, right.y * scale.x};
        const Vector2 u{up.x * scale.y, up.y * scale.y};
        const float rl = r.magnitude(), ul = u.magnitude();
        if (rl * ul < kMinProjectedScale) continue;
        // A frame of negative orientation shows the image mirrored; flipX mirrors it once more.
        const bool mirrored = (r.x * u.y - r.y * u.x < 0) != s->flipX;
        // The turn is read off the up axis, which mirroring in x leaves alone.
        const float angle = std::atan2(-u.x, u.y) * kRadToDeg;
        const float wWorld = def->size.x * rl, hWorld = def->size.y * ul;
        // reach is the distance from the pivot to the farthest corner, so the circle holds the
        // sprite at any angle. A 2x1 sprite with its pivot in the centre gives ex = 1, ey = 0.5
        // and a reach of about 1.12. The test may keep a sprite just outside the view.
        const float ex = std::max(def->pivot.x, 1 - def->pivot.x) * wWorld;
        const float ey = std::max(def->pivot.y, 1 - def->pivot.y) * hWorld;
        const float reach = std::sqrt(ex * ex + ey * ey);
        if (pos.x + reach < vis.xMin || pos.x - reach > vis.xMax || pos.y + reach < vis.yMin || pos.y - reach > vis.yMax) {
            ++stats_.culled;
            continue;
        }
        const float wPx = wWorld * ppu, hPx = hWorld * ppu;
        Color drawTint;
        const TexturePtr& tex = textureFor(s->slot_, *def, static_cast<int>(std::lround(wPx)),
                                           static_cast<int>(std::lround(hPx)), mirrored, s->color, drawTint);
        if (!tex) continue;
        SpriteCmd cmd;
        cmd.texture = tex;
        cmd.position = view_.worldToScreen({pos.x, pos.y});
        cmd.size = {wPx, hPx};
        // Sprite pivots count y upwards and the screen counts it downwards, so a pivot y of 0.25
        // becomes 0.75.
        cmd.pivot = {def->pivot.x, 1 - def->pivot.y};
        cmd.rotationDeg = angle;
        cmd.mirrored = mirrored;
        cmd.tint = drawTint;
        cmd.layer = layerIndex(s->layer_, s->sortingLayerName);
        cmd.order = s->sortingOrder;
        cmd.depth = pos.z;
        list_.add(std::move(cmd));
    }
}

void Renderer::drawLines() {
    const float ppu = view_.pixelsPerUnit();
    for (LineRenderer* l : lines_) {
        const int n = l->positionCount();
        if (n < 2 || l->color.a8() == 0) continue;
        // The full length is needed first, because width is spread by distance and not by point.
        // With widths 1 to 0 and segments of length 1 and 3, the first tapers from 1 to 0.75 and
        // the second from 0.75 to 0. If all points coincide, total is 0 and startWidth is used
        // throughout.
        float total = 0;
        for (int i = 1; i < n; ++i) total += Vector3::Distance(l->worldPoint(i - 1), l->worldPoint(i));
        const int layer = layerIndex(l->layer_, l->sortingLayerName);
        float along = 0;
        Vector3 a = l->worldPoint(0);
        for (int i = 1; i < n; ++i) {
            const Vector3 b = l->worldPoint(i);
            const float seg = Vector3::Distance(a, b);
            const float t0 = total > 0 ? along / total : 0, t1 = total > 0 ? (along + seg) / total : 0;
            LineCmd cmd;
            cmd.from = view_.worldToScreen({a.x, a.y});
            cmd.to = view_.worldToScreen({b.x, b.y});
            cmd.widthPx = (l->startWidth + (l->endWidth - l->startWidth) * t0) * ppu;
            cmd.widthEndPx = (l->startWidth + (l->endWidth - l->startWidth) * t1) * ppu;
            cmd.color = l->color;
            cmd.layer = layer;
            cmd.order = l->sortingOrder;
            cmd.depth = (a.z + b.z) * 0.5f;
            list_.add(cmd);
            along += seg;
            a = b;
        }
    }
}

void Renderer::drawParticles(const WorldRect& vis, bool aboveUi) {
    ParticlePool* pool = world_.findSystem<ParticlePool>();
    if (!pool) return;
    const double now = Time::frameTime();
    const float ppu = view_.pixelsPerUnit();
    for (ParticlePool::Burst& b : pool->bursts()) {
        if (!b.live) continue;
        // Expired bursts are retired before the layer filter, so the first pass of a frame does it
        // for both layers. The entry stays in the pool with live cleared.
        if (b.over(now)) {
            b.live = false;
            continue;
        }
        const ParticleSettings& s = b.settings;
        if ((s.sortingLayerName == kAboveUiLayer) != aboveUi) continue;
        const float t = static_cast<float>(std::max(0.0, now - b.birth));
        // A lifetime of 0 or less counts as finished, which also avoids dividing by zero. Halfway
        // through its life, a burst growing from 0.2 to 0.6 has size 0.4 and, with fade, half its
        // alpha.
        const float frac = s.lifetime > 0 ? t / s.lifetime : 1.0f;
        const float endSize = s.endSize < 0 ? s.startSize : s.endSize;
        const float size = s.startSize + (endSize - s.startSize) * frac;
        Color tint = s.color;
        if (s.fade) tint.a *= 1.0f - frac;
        if (size <= 0 || tint.a8() == 0) continue;
        const int layer = layerIndex(b.layer, s.sortingLayerName);
        const SpriteDef* def = s.sprite.empty() ? nullptr : resolveSprite(b.slot, s.sprite);
        if (!s.sprite.empty() && !def) continue;
        // Sizes name the larger side; one texture at the largest size serves the whole burst.
        Vector2 shape{1, 1};
        TexturePtr tex;
        if (def) {
            const float side = std::max(def->size.x, def->size.y);
            // Scales the larger side to 1, so a 2x1 sprite gives (1, 0.5).
            shape = {def->size.x / side, def->size.y / side};
            const float maxSize = std::max(s.startSize, endSize) * ppu;
            // The burst's colour is baked in; only the fade is modulated per frame.
            Color rest;
            // Alpha is passed as 1 because the fading value would change the tint every frame and
            // it would never settle for baking. rest returns the colour still to be applied, white
            // once baked, and the faded alpha is put back below.
            tex = textureFor(b.slot, *def, static_cast<int>(std::lround(shape.x * maxSize)),
                             static_cast<int>(std::lround(shape.y * maxSize)), false, Color{s.color.r, s.color.g, s.color.b, 1},
                             rest);
            if (!tex) continue;
            tint = Color{rest.r, rest.g, rest.b, tint.a};
        }
        const float half = size * 0.5f;
        // Distance fallen since birth: gravity 10 after 0.5 seconds gives 1.25 units. Working from
        // age alone means skipped frames do not alter the path.
        const float fall = 0.5f * s.gravity * t * t;
        for (const ParticlePool::Particle& p : b.particles) {
            const float x = b.origin.x + p.velocity.x * t;
            const float y = b.origin.y + p.velocity.y * t - fall;
            if (x + half < vis.xMin || x - half > vis.xMax || y + half < vis.yMin || y - half > vis.yMax) {
                ++stats_.culled;
                continue;
            }
            const Vector2 at = view_.worldToScreen({x, y});
            if (def) {
                SpriteCmd cmd;
                cmd.texture = tex;
                cmd.position = at;
                cmd.size = {shape.x * size * ppu, shape.y * size * ppu};
                cmd.tint = tint;
                cmd.layer = layer;
                cmd.order = s.sortingOrder;
                cmd.depth = b.origin.z;
                list_.add(std::move(cmd));
            } else {
                RectCmd cmd;
                const float px = size * ppu;
                cmd.rect = {at.x - px * 0.5f, at.y - px * 0.5f, px, px};
                cmd.color = tint;
                cmd.layer = layer;
                cmd.order = s.sortingOrder;
                cmd.depth = b.origin.z;
                list_.add(cmd);
            }
        }
    }
}

void renderWorld(World& world, RenderDevice& device) {
    world.system<Renderer>().draw(device);
    device.present();
}

bool screenshot(World& world, const std::string& path, int width, int height) {
    RenderDeviceOptions o;
    o.width = width;
    o.height = height;
    o.headless = true;
    auto device = RenderDevice::create(o);
    if (!device) return false;
    // The temporary device gets a cache of its own, so the slots fetch textures at the exact size
    // for this picture; the next window frame sees the other serial and refetches from the
    // window's cache. Releasing must come before the device goes out of scope and happens even if
    // the save failed.
    Renderer& r = world.system<Renderer>();
    r.draw(*device, false);
    device->present();
    const bool ok = device->savePNG(path);
    r.releaseDevice(*device);
    return ok;
}

}  // namespace eng
