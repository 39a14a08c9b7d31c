// The world pass at 1920 x 1080 through SDL's software renderer on a headless surface: a level's
// worth of sprites from the real art, drawn as the main camera sees them (present included, which
// is when the software renderer does its pixel work). Run: ./render_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"

namespace {

using namespace eng;

constexpr int kWidthPx = 1920;
constexpr int kHeightPx = 1080;
constexpr int kFramesToWarm = 3 * Renderer::kSettleFrames;

// Sprites a level shows most: the hero and enemies (about a unit), coins, blocks, scenery.
const char* const kSpriteNames[] = {"hero_idle_0",  "hero_run_1",     "mushroom_walk_0", "bule_mushroom_walk_1",
                                    "roller_walk_2", "coin_0",        "coin_2",          "star",
                                    "heart",        "question_block_0", "brick",          "bush",
                                    "flower",       "rock",           "spikes",          "bullet_item"};

struct Bench {
    World world;
    std::unique_ptr<RenderDevice> device;

    // count sprites spread over the visible 17.8 x 10 units; every rotateEvery-th one turned about z
    // (0: none), every other one facing left by a half turn about y, every fifth one tinted.
    Bench(int count, int rotateEvery, bool onScreen, int tintEvery = 5) {
        RenderAssets::setRoot(PIMBO_ASSET_DIR);
        RenderDeviceOptions o;
        o.width = kWidthPx;
        o.height = kHeightPx;
        o.headless = true;
        device = RenderDevice::create(o);
        world.CreateObject("Main Camera")->AddComponent<Camera>();
        const int n = static_cast<int>(std::size(kSpriteNames));
        for (int i = 0; i < count; ++i) {
            Object* obj = world.CreateObject("s" + std::to_string(i));
            // A fixed scatter (golden-ratio steps) so runs compare.
            const float fx = std::fmod(i * 0.618034f, 1.0f), fy = std::fmod(i * 0.381966f + 0.1f, 1.0f);
            const float x = (onScreen ? 0.0f : 100.0f) + (fx - 0.5f) * 16.5f;
            obj->transform().setPosition({x, (fy - 0.5f) * 9.0f, 0});
            if (i % 2 == 1) obj->transform().setLocalEulerAngles({0, 180, 0});
            if (rotateEvery > 0 && i % rotateEvery == 0) obj->transform().Rotate({0, 0, 25.0f + i % 40});
            auto* s = obj->AddComponent<SpriteRenderer>();
            s->sprite = kSpriteNames[i % n];
            s->sortingOrder = i % 7;
            if (tintEvery > 0 && i % tintEvery == 0) s->color = Color{1, 0.8f, 0.8f, 0.9f};
        }
        for (int i = 0; i < kFramesToWarm; ++i) frame();
    }
    // Sky, far hills, clouds and bushes behind everything, as a level's parallax layers.
    void addBackdrop() {
        const struct {
            const char* sprite;
            float y, scale;
        } layers[] = {{"bg_sky", -5.0f, 1.12f}, {"bg_hills_far", -5.0f, 1.0f}, {"bg_clouds", 1.0f, 1.0f}, {"bg_bushes", -5.0f, 1.0f}};
        int order = -10;
        for (const auto& l : layers) {
            Object* o = world.CreateObject(l.sprite);
            o->transform().setPosition({-9.0f, l.y, 0});
            o->transform().setLocalScale({l.scale, l.scale, 1});
            auto* s = o->AddComponent<SpriteRenderer>();
            s->sprite = l.sprite;
            s->sortingLayerName = "Background";
            s->sortingOrder = order++;
        }
        for (int i = 0; i < kFramesToWarm; ++i) frame();
    }
    DrawStats frame() {
        DrawStats s = world.system<Renderer>().draw(*device);
        device->present();
        return s;
    }
};

void report(benchmark::State& state, const DrawStats& s, Bench& b) {
    state.counters["drawn"] = s.drawn;
    state.counters["culled"] = s.culled;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["textures"] = static_cast<double>(b.world.system<Renderer>().textures()->size());
}

// The whole frame: clear, 500 sprites (half mirrored, a fifth tinted), present.
void BM_Frame500Sprites(benchmark::State& state) {
    Bench b(500, static_cast<int>(state.range(0)), true);
    DrawStats s;
    for (auto _ : state) s = b.frame();
    report(state, s, b);
}
BENCHMARK(BM_Frame500Sprites)->Arg(0)->Arg(10)->ArgName("rotateEvery")->Unit(benchmark::kMillisecond);

// No tints at all: the common case of plain sprites.
void BM_Frame500Untinted(benchmark::State& state) {
    Bench b(500, 0, true, 0);
    DrawStats s;
    for (auto _ : state) s = b.frame();
    report(state, s, b);
}
BENCHMARK(BM_Frame500Untinted)->Unit(benchmark::kMillisecond);

// A level's frame: the parallax backdrop covering the screen, then the 500 sprites.
void BM_LevelFrame500(benchmark::State& state) {
    Bench b(500, 0, true);
    b.addBackdrop();
    DrawStats s;
    for (auto _ : state) s = b.frame();
    report(state, s, b);
}
BENCHMARK(BM_LevelFrame500)->Unit(benchmark::kMillisecond);

// Ground drawn tile by tile from one tileset sheet through a draw source, the way a tile layer can
// draw itself: the sheet rasterised so every tile is ceil(pixels per unit) wide (neighbours then
// overlap by at most a pixel, never gap) and cut into one texture per tile, each tile one
// whole-pixel blit. 18 x 4 ground tiles plus three floating platforms of six: a screenful.
void BM_GroundTiles(benchmark::State& state) {
    Bench b(0, 0, true);
    const std::string sheet = std::string(PIMBO_ASSET_DIR) + "/art/tiles/ground.svg";
    constexpr int kColumns = 8, kRows = 5;
    std::vector<std::pair<int, int>> cells;  // (x, y) in world units, bottom-left of the view at (-9, -5)
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 18; ++x) cells.push_back({x, y});
    for (int p = 0; p < 3; ++p)
        for (int x = 0; x < 6; ++x) cells.push_back({1 + 6 * p + x % 5, 5 + 2 * p});
    b.world.system<Renderer>().addDrawSource([&](DrawContext& ctx) {
        const int tilePx = static_cast<int>(std::ceil(ctx.pixelsPerUnit()));
        int i = 0;
        for (auto [x, y] : cells) {
            const int tile = (y == 3 || y >= 5) ? 1 : 9 + (i++ % 3);  // grass top, or dirt fill
            SpriteCmd c;
            c.texture = ctx.textures.getRegion(sheet, kColumns * tilePx, kRows * tilePx,
                                               {(tile % kColumns) * tilePx, (tile / kColumns) * tilePx, tilePx, tilePx});
            const Vector2 topLeft = ctx.worldToScreen({-9.0f + x, -5.0f + y + 1});
            c.position = {std::round(topLeft.x), std::round(topLeft.y)};
            c.pivot = {0, 0};
            c.layer = ctx.layer("Ground");
            ctx.list.add(std::move(c));
        }
    });
    for (int i = 0; i < kFramesToWarm; ++i) b.frame();
    DrawStats s;
    for (auto _ : state) s = b.frame();
    report(state, s, b);
}
BENCHMARK(BM_GroundTiles)->Unit(benchmark::kMillisecond);

// The same 500 sprites all outside the view: the per-object cost of the pass without pixel work.
void BM_Pass500Culled(benchmark::State& state) {
    Bench b(500, 0, false);
    DrawStats s;
    for (auto _ : state) s = b.frame();
    report(state, s, b);
}
BENCHMARK(BM_Pass500Culled)->Unit(benchmark::kMillisecond);

// Clear and present only: the floor under every frame.
void BM_EmptyFrame(benchmark::State& state) {
    Bench b(0, 0, true);
    DrawStats s;
    for (auto _ : state) s = b.frame();
    report(state, s, b);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
