#pragma once
#include <SDL2/SDL.h>

#include <cstddef>
#include <memory>

namespace eng {

// A GPU (or software) texture owned through shared_ptr. It remembers whether its pixels are the
// mirrored variant so draw code never has to flip per frame. Safe to release after its device is
// gone: the SDL texture is then already freed with the renderer and is not touched again.
class Texture {
public:
    // Wraps t (owned); 'alive' expires when the renderer that made t is destroyed.
    Texture(SDL_Texture* t, int width, int height, bool mirrored, bool placeholder, std::weak_ptr<void> alive);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The SDL handle; null once the renderer is gone.
    SDL_Texture* sdl() const;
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
    SDL_Texture* tex_;
    int width_, height_;
    bool mirrored_, placeholder_;
    std::weak_ptr<void> alive_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
