// The busiest shipped level, headless: the cost of one frame of logic and physics, and of drawing
// that frame (world, tiles and HUD) at 1920 x 1080 through the software renderer.
// Run: ./level_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/App.h"
#include "platform/app/TilemapDrawing.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace eng;

constexpr double kFrameSeconds = 1.0 / 60.0;
// Long enough for everything to have started and the enemies to be moving.
constexpr int kWarmFrames = 240;

struct Level {
    std::unique_ptr<PrefStore> prefs;

    explicit Level(const char* name) {
        log::setLevel(log::Level::Warn);
        Assets::setRoot(PIMBO_ASSET_DIR);
        RenderAssets::setRoot(PIMBO_ASSET_DIR);
        prefs = PrefStore::open(":memory:");
        PrefStore::setCurrent(prefs.get());
        Random::seed(1);
        Engine& e = Engine::instance();
        e.reset();
        installPhysics();
        loadPhysicsSettings(Assets::path("physics.json"));
        AudioDevice::instance().open({true});
        AudioDevice::instance().loadLibrary(Assets::path("audio/clips.json"));
        e.scenes().setResolver(makeSceneResolver());
        e.scenes().loadNow(name, e.world());
        // The hero stands at the start while the level runs (running on would end in a pit and
        // measure the game-over menu instead of play).
        Input::instance().reset();
        for (int i = 0; i < kWarmFrames; ++i) frame();
    }
    ~Level() {
        Input::instance().reset();
        Engine::instance().reset();
        PrefStore::setCurrent(nullptr);
    }
    static void frame() {
        Input::instance().beginFrame();
        Engine::instance().runFrame(kFrameSeconds);
    }
};

void BM_Level3Frame(benchmark::State& state) {
    Level level("Level3");
    benchmark::DoNotOptimize(Engine::instance().world().objectCount());
    for (auto _ : state) Level::frame();
    state.counters["objects"] = static_cast<double>(Engine::instance().world().objectCount());
}

void BM_Level3Render1080p(benchmark::State& state) {
    Level level("Level3");

    RenderDeviceOptions o;
    o.width = 1920;
    o.height = 1080;
    o.headless = true;
    auto device = RenderDevice::create(o);
    World& w = Engine::instance().world();
    installTilemapDrawing(w);
    w.system<UiSystem>();
    Renderer& r = w.system<Renderer>();
    for (int i = 0; i < 3 * Renderer::kSettleFrames; ++i) {
        r.draw(*device);
        device->present();
    }
    for (auto _ : state) {
        r.draw(*device);
        device->present();
    }
    state.counters["drawn"] = r.lastStats().drawn;
    r.releaseDevice(*device);
}

// Level 3 with its coins and walkers copied `times` over (placed a little above each other), as a
// map file of its own: the load cost as the object count grows.
std::string scaledLevel3(int times) {
    const std::string out = "/tmp/pimbo_bench_level3_x" + std::to_string(times) + ".tmj";
    std::ifstream in(std::string(PIMBO_ASSET_DIR) + "/levels/Level3.tmj");
    nlohmann::json map = nlohmann::json::parse(in);
    int nextId = map["nextobjectid"];
    for (auto& layer : map["layers"]) {
        if (layer["type"] != "objectgroup" || layer["name"] != "Objects") continue;
        const nlohmann::json originals = layer["objects"];
        for (int k = 1; k < times; ++k)
            for (const auto& o : originals) {
                const std::string type = o["type"];
                if (type != "Coin" && type != "Mushroom" && type != "BuleMushroom" && type != "Roller") continue;
                nlohmann::json copy = o;
                copy["id"] = nextId++;
                copy["y"] = o["y"].get<double>() - 64.0 * 3 * k;  // 3 tiles higher per copy, none overlapping
                layer["objects"].push_back(copy);
            }
    }
    map["nextobjectid"] = nextId;
    // Relative paths in the map (its tileset) must still resolve from /tmp.
    for (auto& ts : map["tilesets"])
        ts["source"] = std::string(PIMBO_ASSET_DIR) + "/art/tiles/ground.tsj";
    std::ofstream(out) << map.dump();
    return out;
}

// Reading, building and starting the level (its first frame runs every Start).
void BM_Level3LoadScaled(benchmark::State& state) {
    const std::string file = scaledLevel3(static_cast<int>(state.range(0)));
    Level level("Level3");
    Engine& e = Engine::instance();
    for (auto _ : state) {
        e.scenes().loadNow(file, e.world());
        Level::frame();
    }
    state.counters["objects"] = static_cast<double>(e.world().objectCount());
}

}  // namespace

BENCHMARK(BM_Level3LoadScaled)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level3Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level3Render1080p)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
