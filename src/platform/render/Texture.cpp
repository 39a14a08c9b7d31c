#include "platform/render/Texture.h"

#include <utility>

namespace eng {

Texture::Texture(SDL_Texture* t, int width, int height, bool mirrored, bool placeholder, std::weak_ptr<void> alive)
    : tex_(t), width_(width), height_(height), mirrored_(mirrored), placeholder_(placeholder), alive_(std::move(alive)) {}

Texture::~Texture() {
    // SDL_DestroyRenderer frees its textures itself; destroying one again would be a double free.
    if (tex_ && !alive_.expired()) SDL_DestroyTexture(tex_);
}

SDL_Texture* Texture::sdl() const { return alive_.expired() ? nullptr : tex_; }

}  // namespace eng
