/*
 * Owns either a finished SDL texture or a surface from which the texture is made on first request.
 * The weak token tells whether the renderer still exists, and it is checked before the SDL texture
 * is used, created or destroyed.
 */
#include "platform/render/Texture.h"

#include <utility>

namespace eng {

Texture::Texture(SDL_Texture* t, int width, int height, bool mirrored, bool placeholder, std::weak_ptr<void> alive)
    : tex_(t), width_(width), height_(height), mirrored_(mirrored), placeholder_(placeholder), alive_(std::move(alive)) {}

Texture::Texture(SDL_Surface* pixels, SDL_Renderer* renderer, bool mirrored, bool placeholder, std::weak_ptr<void> alive)
    : surface_(pixels),
      renderer_(renderer),
      width_(pixels ? pixels->w : 0),
      height_(pixels ? pixels->h : 0),
      mirrored_(mirrored),
      placeholder_(placeholder),
      alive_(std::move(alive)) {}

Texture::~Texture() {
    // SDL_DestroyRenderer frees its textures itself; destroying one again would be a double free.
    if (tex_ && !alive_.expired()) SDL_DestroyTexture(tex_);
    // The surface does not belong to the renderer, so it is freed whether or not the device still
    // exists.
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::sdl() const {
    if (alive_.expired()) return nullptr;
    // A failed creation leaves tex_ null, so the next call tries again.
    if (!tex_ && surface_ && renderer_) {
        tex_ = SDL_CreateTextureFromSurface(renderer_, surface_);
        if (tex_) SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
    }
    return tex_;
}

SDL_Surface* Texture::blitSurface() const { return alive_.expired() ? nullptr : surface_; }

}  // namespace eng
