/*
 * Runs the simulated host against the real engine, at a fixed 60 frames per second, and checks the
 * video overlay it puts up. A request shows the overlay in the engine's world with a three second
 * countdown. In the fixture's frame, pointers go first, bridge.update moves the countdown,
 * bridge.poll collects the reward and runs the completion, and the engine frame comes last. The
 * engine is shared by the whole process, so the fixture resets it before and after a test.
 */
#include "platform/host/SimTransport.h"
#include <unistd.h>

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <memory>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/host/HostBridge.h"
#include "platform/input/Pointer.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Surface.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using eng::Engine;
using eng::HostBridge;
using eng::Object;
using eng::SimOverlay;
using eng::SimTransport;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFramesPerSecond = 60;
// 3 * 60 = 180 frames, the full length of a video; the reward is due in the 180th.
constexpr int kVideoFrames = 3 * kFramesPerSecond;
constexpr int kScreenW = 1920, kScreenH = 1080;

// A scene as a game level has it: a HUD canvas with a button filling the screen.
class GameScene final : public eng::PreparedScene {
public:
    explicit GameScene(int* clicks) : clicks_(clicks) {}
    bool instantiate(eng::World& world) override {
        Object* canvas = world.CreateObject("Control Canvas");
        // A high order for a game canvas, which the overlay has to beat both in drawing and in
        // taking pointers.
        canvas->AddComponent<eng::Canvas>()->sortingOrder = 1000;
        Object* cover = world.CreateObject("Cover", canvas);
        // Filling the screen means a click at any pixel would count, so an unchanged counter
        // proves that something above took it.
        cover->AddComponent<eng::RectTransform>()->stretchToParent();
        cover->AddComponent<eng::Image>()->color = {0, 1, 0, 1};
        // Copied to a local so that the lambda holds the counter's address and not `this`; the
        // button then does not depend on this scene object staying alive.
        int* clicks = clicks_;
        cover->AddComponent<eng::Button>()->addOnClick([clicks] { ++*clicks; });
        return true;
    }

private:
    int* clicks_;
};

class SimHost : public ::testing::Test {
protected:
    SimHost() {
        eng::RenderAssets::setRoot(PIMBO_ASSET_DIR);
        eng::Screen::setSize(kScreenW, kScreenH, kScreenW, kScreenH);
        Engine::instance().reset();
        // Accepts any name and builds the same scene for it. Handing the name back as canonical is
        // what lets a test ask for "Level2" and find it as the active scene.
        Engine::instance().scenes().setResolver(
            [this](const std::string& name, std::string& canonical, std::string&) -> std::unique_ptr<eng::PreparedScene> {
                canonical = name;
                return std::make_unique<GameScene>(&gameClicks);
            });
        auto transport = std::make_unique<SimTransport>();
        sim = transport.get();
        bridge.setTransport(std::move(transport));
    }
    ~SimHost() override {
        // The transport goes first, while the world holding its overlay still exists. The resolver
        // is cleared because it captures this fixture.
        bridge.setTransport(nullptr);
        Engine::instance().scenes().setResolver({});
        Engine::instance().reset();
        // The time scale is global, and a test here leaves it at 0.25.
        eng::Time::setTimeScale(1);
    }

    // Looked up on each call, so the fixture keeps no reference to a world across an engine reset.
    eng::World& world() { return Engine::instance().world(); }
    eng::UiSystem& ui() { return world().system<eng::UiSystem>(); }

    // One frame in the app's order: pointers, the host's clock and messages, then the engine frame.
    void frame(const std::vector<eng::Pointer>& pointers = {}) {
        // Pointers come before the host's clock, so a click on the close button is handled before
        // that frame's time is counted.
        ui().processPointers(pointers);
        bridge.update(static_cast<float>(kFrameSeconds));
        bridge.poll();
        Engine::instance().runFrame(kFrameSeconds);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // A mouse click at a screen pixel: down in one frame, up in the next.
    void clickAt(float x, float y) {
        eng::Pointer p;
        p.x = x;
        p.y = y;
        p.down = p.pressedThisFrame = true;
        // Press and release take a frame each, so a click also uses up 2/60 second of a running
        // countdown.
        frame({p});
        p.down = p.pressedThisFrame = false;
        p.releasedThisFrame = true;
        frame({p});
    }
    void clickCentreOf(const std::string& path) {
        Object* o = world().Find(path);
        // A failed ASSERT leaves this helper but not the test that called it, so the caller
        // carries on with the failure recorded.
        ASSERT_NE(o, nullptr) << path;
        const SDL_FRect r = ui().screenRect(*o);
        clickAt(r.x + r.w / 2, r.y + r.h / 2);
    }

    std::string countdown() {
        Object* o = world().FindIncludingInactive(SimOverlay::kCountdownPath);
        return o ? o->GetComponent<eng::Text>()->text : "<none>";
    }
    bool overlayActive() {
        Object* root = world().Find(SimOverlay::kRootName);
        return root && root->activeInHierarchy();
    }
    int overlayRoots() {
        int n = 0;
        // Counts roots whether active or not, so a second overlay built beside a hidden one would
        // be noticed.
        for (Object* o : world().objects())
            if (o->name() == SimOverlay::kRootName && !o->parent()) ++n;
        return n;
    }

    HostBridge bridge;
    SimTransport* sim = nullptr;
    int gameClicks = 0;
};

TEST_F(SimHost, VideoPaysAfterThreeSecondsOfRealFramesAtAnyTimeScale) {
    // Videos are also asked for while the game is paused: only real time may drive the countdown.
    for (float timeScale : {1.0f, 0.0f, 0.25f}) {
        SCOPED_TRACE(timeScale);
        eng::Time::setTimeScale(timeScale);
        int grants = 0;
        bridge.requestVideo("CallVideo", [&] { ++grants; });
        ASSERT_TRUE(overlayActive());
        EXPECT_EQ(sim->videoKey(), "RewardCallVideo");
        EXPECT_EQ(countdown(), "3");

        std::vector<std::string> shown;
        // Runs 179 frames and samples after frames 1, 61 and 121. At 61 frames about 1.98 seconds
        // remain, shown as "2", so the number is rounded up.
        for (int f = 1; f < kVideoFrames; ++f) {
            frame();
            if (f % kFramesPerSecond == 1) shown.push_back(countdown());
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
        EXPECT_EQ(grants, 0) << "one frame short of three seconds";
        EXPECT_TRUE(overlayActive());

        frame();
        EXPECT_EQ(grants, 1);
        EXPECT_FALSE(overlayActive());
        EXPECT_FALSE(sim->videoShowing());
        EXPECT_FALSE(bridge.hasPending("RewardCallVideo"));
        // Another three seconds show that a finished video does not pay again.
        frames(kVideoFrames);
        EXPECT_EQ(grants, 1);
    }
    EXPECT_EQ(overlayRoots(), 1) << "one overlay serves every video";
}

TEST_F(SimHost, ClosingEarlyPaysNothingThenOrLater) {
    struct Case {
        const char* how;
        std::function<void()> close;
    };
    const std::vector<Case> cases = {
        {"mouse on the close button", [this] { clickCentreOf(SimOverlay::kCloseButtonPath); }},
        {"script click by path", [this] {
             EXPECT_TRUE(ui().click(SimOverlay::kCloseButtonPath));
             frame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        int grants = 0;
        bridge.requestVideo("BuyMengmeng", [&] { ++grants; });
        frames(kFramesPerSecond);
        c.close();
        EXPECT_FALSE(overlayActive());
        EXPECT_FALSE(sim->videoShowing());

        // 360 frames are six seconds, twice a full video, so a countdown still running behind the
        // closed overlay would have paid by now.
        frames(2 * kVideoFrames);
        EXPECT_EQ(grants, 0);
        EXPECT_TRUE(bridge.hasPending("RewardBuyMengmeng")) << "the game still waits, as with a real host";
    }
}

TEST_F(SimHost, SecondRequestRestartsTheCountdownForTheNewKey) {
    int coins = 0, unlocks = 0;
    bridge.requestVideo("AdGetCoin", [&] { ++coins; });
    // 130 frames leave about 0.83 seconds, so the first video is close to paying when the second
    // request arrives.
    frames(2 * kFramesPerSecond + 10);
    EXPECT_EQ(countdown(), "1");

    bridge.requestVideo("LevelLock", [&] { ++unlocks; });
    EXPECT_EQ(sim->videoKey(), "RewardLevelLock");
    EXPECT_EQ(countdown(), "3");
    EXPECT_EQ(world().Find("Video Overlay/Panel/Key")->GetComponent<eng::Text>()->text, "模拟视频 · RewardLevelLock");
    frames(kVideoFrames - 1);
    // 179 frames is also far more than the first video had left, so a countdown that was merely
    // relabelled would fail here.
    EXPECT_EQ(coins + unlocks, 0) << "the first video's time does not count for the second";
    frame();
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(overlayRoots(), 1);
}

TEST_F(SimHost, OverlaySwallowsPointersAndOutlivesASceneLoad) {
    ASSERT_TRUE(Engine::instance().scenes().loadNow("Level1", world()));
    // A control click: without proof that the button works, a counter that stays put under the
    // overlay would mean nothing.
    clickAt(200, 900);
    ASSERT_EQ(gameClicks, 1) << "the game's button works before any video";

    int grants = 0;
    bridge.requestVideo("CallVideo", [&] { ++grants; });
    // A plain spot, the screen centre where the panel sits, and a spot near the top right corner.
    // The three clicks take six frames, so the video is still running afterwards.
    for (const auto& [x, y] : std::vector<std::pair<float, float>>{{200, 900}, {960, 540}, {1900, 20}}) clickAt(x, y);
    EXPECT_EQ(gameClicks, 1) << "nothing of the game reacts under the overlay";

    // Unlike loadNow above, this load is carried out by the engine frames that follow, as in a
    // running game.
    Engine::instance().scenes().LoadScene("Level2");
    frames(2);
    EXPECT_EQ(Engine::instance().scenes().activeSceneName(), "Level2");
    EXPECT_TRUE(overlayActive()) << "the video keeps playing over the new scene";
    frames(kVideoFrames);
    EXPECT_EQ(grants, 1);

    // Level2 has a new button but shares the fixture's counter, so the count goes on from 1.
    clickAt(200, 900);
    EXPECT_EQ(gameClicks, 2) << "pointers reach the game again once the video is over";
}

TEST_F(SimHost, ScreenshotShowsTheOverlayAboveEveryGameCanvas) {
    ASSERT_TRUE(Engine::instance().scenes().loadNow("Level1", world()));
    bridge.requestVideo("WorldLock", [] {});
    frame();

    // The process id keeps test processes running side by side from writing to the same file.
    const std::string path = ::testing::TempDir() + "sim_host_video-" + std::to_string(::getpid()) + ".png";
    // Half the screen's width and height, so positions below are halved too: the centre is (480,
    // 270).
    ASSERT_TRUE(eng::screenshot(world(), path, 960, 540));
    eng::Surface shot(IMG_Load(path.c_str()));
    ASSERT_TRUE(shot);
    // Corners: the game's green shows only through the dark backdrop.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{5, 5}, {954, 534}, {5, 534}}) {
        const eng::Pixel p = shot.pixel(x, y);
        // The bare button would give full green, 255, so a low value proves the backdrop covers
        // it, while green above red proves the backdrop is not opaque.
        EXPECT_LT(p.g, 90) << x << "," << y;
        EXPECT_GT(p.g, p.r) << "green still shows faintly through it at " << x << "," << y;
    }
    // Inside the panel (away from its texts) is the frame's cream, not green.
    const eng::Pixel inside = shot.pixel(480 - 180, 270 + 40);
    // The game's green has no red in it, so strong red can only come from the panel.
    EXPECT_GT(inside.r, 200);
    EXPECT_GT(inside.r, inside.b);

    // The countdown number is drawn: its gold reaches into the middle of the panel.
    int gold = 0;
    // Scans 80 by 90 pixels around the centre. The limits want strong red and green with little
    // blue, and asking for more than 200 hits keeps a few stray edge pixels from passing.
    for (int y = 230; y < 320; ++y)
        for (int x = 440; x < 520; ++x) {
            const eng::Pixel p = shot.pixel(x, y);
            if (p.r > 220 && p.g > 170 && p.b < 120) ++gold;
        }
    EXPECT_GT(gold, 200);
}

TEST_F(SimHost, NotificationsAreLoggedAndKeptButGoNowhere) {
    hosttest::LogCapture log;
    const eng::log::Level before = eng::log::level();
    // The notifications are logged at debug level, so the level is lowered for these calls and put
    // back straight after them.
    eng::log::setLevel(eng::log::Level::Debug);
    bridge.openUI("Pause", true);
    bridge.openUI("Unlock", false);
    bridge.openUI("InTheGame", true);
    eng::log::setLevel(before);

    EXPECT_EQ(std::vector<std::string>(sim->notifications().begin(), sim->notifications().end()),
              (std::vector<std::string>{"OpenPause", "CloseUnlock", "OpenInTheGame"}));
    EXPECT_EQ(log.count(eng::log::Level::Debug, "OpenPause"), 1);
    EXPECT_EQ(log.count(eng::log::Level::Debug, "CloseUnlock"), 1);
    EXPECT_EQ(log.warnings(), 0);

    // Nothing comes back and nothing shows: a notification is not a video.
    int delivered = 0;
    bridge.setCallbackHandler([&](const eng::HostMessage&) { ++delivered; });
    frames(kVideoFrames);
    EXPECT_EQ(delivered, 0);
    EXPECT_TRUE(sim->poll().empty());
    // The overlay is built for a video request, so notifications alone leave the world without
    // one, not even a hidden one.
    EXPECT_EQ(overlayRoots(), 0);
    EXPECT_EQ(std::vector<std::string>(bridge.sentLog().begin(), bridge.sentLog().end()),
              (std::vector<std::string>{"OpenPause", "CloseUnlock", "OpenInTheGame"}))
        << "the bridge did hand them to its host";
}

TEST_F(SimHost, IsMadeByItsKindAndTakesNoArguments) {
    std::string error;
    auto made = eng::makeHostTransport("sim", &error);
    ASSERT_NE(made, nullptr) << error;
    EXPECT_EQ(made->name(), "sim");
    EXPECT_TRUE(made->connected());
    // The kind is known, but any argument makes the spec fail, so a typing mistake is reported
    // instead of being ignored.
    EXPECT_EQ(eng::makeHostTransport("sim:fast", &error), nullptr);
    EXPECT_NE(error.find("no arguments"), std::string::npos) << error;
}

TEST_F(SimHost, AVideoCutOffByAFreshWorldPaysNothingAndTheNextOneShowsInTheNewWorld) {
    int grants = 0;
    bridge.requestVideo("CallVideo", [&] { ++grants; });
    frames(kFramesPerSecond);
    // Throws away the world with the overlay in it, one second into the video, while the transport
    // and the bridge live on.
    Engine::instance().reset();
    // Two seconds were left, so three more would have been enough to pay had the countdown gone on
    // without its overlay.
    frames(kVideoFrames);
    EXPECT_EQ(grants, 0);
    EXPECT_FALSE(sim->videoShowing());

    bridge.requestVideo("CallVideo", [&] { ++grants; });
    EXPECT_TRUE(overlayActive());
    frames(kVideoFrames);
    // Both completions raise the same counter, so 1 means the new video paid and the cut-off one
    // did not pay late.
    EXPECT_EQ(grants, 1);
}

}  // namespace
