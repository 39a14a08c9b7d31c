#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>
#include <chrono>
#include <thread>

#include "RenderTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteIndex.h"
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

namespace {

// A sprite entry far larger than any screen used to reach 11.7 GB of rasterising before the first
// frame: the index refuses it and the cache never asks for more than its cap.
TEST_F(TextureCacheTest, OversizedSpritesAreRefusedOrCappedBeforeTheyAreRasterised) {
    std::vector<std::string> lines;
    eng::log::setSink([&](eng::log::Level, std::string_view t) { lines.emplace_back(t); });
    eng::SpriteIndex index;
    ASSERT_TRUE(index.loadText(R"({"version": 1, "sprites": {
        "ok": {"file": "quadrants.svg", "size": [2, 2]},
        "huge": {"file": "quadrants.svg", "size": [500, 500]},
        "farPivot": {"file": "quadrants.svg", "pivot": [0.5, 1e30]},
        "wideBorder": {"file": "quadrants.svg", "border": [0, 0, 0, 1e9]}}})",
                               fixtureRoot() + "/art", "sprites.json"));
    eng::log::setSink(nullptr);
    EXPECT_NE(index.find("ok"), nullptr);
    EXPECT_EQ(index.find("huge"), nullptr);
    EXPECT_EQ(index.find("farPivot"), nullptr);
    EXPECT_EQ(index.find("wideBorder"), nullptr);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "sprites.json: sprite 'huge': field 'size': expected two positive numbers up to 100"),
              lines.end());

    for (const auto& [units, ppu] : {std::pair{500.0f, 108.0f}, {2.0f, 1e30f}, {2.0f, std::numeric_limits<float>::infinity()}}) {
        const eng::TexturePtr t = cache->getForWorldSize(quadrants, units, units, ppu);
        ASSERT_TRUE(t);
        EXPECT_LE(t->width(), eng::TextureCache::kMaxTextureSidePx);
        EXPECT_LE(t->height(), eng::TextureCache::kMaxTextureSidePx);
    }
}

struct NoRefs final : eng::RefResolver {
    void defer(std::function<void()>) override {}
    eng::Object* resolve(const nlohmann::json&, std::string&) override { return nullptr; }
    void fail(const std::string&, const std::string&) override {}
};

TEST(CameraData, SizeOutsideItsRangeIsRefusedAtLoad) {
    eng::World world;
    eng::Object* o = world.CreateObject("Main Camera");
    auto* cam = o->AddComponent<eng::Camera>();
    const eng::FieldInfo* size = eng::Camera::staticType().field("orthographicSize");
    ASSERT_NE(size, nullptr);
    NoRefs refs;
    for (double bad : {0.0, -5.0, 0.01, 1e6}) {
        std::string err;
        EXPECT_FALSE(size->set(*cam, nlohmann::json(bad), refs, err)) << bad;
        EXPECT_EQ(err.rfind("expected a number in 0.5 .. 1000.0, got ", 0), 0u) << err;
        EXPECT_EQ(cam->orthographicSize, 5.0f);
    }
    std::string err;
    EXPECT_TRUE(size->set(*cam, nlohmann::json(3), refs, err)) << err;
    EXPECT_EQ(cam->orthographicSize, 3.0f);
}

}  // namespace

namespace {

// Pumps the cache until `ready` holds, for at most about two seconds of the worker's time.
template <typename F>
bool pumpUntil(eng::TextureCache& cache, F ready) {
    for (int i = 0; i < 2000; ++i) {
        cache.pump();
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace

// A window's cache remakes textures off the game thread: the frame that asks gets nothing (and
// keeps drawing what it had), a later frame gets the texture at the new size with the right pixels.
TEST_F(TextureCacheTest, BackgroundRemakesArriveOnALaterPumpAndSheetsCutWithoutRasterising) {
    cache->enableBackgroundRasterising();
    EXPECT_EQ(cache->getWhenReady(quadrants, 40, 40), nullptr);
    EXPECT_EQ(cache->getWhenReady(quadrants, 40, 40), nullptr) << "asked twice, made once";
    eng::TexturePtr made;
    ASSERT_TRUE(pumpUntil(*cache, [&] { return (made = cache->getWhenReady(quadrants, 40, 40)) != nullptr; }));
    EXPECT_EQ(made->width(), 40);
    EXPECT_TRUE(near(show(made).pixel(30, 10), kGreen));
    EXPECT_EQ(cache->get(quadrants, 40, 40), made) << "the same cache entry a synchronous lookup finds";

    // A mirrored remake is mirrored in the background too.
    ASSERT_TRUE(pumpUntil(*cache, [&] { return (made = cache->getWhenReady(quadrants, 24, 24, true)) != nullptr; }));
    EXPECT_TRUE(near(show(made, true).pixel(4, 4), kGreen));

    EXPECT_FALSE(cache->sheetReady(quadrants, 48, 48));
    ASSERT_TRUE(pumpUntil(*cache, [&] { return cache->sheetReady(quadrants, 48, 48); }));
    const size_t loads = cache->loadCount();
    auto tile = cache->getRegion(quadrants, 48, 48, {24, 0, 24, 24});
    ASSERT_TRUE(tile);
    EXPECT_TRUE(near(show(tile).pixel(12, 12), kGreen));
    EXPECT_EQ(cache->loadCount(), loads + 1) << "one tile cut from the sheet made in the background";

    // Without background rasterising (screenshots, tests) the same call answers at once.
    eng::TextureCache plain(*device);
    EXPECT_NE(plain.getWhenReady(quadrants, 40, 40), nullptr);
    EXPECT_TRUE(plain.sheetReady(quadrants, 48, 48));
}
