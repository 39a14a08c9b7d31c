#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/UiSystem.h"

namespace eng {
namespace {

int px(float v) { return std::max(1, static_cast<int>(std::lround(v))); }

// Still drawable on its device. Asking for the SDL texture of a software one would make a copy of it.
bool usable(const TexturePtr& t) { return t && (t->blitSurface() || t->sdl()); }

uint32_t packTint(const Color& c) {
    return uint32_t(c.r8()) << 24 | uint32_t(c.g8()) << 16 | uint32_t(c.b8()) << 8 | c.a8();
}

// The rectangle of aspect w:h that fits centred inside r.
UiRect fitInside(const UiRect& r, float w, float h) {
    if (w <= 0 || h <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float s = std::min(r.width / w, r.height / h);
    const float fw = w * s, fh = h * s;
    return {r.x + (r.width - fw) * 0.5f, r.y + (r.height - fh) * 0.5f, fw, fh};
}

}  // namespace

const TexturePtr& Image::composeSliced(UiDrawContext& ctx, const std::string& path, Vector2 natural, const float (&b)[4],
                                       int w, int h, Vector2 k, uint32_t tint) {
    const void* ren = ctx.device.renderer();
    Composed& c = composed_;
    if (usable(c.texture) && c.path == path && c.width == w && c.height == h && c.scale == k &&
        c.renderer == ren && c.tint == tint && std::equal(b, b + 4, c.border))
        return c.texture;
    c = Composed{path, w, h, k, {b[0], b[1], b[2], b[3]}, ren, nullptr, Color{}, tint};

    // The slices come from the sprite rasterised at its natural size at the same pixel scale, so the
    // corners copy 1:1 and only edges and middle stretch.
    TexturePtr src = ctx.textures.get(path, px(natural.x * k.x), px(natural.y * k.y));
    TexturePtr out = ctx.device.createTargetTexture(w, h);
    if (!src || !src->sdl() || !out) return c.texture;
    const int tw = src->width(), th = src->height();
    float left = b[0] * k.x, bottom = b[1] * k.y, right = b[2] * k.x, top = b[3] * k.y;
    // A rectangle smaller than its borders shrinks them evenly, as a frame would.
    if (left + right > w) {
        const float f = w / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > h) {
        const float f = h / (bottom + top);
        bottom *= f;
        top *= f;
    }
    auto i = [](float v) { return static_cast<int>(std::lround(v)); };
    const int sx[4] = {0, std::min(tw, i(b[0] * k.x)), std::max(0, tw - i(b[2] * k.x)), tw};
    const int sy[4] = {0, std::min(th, i(b[3] * k.y)), std::max(0, th - i(b[1] * k.y)), th};
    const int dx[4] = {0, i(left), w - i(right), w};
    const int dy[4] = {0, i(top), h - i(bottom), h};

    SDL_Renderer* r = ctx.device.renderer();
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, out->sdl());
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    // Slices do not overlap: copy their pixels, alpha included, instead of blending onto transparency.
    SDL_Texture* s = src->sdl();
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(s, &mode);
    SDL_SetTextureBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(s, 255, 255, 255);
    SDL_SetTextureAlphaMod(s, 255);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            SDL_Rect sr{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_Rect dr{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (dr.w <= 0 || dr.h <= 0) continue;
            // Borders that meet (a pill whose caps fill its height) leave no middle to stretch: stretch
            // the pixel line where they meet instead, as the drawing continues there.
            if (sr.w <= 0) sr = {std::clamp(sr.x, 0, tw - 1), sr.y, 1, sr.h};
            if (sr.h <= 0) sr = {sr.x, std::clamp(sr.y, 0, th - 1), sr.w, 1};
            SDL_RenderCopy(r, s, &sr, &dr);
        }
    }
    SDL_SetTextureBlendMode(s, mode);
    // The software renderer copies a render target through its slow path: take the pixels back into
    // an ordinary texture, which blits straight onto the frame, with the colour baked in.
    if (ctx.device.software()) {
        Surface pixels = Surface::filled(w, h);
        if (pixels && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.get()->pixels, pixels.get()->pitch) == 0) {
            if (tint != TextureCache::kNoTint)
                pixels = pixels.tinted({Uint8(tint >> 24), Uint8(tint >> 16), Uint8(tint >> 8), Uint8(tint)});
            if (TexturePtr copy = ctx.device.createTexture(pixels)) out = std::move(copy);
        }
    }
    SDL_SetRenderTarget(r, previous);
    c.texture = std::move(out);
    return c.texture;
}

const TexturePtr& Image::plainTexture(UiDrawContext& ctx, int w, int h, const Color& col) {
    const void* ren = ctx.device.renderer();
    Composed& p = plain_;
    const bool same = usable(p.texture) && p.width == w && p.height == h && p.renderer == ren &&
                      p.color.r8() == col.r8() && p.color.g8() == col.g8() && p.color.b8() == col.b8() && p.color.a8() == col.a8();
    if (same) return p.texture;
    p = Composed{};
    p.width = w;
    p.height = h;
    p.renderer = ren;
    p.color = col;
    p.texture = ctx.device.createTexture(Surface::filled(w, h, Pixel{col.r8(), col.g8(), col.b8(), col.a8()}));
    return p.texture;
}

void Image::settle(Vector2 own, uint32_t tint) {
    // The first draw has nothing to animate from: it is made at once as it shows.
    if (!settle_.seen) {
        settle_ = Settle{own, tint, Renderer::kSettleFrames, Renderer::kSettleFrames, true};
        return;
    }
    // Counted up to the threshold only, so a long-lived image never overflows.
    if (own == settle_.scale) settle_.scaleDraws = std::min(settle_.scaleDraws + 1, Renderer::kSettleFrames);
    else settle_ = Settle{own, settle_.tint, 0, settle_.tintDraws, true};
    if (tint == settle_.tint) settle_.tintDraws = std::min(settle_.tintDraws + 1, Renderer::kSettleFrames);
    else {
        settle_.tint = tint;
        settle_.tintDraws = 0;
    }
}

void Image::draw(UiDrawContext& ctx, const UiNode& node) {
    drawnTexture_.reset();
    drawnTint_ = Color::white();
    const Color tint = drawColor();
    UiRect r = node.rect;
    if (r.width <= 0 || r.height <= 0 || tint.a8() == 0) return;
    const float amount = imageType == Type::Filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    if (amount <= 0) return;
    const float k = node.canvasScale;
    const uint32_t packed = packTint(tint);
    settle({node.ex.magnitude() / k, node.ey.magnitude() / k}, packed);
    const bool axisAligned = std::fabs(node.ex.y) < 1e-4f && std::fabs(node.ey.x) < 1e-4f && node.ex.x > 0 && node.ey.y < 0;

    if (sprite.empty()) {
        UiRect dst = r;
        if (amount < 1) {
            dst.width = r.width * amount;
            if (fillOrigin == FillOrigin::Right) dst.x = r.xMax() - dst.width;
        }
        if (!axisAligned) {
            queueUiQuad(ctx, node, dst, ctx.white, {0, 0, 0, 0}, tint);
            return;
        }
        // Whole pixels, so a fill and a baked texture cover the same ones and the texture copies 1:1;
        // only the part on the target is drawn (a backdrop popping in grows past the screen).
        const PixelSize target = ctx.device.targetSize();
        const Vector2 a = node.toScreen({dst.x, dst.yMax()}), z = node.toScreen({dst.xMax(), dst.y});
        const float x0 = std::max(0.0f, std::round(a.x)), y0 = std::max(0.0f, std::round(a.y));
        const float x1 = std::min(float(target.width), std::round(z.x)), y1 = std::min(float(target.height), std::round(z.y));
        if (x1 <= x0 || y1 <= y0) return;
        // Blended straight into the frame (or by a GPU) a rectangle costs less than any copy; only the
        // software renderer drawing into a render target copies a texture faster than it blends a fill.
        if (!ctx.device.software() || ctx.device.directSurface()) {
            plain_ = Composed{};
            RectCmd cmd;
            cmd.rect = {x0, y0, x1 - x0, y1 - y0};
            cmd.color = tint;
            cmd.layer = ctx.layer;
            ctx.list.add(cmd);
            return;
        }
        SpriteCmd cmd;
        cmd.texture = plainTexture(ctx, static_cast<int>(x1 - x0), static_cast<int>(y1 - y0), tint);
        if (!cmd.texture) return;
        drawnTexture_ = cmd.texture;
        cmd.position = {x0, y0};
        cmd.pivot = {0, 0};
        cmd.layer = ctx.layer;
        ctx.list.add(std::move(cmd));
        return;
    }

    UiSprite sp;
    if (!ctx.sprite(sprite, sp)) return;
    Vector2 natural = sp.naturalSize;
    if (natural.x <= 0 || natural.y <= 0) {
        const PixelSize n = ctx.nativeSize(sp.path);
        natural = {float(n.width), float(n.height)};
    }
    if (preserveAspect && imageType != Type::Sliced) r = fitInside(r, natural.x, natural.y);

    float b[4] = {0, 0, 0, 0};
    if (imageType == Type::Sliced) {
        if (border.size() == 1) std::fill(b, b + 4, border[0]);
        else if (border.size() == 4) std::copy(border.begin(), border.end(), b);
        else std::copy(sp.border, sp.border + 4, b);
    }
    const bool sliced = b[0] > 0 || b[1] > 0 || b[2] > 0 || b[3] > 0;

    // Texture pixels per reference pixel: the element's own (a skill bar shown larger) once it holds,
    // the canvas's while it changes.
    const Vector2 kk = settle_.scaleDraws >= Renderer::kSettleFrames ? settle_.scale * k : Vector2{k, k};
    // Only the software renderer gains from baking a sliced panel's colour (it is read back for it).
    const bool bake = settle_.tintDraws >= Renderer::kSettleFrames && (!sliced || ctx.device.software());
    const uint32_t baked = bake ? packed : TextureCache::kNoTint;
    const int tw = px(r.width * kk.x), th = px(r.height * kk.y);
    const TexturePtr& tex = sliced ? composeSliced(ctx, sp.path, natural, b, tw, th, kk, baked)
                                   : ctx.textures.get(sp.path, tw, th, false, baked);
    if (!tex) return;
    SDL_Rect src{0, 0, 0, 0};
    UiRect dst = r;
    if (amount < 1) {
        // Cut on a whole texture pixel and size the quad to match, so it still copies 1:1.
        const int sw = std::max(1, static_cast<int>(std::lround(tex->width() * amount)));
        dst.width = r.width * sw / tex->width();
        if (fillOrigin == FillOrigin::Right) dst.x = r.xMax() - dst.width;
        src = {fillOrigin == FillOrigin::Right ? tex->width() - sw : 0, 0, sw, tex->height()};
    }
    drawnTexture_ = tex;
    drawnTint_ = baked == TextureCache::kNoTint ? tint : Color::white();
    queueUiQuad(ctx, node, dst, tex, src, drawnTint_);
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
