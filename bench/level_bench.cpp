// The busiest shipped level, headless: the cost of one frame of logic and physics, and of drawing
// that frame (world, tiles and HUD) at 1920 x 1080 through the software renderer.
// Run: ./level_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <memory>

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

}  // namespace

BENCHMARK(BM_Level3Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level3Render1080p)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
