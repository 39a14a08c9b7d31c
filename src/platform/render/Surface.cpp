/*
 * Owns one SDL surface and does pixel work on it on the CPU. The constructor brings the surface to
 * a single 32-bit format, which the row, pack and unpack helpers rely on. Mirroring, cropping,
 * tinting and stretching write into a new surface made by filled and leave the source pixels
 * alone, while setPixel and compositeOver change this surface in place. A null pointer is the
 * empty state: failed allocations produce it, and the operations answer it with an empty result or
 * do nothing.
 */
#include "platform/render/Surface.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace eng {
namespace {
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Row offsets in size_t: y * pitch passes INT_MAX on surfaces past 2 GiB.
inline std::size_t offset(const SDL_Surface* s, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(s->pitch); }
// Pitch counts bytes and can exceed four times the width, so the offset is applied to a byte
// pointer before the cast to pixels.
inline Uint32* row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + offset(s, y)); }
inline const Uint32* row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + offset(s, y));
}
// Red 255, green 128, blue 0 and alpha 64 pack to 0x40FF8000; unpack is the exact inverse.
inline Uint32 pack(Pixel p) { return (Uint32(p.a) << 24) | (Uint32(p.r) << 16) | (Uint32(p.g) << 8) | Uint32(p.b); }
inline Pixel unpack(Uint32 v) { return {Uint8(v >> 16), Uint8(v >> 8), Uint8(v), Uint8(v >> 24)}; }
}  // namespace

// Takes ownership of s. When conversion is needed the original is freed whether or not it
// succeeds, so a failed conversion leaves this Surface empty.
Surface::Surface(SDL_Surface* s) : s_(s) {
    if (s_ && s_->format->format != kFormat) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s_, kFormat, 0);
        SDL_FreeSurface(s_);
        s_ = c;
    }
}

Surface::~Surface() {
    if (s_) SDL_FreeSurface(s_);
}

// Nulling the source keeps its destructor from freeing the same surface again.
Surface::Surface(Surface&& o) noexcept : s_(std::exchange(o.s_, nullptr)) {}

Surface& Surface::operator=(Surface&& o) noexcept {
    if (this != &o) {
        if (s_) SDL_FreeSurface(s_);
        s_ = std::exchange(o.s_, nullptr);
    }
    return *this;
}

Surface Surface::filled(int w, int h, Pixel colour) {
    if (w < 1 || h < 1) return {};
    Surface out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat));
    if (!out) return out;
    SDL_FillRect(out.s_, nullptr, pack(colour));
    return out;
}

Pixel Surface::pixel(int x, int y) const {
    if (!s_ || x < 0 || y < 0 || x >= s_->w || y >= s_->h) return {};
    return unpack(row(s_, y)[x]);
}

void Surface::setPixel(int x, int y, Pixel p) {
    if (!s_ || x < 0 || y < 0 || x >= s_->w || y >= s_->h) return;
    row(s_, y)[x] = pack(p);
}

Surface Surface::mirrored() const {
    if (!s_) return {};
    Surface out = filled(s_->w, s_->h);
    if (!out) return out;
    for (int y = 0; y < s_->h; ++y) {
        const Uint32* src = row(s_, y);
        Uint32* dst = row(out.s_, y);
        std::reverse_copy(src, src + s_->w, dst);
    }
    return out;
}

Surface Surface::cropped(SDL_Rect r) const {
    if (!s_) return {};
    SDL_Rect all{0, 0, s_->w, s_->h}, part;
    // The result covers only the overlap, so it can be smaller than asked: x -2 with width 5
    // yields the three columns 0 to 2. No overlap gives an empty Surface.
    if (!SDL_IntersectRect(&r, &all, &part)) return {};
    Surface out = filled(part.w, part.h);
    if (!out) return out;
    for (int y = 0; y < part.h; ++y) {
        const Uint32* src = row(s_, part.y + y) + part.x;
        std::copy(src, src + part.w, row(out.s_, y));
    }
    return out;
}

Surface Surface::tinted(Pixel mul) const {
    if (!s_) return {};
    Surface out = filled(s_->w, s_->h);
    if (!out) return out;
    // Adding 127 rounds to nearest: 3 times 128 gives 511 / 255 = 2, where plain division would
    // give 1. A factor of 255 leaves the channel unchanged.
    auto scale = [](Uint32 c, Uint32 m) { return (c * m + 127) / 255; };
    for (int y = 0; y < s_->h; ++y) {
        const Uint32* src = row(s_, y);
        Uint32* dst = row(out.s_, y);
        for (int x = 0; x < s_->w; ++x) {
            const Pixel p = unpack(src[x]);
            dst[x] = pack({Uint8(scale(p.r, mul.r)), Uint8(scale(p.g, mul.g)), Uint8(scale(p.b, mul.b)), Uint8(scale(p.a, mul.a))});
        }
    }
    return out;
}

Surface Surface::stretched(int w, int h) const {
    if (!s_ || w < 1 || h < 1) return {};
    Surface out = filled(w, h);
    if (!out) return out;
    if (w == s_->w && h == s_->h) {
        // Without this the blit could blend into the fill instead of copying colour and alpha as
        // they are. The mode stays set on this surface afterwards, although the method is const.
        SDL_SetSurfaceBlendMode(s_, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s_, nullptr, out.s_, nullptr);
        return out;
    }
    if (SDL_SoftStretchLinear(s_, nullptr, out.s_, nullptr) != 0) {
        // Linear stretch refuses some size combinations; nearest still gives the right size.
        SDL_SetSurfaceBlendMode(s_, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(s_, nullptr, out.s_, nullptr);
    }
    return out;
}

void Surface::compositeOver(const Surface& src, int x, int y) {
    if (!s_ || !src.s_) return;
    // Clips to the overlap in this surface's coordinates. With x = -3 drawing starts at column 0
    // and reads source column 3.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(s_->w, x + src.s_->w), y1 = std::min(s_->h, y + src.s_->h);
    for (int py = y0; py < y1; ++py) {
        const Uint32* sr = row(src.s_, py - y);
        Uint32* dr = row(s_, py);
        for (int px = x0; px < x1; ++px) {
            const Uint32 sv = sr[px - x];
            const Uint32 sa = sv >> 24;
            // Besides saving work, this keeps the divisor below from being zero when both pixels
            // are fully transparent.
            if (sa == 0) continue;
            const Uint32 dv = dr[px];
            const Uint32 da = dv >> 24;
            if (sa == 255 || da == 0) {
                dr[px] = sv;
                continue;
            }
            // out_a = sa + da(1 - sa); colours weighted by their coverage, then un-premultiplied.
            const Uint32 dw = da * (255 - sa);  // scaled by 255
            // Source alpha 128 over an opaque pixel: dw = 255 * 127 = 32385 and oa255 = 32640 +
            // 32385 = 65025, so oa is 255. A source channel of 255 over 0 then mixes to 128. The
            // sums in mix stay below 17 million, well within 32 bits.
            const Uint32 oa255 = sa * 255 + dw;
            auto mix = [&](int shift) {
                const Uint32 sc = (sv >> shift) & 0xFF, dc = (dv >> shift) & 0xFF;
                return (sc * sa * 255 + dc * dw + oa255 / 2) / oa255;
            };
            const Uint32 oa = (oa255 + 127) / 255;
            dr[px] = (oa << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
        }
    }
}

// Ownership passes to the caller, who must free the surface; this object is empty afterwards.
SDL_Surface* Surface::release() { return std::exchange(s_, nullptr); }

}  // namespace eng
