// The UI pass at 1920 x 1080 on the headless software renderer: 50 texts, 10 icon buttons, 2 dim
// rectangles and a number of framed 420 x 600 panels (the argument: 0 for a HUD, 2 for a menu over it,
// 10 for a stress case that blends more than a whole screen); and the shipped level HUD, alone and
// under the game-over menu. Run: ./ui_bench (benchmark flags as usual).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefStore.h"
#include "platform/input/Pointer.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace eng;

constexpr int kW = 1920, kH = 1080;
constexpr int kTexts = 50;

const char* kSprites[] = {"hud_heart_full", "hud_heart_empty", "hud_star_full", "btn_left", "btn_right",
                          "btn_jump", "hud_star_empty", "btn_left", "btn_right", "btn_jump"};

struct Bench {
    World world;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<TextureCache> textures;
    DrawList list;
    std::vector<Text*> texts;

    explicit Bench(int panels) {
        RenderAssets::setRoot(PIMBO_ASSET_DIR);
        Screen::setSize(kW, kH, kW, kH);
        RenderDeviceOptions o;
        o.width = kW;
        o.height = kH;
        o.headless = true;
        device = RenderDevice::create(o);
        textures = std::make_unique<TextureCache>(*device);
        world.CreateObject("Main Camera")->AddComponent<Camera>();
        Object* canvas = world.CreateObject("Control Canvas");
        canvas->AddComponent<Canvas>();

        auto element = [&](const std::string& name, Object* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
            Object* e = world.CreateObject(name, parent);
            auto* rt = e->AddComponent<RectTransform>();
            rt->anchorMin = rt->anchorMax = anchor;
            rt->anchoredPosition = pos;
            rt->sizeDelta = size;
            return e;
        };
        // Framed panels and plain rectangles behind, icons, buttons and texts on them.
        for (int i = 0; i < panels; ++i) {
            auto* img = element("Panel" + std::to_string(i), canvas, {0.1f + 0.09f * i, 0.5f}, {0, (i % 2) * 120.0f}, {420, 600})
                            ->AddComponent<Image>();
            img->sprite = "ui_panel";
            img->imageType = Image::Type::Sliced;
        }
        for (int i = 0; i < 2; ++i)
            element("Shade" + std::to_string(i), canvas, {0.4f * i + 0.3f, 0.2f}, {0, 0}, {300, 200})->AddComponent<Image>()->color =
                {0, 0, 0, 0.4f};
        for (int i = 0; i < 10; ++i) {
            Object* b = element("Button" + std::to_string(i), canvas, {0.08f + 0.09f * i, 0.1f}, {0, 0}, {180, 180});
            b->AddComponent<Image>()->sprite = kSprites[i];
            b->AddComponent<Button>();
        }
        for (int i = 0; i < kTexts; ++i) {
            auto* t = element("Text" + std::to_string(i), canvas, {0.1f + 0.16f * (i % 6), 0.95f - 0.1f * (i / 6)}, {0, 0}, {300, 90})
                          ->AddComponent<Text>();
            t->fontSize = 36 + (i % 4) * 8;
            t->alignment = TextAlignment::MiddleCenter;
            t->outlineWidth = (i % 3 == 0) ? 3 : 0;
            t->text = (i % 2) ? "Pimbo世界 " + std::to_string(i / 15 + 1) + "-" + std::to_string(i % 15 + 1)
                              : "<color=#FFD700>金币</color> x" + std::to_string(i * 37);
            texts.push_back(t);
        }
    }
    UiSystem& ui() { return world.system<UiSystem>(); }
    void frame() {
        device->beginFrame(Color::black());
        ui().draw(list, *device, *textures);
        list.flush(*device);
        device->present();
    }
};

// Everything cached: clear, layout, tints and drawing.
void BM_UiSteadyFrame(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)));
    b.frame();
    for (auto _ : state) b.frame();
    state.counters["elements"] = double(b.ui().nodes().size());
}
BENCHMARK(BM_UiSteadyFrame)->Arg(0)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);

// Two counters change every frame (coins and a countdown): their glyphs rasterise again.
void BM_UiFrameWithTwoChangingTexts(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)));
    b.frame();
    int n = 0;
    for (auto _ : state) {
        ++n;
        b.texts[0]->text = "<color=#FFD700>金币</color> x" + std::to_string(n);
        b.texts[1]->text = std::to_string(n % 6);
        b.frame();
    }
}
BENCHMARK(BM_UiFrameWithTwoChangingTexts)->Arg(2)->Unit(benchmark::kMillisecond);

// First sight of the screen: every text rasterised.
void BM_UiFirstFrame(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)));
    b.frame();
    std::vector<std::string> base;
    for (Text* t : b.texts) base.push_back(t->text);
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (size_t i = 0; i < b.texts.size(); ++i) b.texts[i]->text = base[i] + ((n % 2) ? "!" : "?");
        b.frame();
    }
}
BENCHMARK(BM_UiFirstFrame)->Arg(2)->Unit(benchmark::kMillisecond);

// Layout, raycasts and handlers for two held touches, without drawing.
void BM_UiPointers(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)));
    b.frame();
    std::vector<Pointer> ps(2);
    ps[0].id = 0;
    ps[0].x = 0.08f * kW;
    ps[0].y = 0.9f * kH;
    ps[0].down = true;
    ps[1].id = 1;
    ps[1].x = 0.9f * kW;
    ps[1].y = 0.5f * kH;
    ps[1].down = true;
    for (auto _ : state) {
        b.ui().processPointers(ps);
        ps[0].pressedThisFrame = ps[1].pressedThisFrame = false;
    }
}
BENCHMARK(BM_UiPointers)->Arg(2)->Unit(benchmark::kMicrosecond);

// The Control Canvas of level 3 as a player sees it a moment in (the hero standing): hearts, counters,
// star slots, pause, the four thumb controls at 0.9 alpha and the skill bar at its 1.3 scale; with the
// argument 1 also the game-over menu over it (a full-screen dim backdrop, panel, ribbon, buttons).
// Only the UI pass is timed, on a cleared frame.
void BM_UiLevelHud(benchmark::State& state) {
    log::setLevel(log::Level::Error);
    Assets::setRoot(PIMBO_ASSET_DIR);
    RenderAssets::setRoot(PIMBO_ASSET_DIR);
    auto prefs = PrefStore::open(":memory:");
    PrefStore::setCurrent(prefs.get());
    Random::seed(1);
    Engine& e = Engine::instance();
    e.reset();
    installPhysics();
    loadPhysicsSettings(Assets::path("physics.json"));
    e.scenes().setResolver(makeSceneResolver());
    e.scenes().loadNow("Level3", e.world());
    for (int i = 0; i < 10; ++i) e.runFrame(1.0 / 60.0);
    if (state.range(0) == 1) e.world().FindIncludingInactive("Control Canvas/GameOver Menu")->SetActive(true);
    {
        Screen::setSize(kW, kH, kW, kH);
        RenderDeviceOptions o;
        o.width = kW;
        o.height = kH;
        o.headless = true;
        auto device = RenderDevice::create(o);
        TextureCache textures(*device);
        DrawList list;
        UiSystem& ui = e.world().system<UiSystem>();
        auto frame = [&] {
            device->beginFrame(Color::black());
            ui.draw(list, *device, textures);
            list.flush(*device);
            device->present();
        };
        // Past the frames in which images settle at their scale and colour.
        for (int i = 0; i <= Renderer::kSettleFrames; ++i) frame();
        for (auto _ : state) frame();
        state.counters["elements"] = double(ui.nodes().size());
    }
    e.reset();
    PrefStore::setCurrent(nullptr);
}
BENCHMARK(BM_UiLevelHud)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
