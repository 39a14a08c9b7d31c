#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TextureCache.h"
#include "platform/ui/UiSystem.h"

namespace eng {
namespace {

int px(float v) { return std::max(1, static_cast<int>(std::lround(v))); }

// The rectangle of aspect w:h that fits centred inside r.
UiRect fitInside(const UiRect& r, float w, float h) {
    if (w <= 0 || h <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float s = std::min(r.width / w, r.height / h);
    const float fw = w * s, fh = h * s;
    return {r.x + (r.width - fw) * 0.5f, r.y + (r.height - fh) * 0.5f, fw, fh};
}

}  // namespace

void Image::draw(UiDrawContext& ctx, const UiNode& node) {
    const Color tint = drawColor();
    UiRect r = node.rect;
    if (r.width <= 0 || r.height <= 0 || tint.a8() == 0) return;
    const float amount = imageType == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    if (amount <= 0) return;

    UiSprite sp;
    const bool hasSprite = !sprite.empty() && ctx.sprite(sprite, sp);
    if (!sprite.empty() && !hasSprite) return;
    Vector2 natural = sp.naturalSize;
    if (hasSprite && (natural.x <= 0 || natural.y <= 0)) {
        const PixelSize n = ctx.nativeSize(sp.path);
        natural = {float(n.width), float(n.height)};
    }
    if (preserveAspect && hasSprite && imageType != Type::Sliced) r = fitInside(r, natural.x, natural.y);

    // Rasterise at the canvas's resolution, not the element's momentary scale: a pop-in animation
    // then stretches one texture instead of making a new one every frame.
    const float k = node.canvasScale;

    float b[4] = {0, 0, 0, 0};
    if (imageType == Type::Sliced && hasSprite) {
        if (border.size() == 1) std::fill(b, b + 4, border[0]);
        else if (border.size() == 4) std::copy(border.begin(), border.end(), b);
        else std::copy(sp.border, sp.border + 4, b);
    }
    const bool sliced = b[0] > 0 || b[1] > 0 || b[2] > 0 || b[3] > 0;
    if (sliced && sp.borderInFilePixels && border.empty()) {
        const PixelSize n = ctx.nativeSize(sp.path);
        if (n.width > 0 && n.height > 0) {
            b[0] *= natural.x / n.width;
            b[2] *= natural.x / n.width;
            b[1] *= natural.y / n.height;
            b[3] *= natural.y / n.height;
        }
    }

    if (!sliced) {
        TexturePtr tex = hasSprite ? ctx.textures.get(sp.path, px(r.width * k), px(r.height * k)) : ctx.white;
        if (!tex) return;
        SDL_Rect src{0, 0, 0, 0};
        UiRect dst = r;
        if (amount < 1) {
            const int sw = std::max(1, static_cast<int>(std::lround(tex->width() * amount)));
            dst.width = r.width * amount;
            if (fillOrigin == FillOrigin::Right) dst.x = r.xMax() - dst.width;
            src = {fillOrigin == FillOrigin::Right ? tex->width() - sw : 0, 0, sw, tex->height()};
        }
        queueUiQuad(ctx, node, dst, tex, src, tint);
        return;
    }

    // Nine slices: the texture at the sprite's natural size in screen pixels, corners drawn 1:1 with
    // the reference pixels of the border, edges and centre stretched between them.
    const int tw = px(natural.x * k), th = px(natural.y * k);
    TexturePtr tex = ctx.textures.get(sp.path, tw, th);
    if (!tex) return;
    const float toTexX = tex->width() / std::max(1.0f, natural.x);
    const float toTexY = tex->height() / std::max(1.0f, natural.y);
    float left = b[0], bottom = b[1], right = b[2], top = b[3];
    // A rectangle smaller than its borders shrinks them evenly, as a frame would.
    if (left + right > r.width) {
        const float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height) {
        const float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMax(), r.yMax() - top, r.y + bottom, r.y};  // top to bottom
    const int sx[4] = {0, static_cast<int>(std::lround(b[0] * toTexX)), tex->width() - static_cast<int>(std::lround(b[2] * toTexX)), tex->width()};
    const int sy[4] = {0, static_cast<int>(std::lround(b[3] * toTexY)), tex->height() - static_cast<int>(std::lround(b[1] * toTexY)), tex->height()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const UiRect cell{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            if (cell.width <= 0 || cell.height <= 0 || src.w <= 0 || src.h <= 0) continue;
            queueUiQuad(ctx, node, cell, tex, src, tint);
        }
    }
}

json FieldCodec<Image::Type>::get(const Image::Type& v) {
    switch (v) {
        case Image::Type::Sliced: return "Sliced";
        case Image::Type::Filled: return "Filled";
        default: return "Simple";
    }
}

bool FieldCodec<Image::Type>::set(Image::Type& v, const json& j, RefResolver&, std::string& err) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "Simple" || s == "simple") v = Image::Type::Simple;
        else if (s == "Sliced" || s == "sliced") v = Image::Type::Sliced;
        else if (s == "Filled" || s == "filled") v = Image::Type::Filled;
        else {
            err = "expected Simple, Sliced or Filled, got \"" + s + "\"";
            return false;
        }
        return true;
    }
    if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1 || j.get<int>() == 3)) {
        v = static_cast<Image::Type>(j.get<int>());
        return true;
    }
    err = "expected an image type (Simple, Sliced or Filled)";
    return false;
}

json FieldCodec<Image::FillOrigin>::get(const Image::FillOrigin& v) { return v == Image::FillOrigin::Right ? "Right" : "Left"; }

bool FieldCodec<Image::FillOrigin>::set(Image::FillOrigin& v, const json& j, RefResolver&, std::string& err) {
    if (j.is_string() && (j == "Left" || j == "left")) v = Image::FillOrigin::Left;
    else if (j.is_string() && (j == "Right" || j == "right")) v = Image::FillOrigin::Right;
    else if (j.is_number_integer() && (j.get<int>() == 0 || j.get<int>() == 1)) v = static_cast<Image::FillOrigin>(j.get<int>());
    else {
        err = "expected Left or Right";
        return false;
    }
    return true;
}

ENG_REGISTER(Image) {
    Graphic::describeGraphic(t);
    t.field("sprite", &Image::sprite);
    t.field("imageType", &Image::imageType);
    t.field("fillAmount", &Image::fillAmount);
    t.field("fillOrigin", &Image::fillOrigin);
    t.field("preserveAspect", &Image::preserveAspect);
    t.field("border", &Image::border);
}

}  // namespace eng
