#pragma once
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/render/SpriteNameTarget.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace eng {

// A sprite (or, with no sprite, a plain rectangle) filling the element's rectangle.
// imageType Sliced keeps the sprite's border unstretched (framed panels): the border comes from the
// sprite index ("border" of the sprite) unless the field sets one; it is [left, bottom, right, top] in
// reference pixels of the sprite's natural size (its index size at 100 reference pixels per unit, or
// the file's own pixels). Filled shows fillAmount of the sprite, cut horizontally from fillOrigin
// (a bar, or a mask that empties).
class Image : public Graphic, public SpriteNameTarget {
    ENG_COMPONENT(Image)
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillOrigin { Left = 0, Right = 1 };

    std::string sprite;
    Type imageType = Type::Simple;
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Left;
    // Fit the sprite's own aspect inside the rectangle, centred (Simple and Filled).
    bool preserveAspect = false;
    // Overrides the index's border: empty = use the index, one value = all sides, or four.
    std::vector<float> border;

    void draw(UiDrawContext& ctx, const UiNode& node) override;
    void setSpriteName(const std::string& name) override { sprite = name; }

    // The texture the last draw queued (null when it drew nothing or a plain rectangle as a fill) and
    // the tint left to apply to it (white once the colour is baked in).
    const TexturePtr& drawnTexture() const { return drawnTexture_; }
    const Color& drawnTint() const { return drawnTint_; }

private:
    // The software renderer copies an untinted texture 1:1 several times faster than it stretches one
    // or modulates its colour, so textures are made at the element's true scale with its colour baked
    // in, but only once scale and colour have held for Renderer::kSettleFrames draws: while a pop-in or
    // a fade changes them, the last texture is stretched or tinted instead of rasterising every frame.
    struct Settle {
        Vector2 scale{1, 1};  // the element's own scale on its canvas
        uint32_t tint = 0xFFFFFFFFu;
        int scaleDraws = 0, tintDraws = 0;
        bool seen = false;
    };
    // A sliced sprite is put together once per size and baked colour into one texture, so a steady
    // frame copies it 1:1 (stretched slices cost several times more per pixel).
    struct Composed {
        std::string path;
        int width = 0, height = 0;
        Vector2 scale;
        float border[4] = {0, 0, 0, 0};
        const void* renderer = nullptr;
        TexturePtr texture;
        Color color;
        uint32_t tint = 0xFFFFFFFFu;  // baked in (white: none)
    };
    void settle(Vector2 ownScale, uint32_t tint);
    const TexturePtr& composeSliced(UiDrawContext& ctx, const std::string& path, Vector2 natural, const float (&b)[4],
                                    int width, int height, Vector2 pixelsPerRefPx, uint32_t tint);
    // Drawing into a render target, a plain rectangle likewise becomes a texture of its size and colour:
    // the software renderer copies one about twice as fast as it blends a fill there.
    const TexturePtr& plainTexture(UiDrawContext& ctx, int width, int height, const Color& c);
    Composed composed_, plain_;
    Settle settle_;
    TexturePtr drawnTexture_;
    Color drawnTint_;
};

template <>
struct FieldCodec<Image::Type> {
    static const char* typeName() { return "imageType"; }
    static json get(const Image::Type& v);
    static bool set(Image::Type& v, const json& j, RefResolver&, std::string& err);
    static void copy(Image::Type& d, const Image::Type& s, const RemapFn&) { d = s; }
};
template <>
struct FieldCodec<Image::FillOrigin> {
    static const char* typeName() { return "fillOrigin"; }
    static json get(const Image::FillOrigin& v);
    static bool set(Image::FillOrigin& v, const json& j, RefResolver&, std::string& err);
    static void copy(Image::FillOrigin& d, const Image::FillOrigin& s, const RemapFn&) { d = s; }
};

}  // namespace eng
