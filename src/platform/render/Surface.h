#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

namespace eng {

// 8-bit RGBA of one pixel as stored (straight alpha).
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

// Owning, move-only handle to an SDL surface in ARGB8888, the format every texture here uses.
class Surface {
public:
    Surface() = default;
    // Takes ownership of s (may be null); converts it to ARGB8888 if it is in another format.
    explicit Surface(SDL_Surface* s);
    ~Surface();
    Surface(Surface&& o) noexcept;
    Surface& operator=(Surface&& o) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // A w x h surface filled with one colour (transparent black by default); empty if w or h < 1.
    static Surface filled(int w, int h, Pixel colour = {});

    SDL_Surface* get() const { return s_; }
    explicit operator bool() const { return s_ != nullptr; }
    int width() const { return s_ ? s_->w : 0; }
    int height() const { return s_ ? s_->h : 0; }

    // Pixel at (x, y); transparent black outside the surface.
    Pixel pixel(int x, int y) const;
    // Writes one pixel; ignored outside the surface.
    void setPixel(int x, int y, Pixel p);

    // A copy flipped left to right.
    Surface mirrored() const;
    // A copy of the part r (clipped to the surface; empty if nothing is left).
    Surface cropped(SDL_Rect r) const;
    // A copy with every channel multiplied by mul's (mul / 255), alpha included.
    Surface tinted(Pixel mul) const;
    // A copy resampled (bilinear) to exactly w x h pixels.
    Surface stretched(int w, int h) const;
    // Draws src over this surface with its top-left at (x, y), straight-alpha "over" compositing,
    // so translucent edges on a transparent canvas keep their colour (SDL's blit would darken them).
    void compositeOver(const Surface& src, int x, int y);

    // Gives up ownership.
    SDL_Surface* release();

private:
    SDL_Surface* s_ = nullptr;
};

}  // namespace eng
