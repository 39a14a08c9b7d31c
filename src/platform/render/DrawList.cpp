#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/RenderDevice.h"

namespace eng {
namespace {
// Below this a rotation is treated as none, so the sprite takes the cheap blit path.
constexpr float kNoRotationDeg = 1e-3f;
// Lines shorter than this (px) have no direction to build a quad from.
constexpr float kMinLineLengthPx = 1e-4f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

SDL_Color toSdl(const Color& c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }

void setMod(SDL_Texture* t, const Color& c) {
    SDL_SetTextureColorMod(t, c.r8(), c.g8(), c.b8());
    SDL_SetTextureAlphaMod(t, c.a8());
}
}  // namespace

void DrawList::push(Kind kind, int layer, int order, float depth, size_t index) {
    items_.push_back({layer, order, depth, static_cast<uint32_t>(items_.size()), kind, static_cast<uint32_t>(index)});
}

void DrawList::add(SpriteCmd cmd) {
    push(Kind::Sprite, cmd.layer, cmd.order, cmd.depth, sprites_.size());
    sprites_.push_back(std::move(cmd));
}

void DrawList::add(const LineCmd& cmd) {
    push(Kind::Line, cmd.layer, cmd.order, cmd.depth, lines_.size());
    lines_.push_back(cmd);
}

void DrawList::add(const RectCmd& cmd) {
    push(Kind::Rect, cmd.layer, cmd.order, cmd.depth, rects_.size());
    rects_.push_back(cmd);
}

void DrawList::add(TextCmd cmd) {
    push(Kind::Text, cmd.layer, cmd.order, cmd.depth, texts_.size());
    texts_.push_back(std::move(cmd));
}

void DrawList::clear() {
    items_.clear();
    sprites_.clear();
    lines_.clear();
    rects_.clear();
    texts_.clear();
    batchVerts_.clear();
    batchIndices_.clear();
    batchTex_ = nullptr;
}

DrawStats DrawList::flush(RenderDevice& device) {
    DrawStats stats;
    renderer_ = device.renderer();
    software_ = device.software();
    direct_ = device.directSurface();
    rendererDirty_ = true;  // the frame's clear, or anyone's SDL calls, may still be queued
    // The software renderer leaves its last clip on the surface; direct blits cover the whole frame.
    if (direct_) SDL_SetClipRect(direct_, nullptr);
    const PixelSize target = device.targetSize();
    targetW_ = static_cast<float>(target.width);
    targetH_ = static_cast<float>(target.height);
    // The sequence number makes every key unique, so the unstable sort (which needs no buffer) is deterministic.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.seq < b.seq;
    });
    // Untextured geometry blends with the renderer's draw mode; beginFrame leaves it at NONE for the clear.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    stats.submitted = static_cast<int>(items_.size());
    for (const Item& it : items_) {
        switch (it.kind) {
            case Kind::Sprite: drawSprite(sprites_[it.index], stats); break;
            case Kind::Line: drawLine(lines_[it.index], stats); break;
            case Kind::Rect: drawRect(rects_[it.index], stats); break;
            case Kind::Text: drawText(texts_[it.index], stats); break;
        }
    }
    flushBatch(stats);
    clear();
    return stats;
}

bool DrawList::visible(float xMin, float yMin, float xMax, float yMax) const {
    return xMax > 0 && yMax > 0 && xMin < targetW_ && yMin < targetH_ && xMax > xMin && yMax > yMin;
}

void DrawList::drawSprite(const SpriteCmd& c, DrawStats& stats) {
    SDL_Texture* tex = nullptr;
    if (!c.texture || (!c.texture->blitSurface() && !(tex = c.texture->sdl())) || c.tint.a8() == 0) {
        ++stats.culled;
        return;
    }
    const int texW = c.texture->width(), texH = c.texture->height();
    SDL_Rect src = c.source;
    if (src.w <= 0 || src.h <= 0) src = {0, 0, texW, texH};
    // The source rectangle names the unmirrored image; a mirrored texture holds it at the opposite side.
    if (c.texture->mirrored()) src.x = texW - (src.x + src.w);
    const float w = c.size.x > 0 ? c.size.x : static_cast<float>(src.w);
    const float h = c.size.y > 0 ? c.size.y : static_cast<float>(src.h);
    if (w <= 0 || h <= 0) {
        ++stats.culled;
        return;
    }
    const bool flipPerDraw = c.mirrored != c.texture->mirrored();
    const float px = c.mirrored ? 1.0f - c.pivot.x : c.pivot.x;
    const float py = c.pivot.y;

    const bool turned = std::fabs(c.rotationDeg) >= kNoRotationDeg;
    if (!turned || software_) {
        const float x0 = c.position.x - px * w, y0 = c.position.y - py * h;
        if (!turned && !visible(x0, y0, x0 + w, y0 + h)) {
            ++stats.culled;
            return;
        }
        if (turned) {
            // The turned rectangle stays within the circle around the pivot through the farthest corner.
            const float rx = std::max(px, 1 - px) * w, ry = std::max(py, 1 - py) * h;
            const float reach = std::sqrt(rx * rx + ry * ry);
            if (!visible(c.position.x - reach, c.position.y - reach, c.position.x + reach, c.position.y + reach)) {
                ++stats.culled;
                return;
            }
        }
        flushBatch(stats);
        ++stats.drawn;
        ++stats.drawCalls;
        const int rw = static_cast<int>(std::lround(w)), rh = static_cast<int>(std::lround(h));
        const bool wholePixels = !turned && !flipPerDraw && rw == src.w && rh == src.h;
        const SDL_Rect dst{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), rw, rh};
        if (wholePixels && direct_ && c.tint == Color::white()) {
            if (SDL_Surface* pixels = c.texture->blitSurface()) {
                syncRenderer();
                SDL_Rect src2 = src, dst2 = dst;  // SDL clips these in place
                SDL_BlitSurface(pixels, &src2, direct_, &dst2);
                return;
            }
        }
        tex = c.texture->sdl();
        if (!tex) return;
        setMod(tex, c.tint);
        rendererUsed();
        if (wholePixels) {
            SDL_RenderCopy(renderer_, tex, &src, &dst);
        } else if (turned || flipPerDraw) {
            const SDL_FRect fdst{x0, y0, w, h};
            const SDL_FPoint centre{px * w, py * h};
            // SDL turns clockwise on screen; rotationDeg is counter-clockwise.
            SDL_RenderCopyExF(renderer_, tex, &src, &fdst, -c.rotationDeg, &centre,
                              flipPerDraw ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        } else {
            const SDL_FRect fdst{x0, y0, w, h};
            SDL_RenderCopyF(renderer_, tex, &src, &fdst);
        }
        return;
    }

    const float a = c.rotationDeg * kDegToRad;
    const float cs = std::cos(a), sn = std::sin(a);
    const float lx[4] = {-px * w, (1 - px) * w, (1 - px) * w, -px * w};
    const float ly[4] = {-py * h, -py * h, (1 - py) * h, (1 - py) * h};
    SDL_Vertex v[4];
    float xMin = c.position.x, xMax = c.position.x, yMin = c.position.y, yMax = c.position.y;
    for (int i = 0; i < 4; ++i) {
        // Counter-clockwise on screen is clockwise in y-down pixel space.
        const float x = c.position.x + lx[i] * cs + ly[i] * sn;
        const float y = c.position.y - lx[i] * sn + ly[i] * cs;
        v[i].position = {x, y};
        v[i].color = toSdl(c.tint);
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
    }
    if (!visible(xMin, yMin, xMax, yMax)) {
        ++stats.culled;
        return;
    }
    float u0 = static_cast<float>(src.x) / texW, u1 = static_cast<float>(src.x + src.w) / texW;
    const float v0 = static_cast<float>(src.y) / texH, v1 = static_cast<float>(src.y + src.h) / texH;
    if (flipPerDraw) std::swap(u0, u1);
    v[0].tex_coord = {u0, v0};
    v[1].tex_coord = {u1, v0};
    v[2].tex_coord = {u1, v1};
    v[3].tex_coord = {u0, v1};
    tex = c.texture->sdl();
    if (!tex) return;
    ++stats.drawn;
    batchQuad(tex, v, stats);
}

void DrawList::drawText(const TextCmd& c, DrawStats& stats) {
    SDL_Surface* pixels = c.texture ? c.texture->blitSurface() : nullptr;
    SDL_Texture* tex = nullptr;
    if (!c.texture || (!pixels && !(tex = c.texture->sdl())) || c.tint.a8() == 0) {
        ++stats.culled;
        return;
    }
    const SDL_Rect dst{static_cast<int>(std::lround(c.position.x)), static_cast<int>(std::lround(c.position.y)),
                       c.texture->width(), c.texture->height()};
    if (!visible(float(dst.x), float(dst.y), float(dst.x + dst.w), float(dst.y + dst.h))) {
        ++stats.culled;
        return;
    }
    flushBatch(stats);
    ++stats.drawn;
    ++stats.drawCalls;
    if (pixels && direct_ && c.tint == Color::white()) {
        syncRenderer();
        SDL_Rect dst2 = dst;
        SDL_BlitSurface(pixels, nullptr, direct_, &dst2);
        return;
    }
    tex = c.texture->sdl();
    if (!tex) return;
    setMod(tex, c.tint);
    rendererUsed();
    SDL_RenderCopy(renderer_, tex, nullptr, &dst);
}

void DrawList::drawLine(const LineCmd& c, DrawStats& stats) {
    const Vector2 d = c.to - c.from;
    const float len = d.magnitude();
    const float h0 = c.widthPx * 0.5f;
    const float h1 = (c.widthEndPx < 0 ? c.widthPx : c.widthEndPx) * 0.5f;
    if (len < kMinLineLengthPx || (h0 <= 0 && h1 <= 0) || c.color.a8() == 0) {
        ++stats.culled;
        return;
    }
    const Vector2 n{-d.y / len, d.x / len};
    const Vector2 p[4] = {c.from + n * h0, c.to + n * h1, c.to - n * h1, c.from - n * h0};
    float xMin = p[0].x, xMax = p[0].x, yMin = p[0].y, yMax = p[0].y;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {p[i].x, p[i].y};
        v[i].color = toSdl(c.color);
        v[i].tex_coord = {0, 0};
        xMin = std::min(xMin, p[i].x);
        xMax = std::max(xMax, p[i].x);
        yMin = std::min(yMin, p[i].y);
        yMax = std::max(yMax, p[i].y);
    }
    if (!visible(xMin, yMin, xMax, yMax)) {
        ++stats.culled;
        return;
    }
    ++stats.drawn;
    batchQuad(nullptr, v, stats);
}

void DrawList::drawRect(const RectCmd& c, DrawStats& stats) {
    if (c.color.a8() == 0 || !visible(c.rect.x, c.rect.y, c.rect.x + c.rect.w, c.rect.y + c.rect.h)) {
        ++stats.culled;
        return;
    }
    flushBatch(stats);
    ++stats.drawn;
    ++stats.drawCalls;
    if (direct_ && blendRect(c)) return;
    SDL_SetRenderDrawColor(renderer_, c.color.r8(), c.color.g8(), c.color.b8(), c.color.a8());
    SDL_RenderFillRectF(renderer_, &c.rect);
    rendererUsed();
}

bool DrawList::blendRect(const RectCmd& c) {
    SDL_Surface* s = direct_;
    const SDL_PixelFormat* f = s->format;
    // The loop blends the four bytes of a pixel alike, so each channel must own a whole byte.
    auto byteLane = [](Uint32 mask) { return mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u || mask == 0xFF000000u; };
    if (f->BytesPerPixel != 4 || !byteLane(f->Rmask) || !byteLane(f->Gmask) || !byteLane(f->Bmask) ||
        (f->Amask != 0 && !byteLane(f->Amask)))
        return false;
    // A pixel is covered when its centre is; a sliver still covers one pixel, as the software fill does.
    auto edge = [](float v) { return static_cast<int>(std::floor(v + 0.5f)); };
    int x0 = edge(c.rect.x), y0 = edge(c.rect.y);
    int x1 = std::max(x0 + 1, edge(c.rect.x + c.rect.w)), y1 = std::max(y0 + 1, edge(c.rect.y + c.rect.h));
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, s->w);
    y1 = std::min(y1, s->h);
    syncRenderer();
    if (x1 <= x0 || y1 <= y0) return true;

    const Uint32 a = c.color.a8();
    if (a == 255) {
        SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        SDL_FillRect(s, &r, SDL_MapRGBA(f, c.color.r8(), c.color.g8(), c.color.b8(), 255));
        return true;
    }
    // Source over: out = src * a + dst * (1 - a), the alpha channel likewise (a + dst.a * (1 - a)).
    // The source is premultiplied once; each byte of a pixel then takes one 16-bit multiply, with
    // x / 255 as (x + (x >> 8) + 1) >> 8 (exact for a product of two bytes), which compilers turn into
    // vector code: about twice as fast as packing two channels into a 32-bit multiply.
    auto premul = [a](Uint8 v) { return static_cast<Uint8>(v * a / 255); };
    const Uint32 src = SDL_MapRGBA(f, premul(c.color.r8()), premul(c.color.g8()), premul(c.color.b8()), static_cast<Uint8>(a));
    Uint8 add[4];
    std::memcpy(add, &src, 4);  // in the pixels' byte order
    const uint16_t inv = static_cast<uint16_t>(255 - a);
    const bool lock = SDL_MUSTLOCK(s);
    if (lock && SDL_LockSurface(s) != 0) return false;
    const int n = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        Uint8* p = static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch + static_cast<size_t>(x0) * 4;
        for (int x = 0; x < n; ++x, p += 4)
            for (int k = 0; k < 4; ++k) {
                const uint16_t v = static_cast<uint16_t>(p[k] * inv);
                p[k] = static_cast<Uint8>(((v + (v >> 8) + 1) >> 8) + add[k]);
            }
    }
    if (lock) SDL_UnlockSurface(s);
    return true;
}

void DrawList::syncRenderer() {
    if (!rendererDirty_) return;
    SDL_RenderFlush(renderer_);
    rendererDirty_ = false;
}

void DrawList::batchQuad(SDL_Texture* tex, const SDL_Vertex (&v)[4], DrawStats& stats) {
    if (tex != batchTex_ && !batchVerts_.empty()) flushBatch(stats);
    batchTex_ = tex;
    const int base = static_cast<int>(batchVerts_.size());
    batchVerts_.insert(batchVerts_.end(), v, v + 4);
    const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    batchIndices_.insert(batchIndices_.end(), idx, idx + 6);
}

void DrawList::flushBatch(DrawStats& stats) {
    if (batchVerts_.empty()) return;
    // The tint rides on the vertex colours; a colour mod left on the texture by a blit would multiply in.
    if (batchTex_) setMod(batchTex_, Color::white());
    SDL_RenderGeometry(renderer_, batchTex_, batchVerts_.data(), static_cast<int>(batchVerts_.size()), batchIndices_.data(),
                       static_cast<int>(batchIndices_.size()));
    rendererUsed();
    ++stats.drawCalls;
    batchVerts_.clear();
    batchIndices_.clear();
    batchTex_ = nullptr;
}

}  // namespace eng
