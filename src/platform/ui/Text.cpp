#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiSystem.h"

namespace eng {
namespace {

// Rotations below this (screen-space sine) draw as plain 1:1 text, which keeps glyph edges on pixels.
constexpr float kUnrotatedSine = 1e-4f;

// Bounds on what one text element rasterises: longer texts are laid out only this far, and the face
// is never opened larger. The game's texts are a few dozen characters.
constexpr std::size_t kMaxLaidOutBytes = 16384;
constexpr float kMaxFontPx = 1024.0f;

// text cut to at most kMaxLaidOutBytes, at a code point boundary.
std::string laidOutPart(const std::string& text) {
    std::size_t n = kMaxLaidOutBytes;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

float alignXOf(TextAlignment a) { return (static_cast<int>(a) % 3) * 0.5f; }
float alignYOf(TextAlignment a) { return (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace

bool Text::cacheMatches(const Cache& w) const {
    const Cache& c = cache_;
    // A software texture blits from its surface; asking for its SDL texture would make a copy of it.
    return c.texture && (c.texture->blitSurface() || c.texture->sdl()) && c.fontPx == w.fontPx && c.wrapPx == w.wrapPx && c.outlinePx == w.outlinePx &&
           c.alignX == w.alignX && c.lineSpacing == w.lineSpacing && c.shadowPx == w.shadowPx && c.color == w.color &&
           c.outlineColor == w.outlineColor && c.shadowColor == w.shadowColor && c.richText == w.richText &&
           c.renderer == w.renderer && c.fontGeneration == w.fontGeneration && c.text == text;
}

void Text::draw(UiDrawContext& ctx, const UiNode& node) {
    if (text.empty()) return;
    const UiRect& r = node.rect;
    const float sx = node.ex.magnitude(), sy = node.ey.magnitude();
    if (sx <= 0 || sy <= 0) return;

    // The glyphs are made at the element's scale once it holds: a pop-in stretches the texture of
    // the scale it had before instead of rasterising every frame of the animation.
    const float k = node.canvasScale;
    const Vector2 own{sx / k, sy / k};
    if (!scaleSeen_ || own != pendingScale_) {
        pendingScale_ = own;
        scaleDraws_ = 0;
        if (!scaleSeen_) settledScale_ = own;
        scaleSeen_ = true;
    } else if (scaleDraws_ < Renderer::kSettleFrames && ++scaleDraws_ == Renderer::kSettleFrames) {
        settledScale_ = own;
    }
    const float gx = settledScale_.x * k, gy = settledScale_.y * k;

    FontLibrary& fonts = FontLibrary::instance();
    // Everything but the text itself, which is compared in place and copied only on a change.
    Cache want;
    const float fontPx = fontSize * gy;
    if (!(fontPx >= 0.5f)) return;  // NaN included
    want.fontPx = static_cast<int>(std::lround(std::min(fontPx, kMaxFontPx)));
    // Half a pixel of slack so a line measured to fit exactly is not broken by rounding.
    // Pixel sizes go through floats from scene data: clamped before they become ints.
    auto pixels = [](float v, float hi) { return std::isfinite(v) ? std::clamp(v, -hi, hi) : 0.0f; };
    const float side = static_cast<float>(kMaxTextSidePx);
    want.wrapPx = wrap ? std::max(1, static_cast<int>(std::floor(pixels(r.width * gx, side) + 0.5f))) : 0;
    want.outlinePx = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(pixels(outlineWidth * gy, kMaxFontPx)))) : 0;
    want.alignX = alignXOf(alignment);
    want.lineSpacing = lineSpacing;
    want.shadowPx = {std::round(pixels(shadowOffset.x * gx, side)), std::round(pixels(-shadowOffset.y * gy, side))};
    want.color = color;
    want.outlineColor = outlineColor;
    want.shadowColor = shadowColor;
    want.richText = richText;
    want.renderer = ctx.device.renderer();
    want.fontGeneration = fonts.generation();

    if (!cacheMatches(want)) {
        TTF_Font* face = fonts.font(want.fontPx);
        if (!face) return;
        TTF_Font* outlineFace = want.outlinePx > 0 ? fonts.font(want.fontPx, want.outlinePx) : nullptr;
        const std::string laid = text.size() > kMaxLaidOutBytes ? laidOutPart(text) : text;
        const std::vector<TextRun> runs = richText ? parseRichText(laid) : std::vector<TextRun>{{laid, color, false}};
        const TextBlock block = layoutText(runs, color, want.wrapPx, measureWith(face));
        TextPaint paint;
        paint.lineHeightPx = static_cast<int>(std::lround(TTF_FontLineSkip(face) * lineSpacing));
        paint.alignX = want.alignX;
        paint.outlinePx = want.outlinePx;
        paint.outlineColor = outlineColor;
        paint.shadowPx = want.shadowPx;
        paint.shadowColor = shadowColor;
        PaintedText painted = paintText(block, face, outlineFace, paint);
        want.text = text;
        ++renderCount_;
        want.texture = painted.pixels ? ctx.device.createTexture(painted.pixels) : nullptr;
        want.originX = painted.originX;
        want.originY = painted.originY;
        want.textWidth = painted.textWidth;
        want.textHeight = painted.textHeight;
        cache_ = std::move(want);
    }
    if (!cache_.texture) return;

    // Place the text block by the alignment inside the rectangle, along the element's own axes; fx, fy
    // stretch a texture made at another scale to this one.
    const float fx = sx / gx, fy = sy / gy;
    const Vector2 dirX = node.ex / sx;
    const Vector2 dirDown = node.ey / -sy;
    const float offX = (r.width * sx - cache_.textWidth * fx) * alignXOf(alignment) - cache_.originX * fx;
    const float offY = (r.height * sy - cache_.textHeight * fy) * alignYOf(alignment) - cache_.originY * fy;
    const Vector2 topLeft = node.toScreen({r.x, r.yMax()}) + dirX * offX + dirDown * offY;
    const Color tint = stateTint();
    const bool unstretched = fx == 1 && fy == 1;
    if (unstretched && std::fabs(dirX.y) < kUnrotatedSine && dirX.x > 0 && dirDown.y > 0) {
        TextCmd cmd;
        cmd.texture = cache_.texture;
        cmd.position = {std::round(topLeft.x), std::round(topLeft.y)};
        cmd.tint = tint;
        cmd.layer = ctx.layer;
        ctx.list.add(std::move(cmd));
        return;
    }
    SpriteCmd cmd;
    cmd.texture = cache_.texture;
    cmd.position = topLeft;
    cmd.size = {cache_.texture->width() * fx, cache_.texture->height() * fy};
    cmd.pivot = {0, 0};
    cmd.rotationDeg = std::atan2(-dirX.y, dirX.x) * Mathf::Rad2Deg;
    cmd.tint = tint;
    cmd.layer = ctx.layer;
    ctx.list.add(std::move(cmd));
}

json FieldCodec<TextAlignment>::get(const TextAlignment& v) {
    static const char* names[] = {"TopLeft", "TopCenter", "TopRight", "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "BottomLeft", "BottomCenter", "BottomRight"};
    const int i = static_cast<int>(v);
    return i >= 0 && i < 9 ? json(names[i]) : json(i);
}

bool FieldCodec<TextAlignment>::set(TextAlignment& v, const json& j, RefResolver&, std::string& err) {
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 9) {
        v = static_cast<TextAlignment>(j.get<int>());
        return true;
    }
    if (j.is_string()) {
        // Vertical word then horizontal word; "Upper"/"Lower" read as "Top"/"Bottom".
        std::string s = j.get<std::string>();
        int row = -1, col = -1;
        for (const auto& [word, r] : {std::pair{"Top", 0}, {"Upper", 0}, {"Middle", 1}, {"Bottom", 2}, {"Lower", 2}})
            if (s.rfind(word, 0) == 0) {
                row = r;
                s = s.substr(std::string(word).size());
            }
        if (s == "Left") col = 0;
        else if (s == "Center" || s == "Centre") col = 1;
        else if (s == "Right") col = 2;
        if (row >= 0 && col >= 0) {
            v = static_cast<TextAlignment>(row * 3 + col);
            return true;
        }
    }
    err = "expected an alignment like TopLeft, MiddleCenter or BottomRight";
    return false;
}

ENG_REGISTER(Text) {
    Graphic::describeGraphic(t);
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize);
    t.field("alignment", &Text::alignment);
    t.field("wrap", &Text::wrap);
    t.field("richText", &Text::richText);
    t.field("lineSpacing", &Text::lineSpacing);
    t.field("outlineWidth", &Text::outlineWidth);
    t.field("outlineColor", &Text::outlineColor);
    t.field("shadowOffset", &Text::shadowOffset);
    t.field("shadowColor", &Text::shadowColor);
}

}  // namespace eng
