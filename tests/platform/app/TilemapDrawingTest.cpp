#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include <SDL_image.h>

#include <filesystem>

#include "platform/app/TilemapDrawing.h"
#include "platform/core/Engine.h"
#include "platform/data/Tilemap.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"

using namespace eng;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(SDL_Surface* s, int x, int y) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* p = static_cast<const uint8_t*>(c->pixels) + y * c->pitch + x * 4;
    Rgb out{p[0], p[1], p[2]};
    SDL_FreeSurface(c);
    return out;
}

}  // namespace

// A two-tile ground strip of the real tile sheet under a 10-unit-tall view: the tiles' cells show
// tile colours, the rest the sky, and cells outside the view cost nothing.
TEST(TilemapDrawing, DrawsTheCellsTheCameraSeesWhereTheyLie) {
    Engine::instance().reset();
    RenderAssets::setRoot(PIMBO_ASSET_DIR);
    World& w = Engine::instance().world();
    Object* cam = w.CreateObject("Main Camera");
    cam->transform().setPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = 5;
    c->backgroundColor = Color{0, 0, 1, 1};

    Object* map = w.CreateObject("Ground");
    map->transform().setPosition({-1, -1, 0});  // cells (0,0) and (1,0) cover x -1..1, y -1..0
    auto* tm = map->AddComponent<Tilemap>();
    tm->width = 400;
    tm->height = 1;
    tm->cells.assign(400, 0);
    tm->cells[0] = tm->cells[1] = 10;  // ground_mid: soil
    tm->cells[399] = 10;               // far off screen
    TilesetInfo ts;
    ts.firstGid = 1;
    ts.image = "art/tiles/ground.svg";
    ts.imageWidth = 512;
    ts.imageHeight = 320;
    ts.tileWidth = ts.tileHeight = 64;
    ts.columns = 8;
    ts.tileCount = 40;
    tm->tilesets.push_back(ts);
    installTilemapDrawing(w);
    installTilemapDrawing(w);  // a second call adds nothing

    const std::string file = (std::filesystem::temp_directory_path() / ("pimbo-tilemap-test-" + std::to_string(::getpid()) + ".png")).string();
    // Twice: each screenshot has a device of its own, and the second must not draw with the
    // first one's (freed) tile textures.
    ASSERT_TRUE(screenshot(w, file, 400, 200));
    ASSERT_TRUE(screenshot(w, file, 400, 200));
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr);
    // 20 px per unit; the view is x -10..10, y -5..5; screen centre (200, 100) is world (0, 0).
    const Rgb soil = pixelAt(s, 205, 110);  // world (0.25, -0.5)
    EXPECT_GT(soil.r, soil.b) << "soil, not sky";
    const Rgb sky = pixelAt(s, 205, 90);     // world (0.25, 0.5): above the strip
    EXPECT_EQ(sky.b, 255);
    EXPECT_EQ(sky.r, 0);
    const Rgb beside = pixelAt(s, 240, 110);  // world (2, -0.5): no tile there
    EXPECT_EQ(beside.b, 255);
    EXPECT_LE(w.system<Renderer>().lastStats().submitted, 4) << "only cells in view are submitted";
    SDL_FreeSurface(s);
    Engine::instance().reset();
}
