#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using eng::Color;
using eng::Image;
using eng::Object;
using eng::Vector2;

constexpr int kSettle = eng::Renderer::kSettleFrames;

// A 40 x 40 badge: a red disc with a soft rim over a half-transparent blue square, so tint, alpha
// and scale all show in its pixels.
std::string badgeSvg() {
    const std::string path = ::testing::TempDir() + "ui_steady_badge-" + std::to_string(::getpid()) + ".svg";
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">)"
                        << R"(<rect x="2" y="2" width="36" height="36" rx="6" fill="#3050FF" fill-opacity="0.5"/>)"
                        << R"(<circle cx="20" cy="20" r="13" fill="#FF2010" stroke="#FFE080" stroke-width="3"/></svg>)";
    return path;
}

int maxDifference(const eng::Surface& a, const eng::Surface& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const eng::Pixel p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return worst;
}

// 960 x 540 (half the reference size) over a green background, so blending shows.
struct Steady {
    uitest::UiScene scene{960, 540};
    uitest::Headless hl{960, 540};

    eng::Surface frames(int n) {
        eng::Surface last;
        for (int i = 0; i < n; ++i) last = hl.frame(scene.ui(), {0.2f, 0.6f, 0.3f, 1});
        return last;
    }
    // A badge of size reference px at the canvas centre + pos, in parent (the canvas if null).
    Image* badge(const std::string& name, Object* parent, Vector2 pos, Vector2 size) {
        Image* img = scene.centred(name, parent, pos, size)->AddComponent<Image>();
        img->sprite = badgeSvg();
        return img;
    }
    Object* group(const std::string& name, float scale) {
        Object* g = scene.centred(name, nullptr, {0, 0}, {400, 400});
        g->transform().setLocalScale({scale, scale, 1});
        return g;
    }
    size_t loads() const { return hl.textures->loadCount(); }
};

struct SettledCase {
    const char* name;
    std::function<Image*(Steady&)> make;
};

// Once its size and colour hold, every kind of image draws as a 1:1 copy of a texture with its
// colour baked in, which the software renderer blits straight onto the frame: no stretching, no
// colour modulation, no render-target copy.
TEST(SteadyDraw, ASettledImageCopiesABakedTextureOneToOne) {
    const std::vector<SettledCase> cases = {
        {"translucent", [](Steady& s) {
             Image* img = s.badge("Badge", nullptr, {0, 0}, {200, 200});
             img->color = {1, 1, 1, 0.9f};
             return img;
         }},
        {"inside a group shown larger", [](Steady& s) { return s.badge("Badge", s.group("Bar", 1.3f), {0, 0}, {100, 100}); }},
        {"sliced", [](Steady& s) {
             Image* img = s.badge("Badge", nullptr, {0, 0}, {500, 160});
             img->imageType = Image::Type::Sliced;
             img->border = {12};
             return img;
         }},
        {"sliced, tinted and larger", [](Steady& s) {
             Image* img = s.badge("Badge", s.group("Bar", 1.3f), {0, 0}, {300, 120});
             img->imageType = Image::Type::Sliced;
             img->border = {12};
             img->color = {1, 0.8f, 0.6f, 0.7f};
             return img;
         }},
        {"filled and tinted", [](Steady& s) {
             Image* img = s.badge("Badge", nullptr, {0, 0}, {200, 200});
             img->imageType = Image::Type::Filled;
             img->fillAmount = 0.5f;
             img->color = {0.5f, 1, 1, 1};
             return img;
         }},
        {"a held button", [](Steady& s) {
             Image* img = s.badge("Badge", nullptr, {0, 0}, {200, 200});
             img->gameObject().AddComponent<eng::Button>();
             s.frames(1);
             EXPECT_TRUE(s.scene.ui().press("Control Canvas/Badge"));
             return img;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Steady s;
        ASSERT_TRUE(s.hl.device);
        Image* img = c.make(s);
        s.frames(kSettle + 1);
        const SDL_FRect onScreen = s.scene.ui().screenRect(img->gameObject());
        const eng::TexturePtr& tex = img->drawnTexture();
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->width(), std::lround(onScreen.w));
        EXPECT_EQ(tex->height(), std::lround(onScreen.h));
        EXPECT_EQ(img->drawnTint(), Color::white());
        EXPECT_TRUE(tex->blitSurface());
    }
}

struct LookCase {
    const char* name;
    std::function<Image*(Steady&)> make;   // the element, drawn once untinted
    std::function<void(Steady&, Image&)> tint;  // gives it its colour
};

// Baking the colour in changes no pixel: the frame right after a colour change (drawn tinted on the
// fly) and the settled one (baked) look the same.
TEST(SteadyDraw, BakedColoursLookLikeTintedOnes) {
    auto colour = [](Color c) { return [c](Steady&, Image& img) { img.color = c; }; };
    const std::vector<LookCase> cases = {
        {"translucent", [](Steady& s) { return s.badge("Badge", nullptr, {0, 0}, {200, 200}); }, colour({1, 1, 1, 0.9f})},
        {"tinted", [](Steady& s) { return s.badge("Badge", nullptr, {0, 0}, {200, 200}); }, colour({0.3f, 0.9f, 1, 0.6f})},
        {"sliced",
         [](Steady& s) {
             Image* img = s.badge("Badge", nullptr, {0, 0}, {500, 160});
             img->imageType = Image::Type::Sliced;
             img->border = {12};
             return img;
         },
         colour({1, 0.8f, 0.6f, 0.7f})},
        {"pressed", [](Steady& s) {
             Image* img = s.badge("Badge", nullptr, {0, 0}, {200, 200});
             img->gameObject().AddComponent<eng::Button>();
             return img;
         },
         [](Steady& s, Image&) { EXPECT_TRUE(s.scene.ui().press("Control Canvas/Badge")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Steady s;
        ASSERT_TRUE(s.hl.device);
        Image* img = c.make(s);
        s.frames(2);
        c.tint(s, *img);
        const eng::Surface onTheFly = s.frames(1);
        ASSERT_NE(img->drawnTint(), Color::white());
        const eng::Surface baked = s.frames(kSettle);
        ASSERT_EQ(img->drawnTint(), Color::white());
        EXPECT_LE(maxDifference(onTheFly, baked), 2);
    }
}

// A group shown larger draws its images as sharp as ones made at that size, not as stretched copies.
TEST(SteadyDraw, AScaledGroupLooksLikeAnImageMadeAtItsSize) {
    Steady scaled, plain;
    ASSERT_TRUE(scaled.hl.device && plain.hl.device);
    scaled.badge("Badge", scaled.group("Bar", 1.3f), {0, 0}, {200, 100});
    plain.badge("Badge", nullptr, {0, 0}, {260, 130});
    EXPECT_LE(maxDifference(scaled.frames(kSettle + 1), plain.frames(1)), 2);
}

// Pop-ins and fades change scale or colour every frame: images and texts stretch or tint the
// texture they have instead of rasterising a new one each frame, and a pop-in that ends at the old
// size needs none.
TEST(SteadyDraw, AnimationsRasteriseNothingWhileTheyRun) {
    for (const bool sliced : {false, true}) {
        SCOPED_TRACE(sliced ? "sliced" : "simple");
        Steady s;
        ASSERT_TRUE(s.hl.device);
        Object* group = s.group("Menu", 1);
        Image* img = s.badge("Badge", group, {0, 0}, {300, 160});
        if (sliced) {
            img->imageType = Image::Type::Sliced;
            img->border = {12};
        }
        auto* label = s.scene.centred("Label", group, {0, -120}, {300, 60})->AddComponent<eng::Text>();
        label->text = "Pimbo 世界";
        s.frames(kSettle + 1);
        const eng::TexturePtr rest = img->drawnTexture();
        const size_t loads = s.loads();

        for (int i = 1; i <= 2 * kSettle; ++i) {
            const float k = 1 + 0.3f * std::sin(i * 0.4f);
            group->transform().setLocalScale({k, k, 1});
            s.frames(1);
            EXPECT_EQ(img->drawnTexture(), rest) << "pop-in frame " << i;
        }
        group->transform().setLocalScale({1, 1, 1});
        s.frames(kSettle + 1);
        EXPECT_EQ(img->drawnTexture(), rest);
        EXPECT_EQ(s.loads(), loads);
        EXPECT_EQ(label->renderCount(), 1u);

        for (int i = 1; i <= 2 * kSettle; ++i) {
            img->color = {1, 1, 1, 1 - i * 0.03f};
            s.frames(1);
            EXPECT_EQ(img->drawnTexture(), rest) << "fade frame " << i;
            EXPECT_EQ(img->drawnTint(), img->color);
        }
        EXPECT_EQ(s.loads(), loads);
        // Held, the last colour is baked once.
        s.frames(kSettle + 1);
        EXPECT_NE(img->drawnTexture(), rest);
        EXPECT_EQ(img->drawnTint(), Color::white());
        EXPECT_EQ(s.loads(), sliced ? loads : loads + 1);
    }
}

// A dim backdrop of a menu popping in grows past the screen; only the screen is drawn. On the frame
// itself it is blended in as a rectangle, with no texture; where the software renderer cannot be
// bypassed (a clip set) a texture of the screen's size is copied instead, looking the same.
TEST(SteadyDraw, APlainRectangleDrawsOnlyWhatIsOnTheTarget) {
    eng::Surface frame[2];
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "clipped" : "direct");
        Steady s;
        ASSERT_TRUE(s.hl.device);
        if (clipped) {
            const SDL_Rect all{0, 0, 960, 540};
            SDL_RenderSetClipRect(s.hl.device->renderer(), &all);
            ASSERT_FALSE(s.hl.device->directSurface());
        }
        Object* menu = s.group("Menu", 1.2f);
        Object* backdrop = s.scene.world.CreateObject("Backdrop", menu);
        backdrop->AddComponent<eng::RectTransform>()->stretchToParent();
        menu->GetComponent<eng::RectTransform>()->sizeDelta = {1920, 1080};
        Image* dim = backdrop->AddComponent<Image>();
        dim->color = {0, 0, 0, 0.5f};
        eng::Surface f = s.frames(1);
        if (clipped) {
            ASSERT_TRUE(dim->drawnTexture());
            EXPECT_EQ(dim->drawnTexture()->width(), 960);
            EXPECT_EQ(dim->drawnTexture()->height(), 540);
        } else {
            EXPECT_FALSE(dim->drawnTexture());
        }
        for (auto [x, y] : {std::pair{0, 0}, {959, 539}, {480, 270}}) EXPECT_NEAR(f.pixel(x, y).g, 77, 2) << x << ", " << y;
        frame[clipped] = std::move(f);
    }
    EXPECT_LE(maxDifference(frame[0], frame[1]), 2);
}

}  // namespace
