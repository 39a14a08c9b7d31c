#pragma once
#include <SDL2/SDL.h>

#include <cstddef>
#include <memory>

namespace eng {

// A GPU (or software) texture owned through shared_ptr. It remembers whether its pixels are the
// mirrored variant so draw code never has to flip per frame. Safe to release after its device is
// gone: the SDL texture is then already freed with the renderer and is not touched again.
//
// On a software device the pixels live in a run-length encoded surface that DrawList blits
// straight onto the frame (several times faster than SDL's software texture copy for sprites with
// transparent areas); the SDL texture is made from it only when a draw needs one (rotation,
// scaling, colour modulation).
class Texture {
public:
    // Wraps t (owned); 'alive' expires when the renderer that made t is destroyed.
    Texture(SDL_Texture* t, int width, int height, bool mirrored, bool placeholder, std::weak_ptr<void> alive);
    // Wraps a software surface (owned); the SDL texture comes from renderer on first need.
    Texture(SDL_Surface* pixels, SDL_Renderer* renderer, bool mirrored, bool placeholder, std::weak_ptr<void> alive);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The SDL handle (made now if needed); null once the renderer is gone or if it cannot be made.
    SDL_Texture* sdl() const;
    // The surface for direct blits; null for GPU textures and once the renderer is gone.
    SDL_Surface* blitSurface() const;
    // Size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // True when the pixels are the left-right flipped variant of the source image.
    bool mirrored() const { return mirrored_; }
    // True for the magenta stand-in of a file that could not be loaded.
    bool placeholder() const { return placeholder_; }
    // Approximate memory held, in bytes (4 per pixel).
    size_t bytes() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4; }

private:
    mutable SDL_Texture* tex_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_, height_;
    bool mirrored_, placeholder_;
    std::weak_ptr<void> alive_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
