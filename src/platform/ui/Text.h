#pragma once
#include <cstdint>
#include <string>

#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace eng {

// Where a text sits in its rectangle.
enum class TextAlignment {
    TopLeft = 0, TopCenter, TopRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    BottomLeft, BottomCenter, BottomRight,
};

// A label in the element's rectangle: Chinese and Latin through the CJK font, colour tags
// (<color=#RRGGBBAA>…</color>, see RichText.h), '\n' and wrapping at the rectangle's width.
// fontSize is in reference pixels. The glyphs are rasterised at the size they show on screen and
// kept until the text, size, colours, width or font change; while the element's scale animates
// they are stretched, and made again once it holds.
class Text : public Graphic {
    ENG_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 32;
    TextAlignment alignment = TextAlignment::TopLeft;
    // Break lines that pass the rectangle's width (false: one line per '\n').
    bool wrap = true;
    // Colour tags are read (false: shown as written).
    bool richText = true;
    // Line distance as a multiple of the font's own.
    float lineSpacing = 1;
    // Readability aids, in reference pixels; 0 width / zero offset turns them off. The shadow offset
    // has y up: (2, -2) falls right and down.
    float outlineWidth = 0;
    Color outlineColor = Color::black();
    Vector2 shadowOffset{0, 0};
    Color shadowColor{0, 0, 0, 0.5f};

    void draw(UiDrawContext& ctx, const UiNode& node) override;

    // How many times the glyphs were rasterised (each change of what shows costs one).
    uint64_t renderCount() const { return renderCount_; }
    // Size in screen pixels of the text as last drawn (0 x 0 before).
    int renderedWidth() const { return cache_.textWidth; }
    int renderedHeight() const { return cache_.textHeight; }

private:
    struct Cache {
        std::string text;
        int fontPx = 0, wrapPx = 0, outlinePx = 0;
        float alignX = 0, lineSpacing = 0;
        Vector2 shadowPx;
        Color color, outlineColor, shadowColor;
        bool richText = true;
        const void* renderer = nullptr;
        uint64_t fontGeneration = 0;
        TexturePtr texture;
        int originX = 0, originY = 0, textWidth = 0, textHeight = 0;
    };
    bool cacheMatches(const Cache& want) const;
    Cache cache_;
    uint64_t renderCount_ = 0;
    // The element's own scale on its canvas: the one the glyphs are made at, and the one it is
    // waiting to hold for Renderer::kSettleFrames draws.
    Vector2 settledScale_{1, 1}, pendingScale_{1, 1};
    int scaleDraws_ = 0;
    bool scaleSeen_ = false;
};

template <>
struct FieldCodec<TextAlignment> {
    static const char* typeName() { return "textAlignment"; }
    static json get(const TextAlignment& v);
    static bool set(TextAlignment& v, const json& j, RefResolver&, std::string& err);
    static void copy(TextAlignment& d, const TextAlignment& s, const RemapFn&) { d = s; }
};

}  // namespace eng
