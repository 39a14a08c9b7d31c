#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/render/DrawList.h"
#include "platform/render/Surface.h"

namespace {

using namespace rendertest;

class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RenderDeviceOptions o;
        o.width = 64;
        o.height = 64;
        o.headless = true;
        device = eng::RenderDevice::create(o);
        ASSERT_TRUE(device);
        // 8 x 8: left half red, right half blue.
        eng::Surface s = eng::Surface::filled(8, 8, {0, 0, 255, 255});
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 4; ++x) s.setPixel(x, y, {255, 0, 0, 255});
        plain = device->createTexture(s);
        mirrored = device->createTexture(s.mirrored(), true);
        device->beginFrame(eng::Color::black());
    }
    eng::SpriteCmd sprite(eng::TexturePtr t, float x, float y) {
        eng::SpriteCmd c;
        c.texture = std::move(t);
        c.position = {x, y};
        return c;
    }
    eng::Surface finish() {
        device->present();
        return device->readPixels();
    }

    std::unique_ptr<eng::RenderDevice> device;
    eng::TexturePtr plain, mirrored;
    eng::DrawList list;
};

TEST_F(DrawListTest, MirroredDrawLooksTheSameFromEitherTexture) {
    // The cached mirrored texture and a per-draw flip of the plain one give the same image.
    auto a = sprite(mirrored, 16, 16);
    a.mirrored = true;
    auto b = sprite(plain, 48, 16);
    b.mirrored = true;
    auto c = sprite(plain, 16, 48);
    list.add(a);
    list.add(b);
    list.add(c);
    list.flush(*device);
    const eng::Surface f = finish();
    for (int x0 : {16, 48}) {
        EXPECT_TRUE(near(f.pixel(x0 - 2, 16), kBlue)) << x0;
        EXPECT_TRUE(near(f.pixel(x0 + 2, 16), kRed)) << x0;
    }
    EXPECT_TRUE(near(f.pixel(14, 48), kRed));
    EXPECT_TRUE(near(f.pixel(18, 48), kBlue));
}

TEST_F(DrawListTest, SourceRectNamesThePartOfTheUnmirroredImage) {
    auto a = sprite(plain, 16, 16);
    a.source = {4, 0, 4, 8};  // the blue half
    auto b = sprite(mirrored, 48, 16);
    b.source = {4, 0, 4, 8};
    b.mirrored = true;
    list.add(a);
    list.add(b);
    list.flush(*device);
    const eng::Surface f = finish();
    EXPECT_TRUE(near(f.pixel(16, 16), kBlue));
    EXPECT_TRUE(near(f.pixel(48, 16), kBlue));
}

TEST_F(DrawListTest, LinesShareADrawCallAndOffTargetCommandsAreCulled) {
    eng::LineCmd l;
    l.widthPx = 2;
    for (int i = 0; i < 10; ++i) {
        l.from = {0, 4.0f + 5 * i};
        l.to = {64, 8.0f + 5 * i};
        list.add(l);
    }
    auto gone = sprite(plain, -100, 32);
    gone.rotationDeg = 30;  // its turned corners still miss the target
    list.add(gone);
    list.add(sprite(plain, 32, 500));
    l.from = {-50, -50};
    l.to = {-10, -40};
    list.add(l);
    eng::DrawStats s = list.flush(*device);
    EXPECT_EQ(s.submitted, 13);
    EXPECT_EQ(s.drawn, 10);
    EXPECT_EQ(s.culled, 3);
    EXPECT_EQ(s.drawCalls, 1);
    EXPECT_EQ(list.size(), 0u);

    // A sprite between lines splits the batch, keeping the drawing order.
    l.from = {0, 10};
    l.to = {64, 10};
    list.add(l);
    list.add(sprite(plain, 32, 32));
    list.add(l);
    EXPECT_EQ(list.flush(*device).drawCalls, 3);
}

TEST_F(DrawListTest, RotatedSpriteTurnsCounterClockwiseAboutItsPivot) {
    auto c = sprite(plain, 32, 32);
    c.size = {16, 16};
    c.pivot = {0, 0.5f};  // left edge middle
    c.rotationDeg = 90;
    list.add(c);
    list.flush(*device);
    const eng::Surface f = finish();
    // Turned a quarter counter-clockwise the image stands up from the pivot: red (its left) at the bottom.
    EXPECT_TRUE(near(f.pixel(32, 28), kRed));
    EXPECT_TRUE(near(f.pixel(32, 20), kBlue));
    EXPECT_TRUE(near(f.pixel(32, 36), {0, 0, 0}));
    EXPECT_TRUE(near(f.pixel(44, 28), {0, 0, 0}));
}

TEST_F(DrawListTest, TintedRotatedSpriteAndLinesBlend) {
    auto c = sprite(plain, 20, 20);
    c.size = {24, 24};
    c.rotationDeg = 10;
    c.tint = eng::Color{1, 1, 1, 0.5f};
    list.add(c);
    eng::LineCmd l;
    l.from = {0, 50};
    l.to = {64, 50};
    l.widthPx = 4;
    l.color = eng::Color{0, 1, 0, 0.5f};
    list.add(l);
    list.flush(*device);
    const eng::Surface f = finish();
    EXPECT_TRUE(near(f.pixel(14, 20), {128, 0, 0}, 4));
    EXPECT_TRUE(near(f.pixel(32, 50), {0, 128, 0}, 4));
    EXPECT_TRUE(near(f.pixel(32, 55), {0, 0, 0}));
}

// Rectangles on the frame are blended by DrawList itself; with a clip set everything goes through
// SDL instead. Both frames must match: clipped to the target, over opaque and transparent pixels,
// after a sprite still queued in the renderer, translucent and opaque.
TEST_F(DrawListTest, RectsBlendIntoTheFrameLikeSdlsFill) {
    eng::Surface ground = eng::Surface::filled(48, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 48; ++x)
            ground.setPixel(x, y, {uint8_t(x * 5), uint8_t(y * 4), uint8_t(255 - x * 3 - y), 255});
    struct Rect {
        SDL_FRect r;
        eng::Color c;
    };
    const std::vector<Rect> rects = {
        {{-10, -6, 30, 24}, {1, 0.2f, 0.1f, 0.5f}},     // off the top-left corner
        {{12, 16, 20, 20}, {0.1f, 0.9f, 0.3f, 0.25f}},  // over the tinted sprite
        {{40, 30, 40, 50}, {0.2f, 0.4f, 1, 0.8f}},      // over transparency, off the bottom-right
        {{30, 4, 10, 10}, {1, 1, 0, 1}},                // opaque
        {{2, 50, 60, 8}, {1, 1, 1, 0.02f}},             // faint
        {{26, 40, 6, 6}, {0.7f, 0.3f, 0.9f, 0.6f}},     // over the one before
    };
    auto draw = [&](eng::RenderDevice& d, eng::DrawList& l) {
        d.beginFrame({0, 0, 0, 0});
        eng::SpriteCmd g;
        g.texture = d.createTexture(ground);
        g.pivot = {0, 0};
        l.add(g);
        eng::SpriteCmd t;
        t.texture = d.createTexture(eng::Surface::filled(8, 8, {255, 0, 0, 255}));
        t.position = {20, 20};
        t.tint = {1, 1, 1, 0.5f};  // drawn through the renderer
        l.add(t);
        for (const Rect& r : rects) {
            eng::RectCmd c;
            c.rect = r.r;
            c.color = r.c;
            l.add(c);
        }
        const eng::DrawStats stats = l.flush(d);
        EXPECT_EQ(stats.drawn, 8);
        d.present();
        return d.readPixels();
    };
    ASSERT_TRUE(device->directSurface());
    const eng::Surface direct = draw(*device, list);

    eng::RenderDeviceOptions o;
    o.width = o.height = 64;
    o.headless = true;
    auto sdl = eng::RenderDevice::create(o);
    ASSERT_TRUE(sdl);
    const SDL_Rect all{0, 0, 64, 64};
    SDL_RenderSetClipRect(sdl->renderer(), &all);
    ASSERT_FALSE(sdl->directSurface());
    eng::DrawList sdlList;
    const eng::Surface viaSdl = draw(*sdl, sdlList);

    int worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const eng::Pixel p = direct.pixel(x, y), q = viaSdl.pixel(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            EXPECT_LE(d, 2) << x << ", " << y;
            worst = std::max(worst, d);
        }
    EXPECT_LE(worst, 2);
    // The blends are really there: half orange over the gradient's blue corner, and the opaque square.
    EXPECT_TRUE(near(direct.pixel(0, 0), {128, 25, 140}, 2));
    EXPECT_TRUE(near(direct.pixel(35, 8), kYellow, 0));
    EXPECT_EQ(direct.pixel(63, 0).a, 0);  // untouched transparency
    EXPECT_EQ(direct.pixel(63, 63).a, 204);
}

}  // namespace
