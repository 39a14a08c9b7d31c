#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextureCache.h"

namespace {

using namespace rendertest;

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RenderDeviceOptions o;
        o.width = 64;
        o.height = 64;
        o.headless = true;
        device = eng::RenderDevice::create(o);
        ASSERT_TRUE(device);
        cache = std::make_unique<eng::TextureCache>(*device);
    }
    // The texture drawn 1:1 with its top-left at the origin, read back. The pivot names a corner of
    // the unmirrored image, which mirroring moves to the right edge.
    eng::Surface show(const eng::TexturePtr& t, bool mirrored = false) {
        device->beginFrame(eng::Color::black());
        eng::SpriteCmd c;
        c.texture = t;
        c.pivot = {0, 0};
        c.position = {mirrored ? float(t->width()) : 0.0f, 0};
        c.mirrored = mirrored;
        list.add(c);
        list.flush(*device);
        device->present();
        return device->readPixels();
    }

    const std::string quadrants = fixtureRoot() + "/art/quadrants.svg";
    std::unique_ptr<eng::RenderDevice> device;
    std::unique_ptr<eng::TextureCache> cache;
    eng::DrawList list;
};

TEST_F(TextureCacheTest, RegionsAreCutFromTheSheetAtItsSize) {
    // The quadrant image as a 2 x 2 sheet of 16 px tiles: the top right tile is green.
    auto tile = cache->getRegion(quadrants, 32, 32, {16, 0, 16, 16});
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->width(), 16);
    EXPECT_EQ(tile->height(), 16);
    eng::Surface f = show(tile);
    EXPECT_TRUE(near(f.pixel(8, 8), kGreen));
    EXPECT_TRUE(near(f.pixel(20, 8), {0, 0, 0}));
    // The other tiles come from the same rasterised sheet; asking again is a hit.
    auto bottomLeft = cache->getRegion(quadrants, 32, 32, {0, 16, 16, 16});
    EXPECT_TRUE(near(show(bottomLeft).pixel(8, 8), kBlue));
    const size_t loads = cache->loadCount();
    EXPECT_EQ(cache->getRegion(quadrants, 32, 32, {16, 0, 16, 16}), tile);
    EXPECT_EQ(cache->loadCount(), loads);
    // A mirrored cut of a two-colour strip swaps its halves.
    auto strip = cache->getRegion(quadrants, 32, 32, {0, 0, 32, 16}, true);
    eng::Surface g = show(strip, true);
    EXPECT_TRUE(near(g.pixel(8, 8), kGreen));
    EXPECT_TRUE(near(g.pixel(24, 8), kRed));
}

TEST_F(TextureCacheTest, BakedTintMultipliesEveryChannel) {
    auto t = cache->get(quadrants, 32, 32, false, 0x80FF00FFu);  // half red, full green, no blue, opaque
    eng::Surface f = show(t);
    EXPECT_TRUE(near(f.pixel(8, 8), {128, 0, 0}));
    EXPECT_TRUE(near(f.pixel(24, 8), {0, 255, 0}));
    EXPECT_TRUE(near(f.pixel(8, 24), {0, 0, 0}));
    EXPECT_TRUE(near(f.pixel(24, 24), {128, 255, 0}));
    EXPECT_NE(t, cache->get(quadrants, 32, 32)) << "tinted and plain copies are separate entries";
}

TEST_F(TextureCacheTest, MissingFileGivesASizedPlaceholderAndOneLogLine) {
    LogCapture log;
    auto a = cache->get("/no/such/file.svg", 20, 10);
    auto b = cache->getRegion("/no/such/file.svg", 64, 64, {0, 0, 8, 8});
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->placeholder());
    EXPECT_EQ(a->width(), 20);
    EXPECT_EQ(a->height(), 10);
    EXPECT_EQ(b->width(), 8);
    EXPECT_EQ(log.count("/no/such/file.svg"), 1);
}

}  // namespace
