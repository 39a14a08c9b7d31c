#include "platform/app/App.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/app/Options.h"
#include "platform/app/SaveNotice.h"
#include "platform/app/Scenario.h"
#include "platform/app/TilemapDrawing.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostTransport.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/DateTime.h"
#include "platform/input/Input.h"
#include "platform/input/ControllerMappings.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Settings.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

bool readFileAt(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    out = s.str();
    return true;
}

// Step that runFrames uses, so 60 frames are one second of game time however fast they are
// computed. Scripts get this step with a window open too.
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;
// The picture the game is laid out for; screenshots and first windows use it.
constexpr int kDefaultWidth = 1920;
constexpr int kDefaultHeight = 1080;
constexpr const char* kPrefsFileName = "prefs.db";

std::string findAssets(const AppOptions& o, const GameConfig& game) {
    if (!o.assets.empty()) return o.assets;
    if (const char* env = std::getenv("PIMBO_ASSETS")) return env;
    if (char* baseText = SDL_GetBasePath()) {
        const fs::path base(baseText);
        SDL_free(baseText);
        const fs::path p = base / "assets";
        if (fs::exists(p / "prefabs") || fs::exists(p / "levels")) return p.string();
        // An installed game: <prefix>/bin/pimbo with its data in <prefix>/share/pimbo/assets.
        const fs::path installed = (base.parent_path() / ".." / "share" / "pimbo" / "assets").lexically_normal();
        if (fs::exists(installed / "prefabs")) return installed.string();
    }
    return game.assetDir.empty() ? "assets" : game.assetDir;
}

std::string findDataDir(const AppOptions& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    // SDL allocates this string, so it is copied before SDL_free. When SDL has no path to offer,
    // the current directory is used.
    if (char* p = SDL_GetPrefPath("Pimbo", "Pimbo")) {
        std::string s = p;
        SDL_free(p);
        return s;
    }
    return ".";
}

void removeStore(const fs::path& db) {
    // Another running copy is playing on these saves: they are not ours to delete.
    if (PrefStore::lockedElsewhere(db.string())) {
        log::error("prefs: --fresh ignored: another copy of the game is using ", db.string());
        return;
    }
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(db.string() + suffix, ec);
}

// Runs a host callback on the first component of the named object that has the method.
void callHost(const HostMessage& m) {
    // Rewards go straight to the bridge with their argument; no object is looked up for them.
    if (m.isReward()) {
        HostBridge::instance().deliverReward(m.arg);
        return;
    }
    Object* o = Engine::instance().world().FindIncludingInactive(m.object);
    if (!o) {
        log::warn("host: no object '", m.object, "' for ", m.method);
        return;
    }
    // The return after the call matters: if two components on the object have the method, just the
    // first in component order receives it.
    for (const auto& c : o->components()) {
        if (c->type().method(m.method)) {
            c->CallMethod(m.method, m.arg);
            return;
        }
    }
    log::warn("host: object '", m.object, "' has no operation ", m.method);
}

}  // namespace
}  // namespace eng
extern char** environ;
namespace eng {
namespace {

// Frames slower than this are named in the log under --frame-stats.
constexpr double kSlowFrameMs = 16.7;

// Exit codes of the GPU probe process.
constexpr int kProbeReal = 10, kProbeEmulated = 11, kProbeNone = 12;
constexpr auto kProbeTimeout = std::chrono::seconds(3);

// Tests the accelerated renderer in a child process (this executable with --probe-gpu), so that
// an emulated GL driver is loaded there and never here. A child that hangs or crashes in its
// driver counts as no GPU.
GpuVerdict probeGpuInChild() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return GpuVerdict::None;
    self[n] = 0;
    char flag[] = "--probe-gpu";
    char* argv[] = {self, flag, nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) != 0) return GpuVerdict::None;
    const auto deadline = std::chrono::steady_clock::now() + kProbeTimeout;
    int status = 0;
    while (true) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (r < 0) return GpuVerdict::None;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            log::warn("render: the GPU probe did not answer in time");
            return GpuVerdict::None;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!WIFEXITED(status)) return GpuVerdict::None;
    switch (WEXITSTATUS(status)) {
        case kProbeReal: return GpuVerdict::Real;
        case kProbeEmulated: return GpuVerdict::Emulated;
        default: return GpuVerdict::None;
    }
}

int runGpuProbe() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(kProbeNone);
    const GpuVerdict v = RenderDevice::probeAcceleratedRenderer();
    // The probing process ends here with its verdict; the GL driver's state dies with it, so
    // nothing is torn down (a driver may keep allocations to the end, which a leak checker reports).
    _exit(v == GpuVerdict::Real ? kProbeReal : v == GpuVerdict::Emulated ? kProbeEmulated : kProbeNone);
}

class Runner final : public ScenarioDriver {
public:
    Runner(const AppOptions& o, std::string dataDir, std::function<void(const std::string&)> beforeDirectScene)
        : options_(o), dataDir_(std::move(dataDir)), beforeDirectScene_(std::move(beforeDirectScene)) {}
    ~Runner() { closeWindow(); }

    // Opens the game window (not headless). False when no window could be made.
    bool openWindow(const std::string& title) {
        RenderDeviceOptions ro;
        ro.title = title;
        ro.width = options_.width > 0 ? options_.width : kDefaultWidth;
        ro.height = options_.height > 0 ? options_.height : kDefaultHeight;
        ro.fullscreen = !options_.windowed && options_.width == 0;
        ro.forceSoftware = options_.software;
        ro.probeGpu = probeGpuInChild;
        device_ = RenderDevice::create(ro);
        if (!device_) return false;
        syncScreenSize();
        return true;
    }
    // The screen shape is known before the first scene starts, so the logic of its first frame
    // (camera bounds on a squarer screen) sees the same screen as its drawing.
    void syncScreenSize() {
        const PixelSize out = device_->outputSize();
        const PixelSize win = device_->windowSize();
        Screen::setSize(out.width, out.height, win.width, win.height);
        Input::instance().setWindowSize(win.width, win.height);
    }
    // Headless runs take the screen from --size, the size their screenshots are made at.
    void useHeadlessScreen() {
        const int w = options_.width > 0 ? options_.width : kDefaultWidth;
        const int h = options_.height > 0 ? options_.height : kDefaultHeight;
        Screen::setSize(w, h, w, h);
    }
    void closeWindow() {
        if (device_) Engine::instance().world().system<Renderer>().releaseDevice(*device_);
        device_.reset();
    }

    // The engine frame and everything around it, in the frame order the game relies on.
    void frame(double realSeconds) {
        const auto started = std::chrono::steady_clock::now();
        makeFrame(realSeconds);
        if (options_.frameStats) {
            frameWork_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
            if (frameWork_.back() > kSlowFrameMs)
                log::info("frame ", Time::frameCount(), " took ", frameWork_.back(), " ms (", lastDrawMs_,
                          " ms drawing, ", Engine::instance().world().system<Renderer>().lastTextureLoads(),
                          " textures made)");
        }
    }
    // Frame work times (ms): count, mean, 99th percentile, longest, and frames over the budgets.
    std::string frameStats() const {
        if (frameWork_.empty()) return "frames: none";
        std::vector<double> t = frameWork_;
        std::sort(t.begin(), t.end());
        double sum = 0;
        for (double v : t) sum += v;
        const auto over = [&](double ms) { return t.end() - std::upper_bound(t.begin(), t.end(), ms); };
        char buf[256];
        std::snprintf(buf, sizeof buf,
                      "frames: %zu made, mean %.2f ms, p99 %.2f ms, longest %.2f ms; over 16.7 ms: %td, over 25 ms: %td",
                      t.size(), sum / t.size(), t[std::min(t.size() - 1, t.size() * 99 / 100)], t.back(), over(16.7),
                      over(25.0));
        return buf;
    }
    void makeFrame(double realSeconds) {
        Input& in = Input::instance();
        in.beginFrame();
        if (device_) pumpEvents();
        while (!queued_.empty()) {
            queued_.front()();
            queued_.pop_front();
        }
        World& world = Engine::instance().world();
        UiSystem& ui = world.system<UiSystem>();
        if (in.focusLost()) ui.releaseAllPointers();
        ui.processPointers(in.pointers());
        while (!uiQueued_.empty()) {
            uiQueued_.front()(ui);
            uiQueued_.pop_front();
        }
        ui.processNavigation(in);
        HostBridge& host = HostBridge::instance();
        host.update(static_cast<float>(realSeconds));
        host.poll();
        const int scenesBefore = Engine::instance().scenes().activationCount();
        Engine::instance().runFrame(realSeconds);
        // A scene made active at the end of this frame has run none of its code yet (its camera
        // is still where the data put it): keep the last picture up until its first frame ran.
        const bool freshScene = Engine::instance().scenes().activationCount() != scenesBefore;
        if (device_ && !freshScene) {
            applyResolutionRequest();
            installTilemapDrawing(world);
            const auto drawStart = std::chrono::steady_clock::now();
            world.system<Renderer>().draw(*device_);
            lastDrawMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - drawStart).count();
            if (screenshotPending_) saveF12Screenshot();
            device_->present();
        }
    }

    // The game asks for its screen mode once (first start); the command line wins over it.
    void applyResolutionRequest() {
        if (auto r = Application::takeResolutionRequest(); r && !options_.windowed && options_.width == 0)
            if (r->fullscreen != device_->fullscreen()) device_->toggleFullscreen();
        // The player's own switch wins over the command line.
        if (auto f = Application::takeFullscreenRequest(); f && *f != device_->fullscreen()) device_->toggleFullscreen();
        Application::setFullscreenState(device_->fullscreen());
    }

    void pumpEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit_ = true;
            if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                if (e.key.keysym.scancode == SDL_SCANCODE_F11 && device_) device_->toggleFullscreen();
                if (e.key.keysym.scancode == SDL_SCANCODE_F12) screenshotPending_ = true;
            }
            Input::instance().handleEvent(e);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && device_)
                syncScreenSize();
        }
    }

    void saveF12Screenshot() {
        // Cleared before saving, so a failed save is not tried again on each following frame.
        screenshotPending_ = false;
        std::error_code ec;
        const fs::path dir = fs::path(dataDir_) / "screenshots";
        fs::create_directories(dir, ec);
        const std::string file =
            (dir / ("pimbo-" + DateTime::Now().ToString() + ".png")).string();
        std::string name = file;
        for (char& c : name)
            if (c == ' ' || c == ':') c = '-';
        if (device_->savePNG(name)) log::info("screenshot saved: ", name);
    }
    bool quit() const { return quit_; }

    // ScenarioDriver
    bool loadScene(const std::string& name, std::string& error) override { return loadScene(name, true, error); }
    // `asked`: the scene was named by the player or a script, not the game's own first scene.
    bool loadScene(const std::string& name, bool asked, std::string& error) {
        if (asked && beforeDirectScene_) beforeDirectScene_(name);
        if (Engine::instance().scenes().loadNow(name, Engine::instance().world())) return true;
        error = "scene '" + name + "' did not load (see the log above)";
        return false;
    }
    void runFrames(int n) override {
        for (int i = 0; i < n; ++i) frame(kHeadlessFrameSeconds);
    }
    bool queueKey(const std::string& name, bool down, std::string& error) override {
        const std::string lower = toLower(name);
        // "w" and "up" are both jump keys in the game; names are the input module's.
        if (!Input::keyFromName(lower) && !Input::buttonFromName(lower) && lower.rfind("pad_stick_", 0) != 0) {
            error = "unknown key '" + name + "'";
            return false;
        }
        queued_.push_back([lower, down] { Input::instance().injectNamed(lower, down); });
        return true;
    }
    bool queueUi(const std::string& path, UiAction action, std::string& error) override {
        if (!Engine::instance().world().Find(path)) {
            error = "no active object '" + path + "'";
            return false;
        }
        // Applied in the next frame's event step, after the real pointers, as a touch would be.
        Input::instance().noteTouch();
        uiQueued_.push_back([path, action](UiSystem& ui) {
            switch (action) {
                case UiAction::Press: ui.press(path); break;
                case UiAction::Unpress: ui.unpress(path); break;
                case UiAction::Click: ui.click(path); break;
            }
        });
        return true;
    }
    void hostReward(const std::string& key) override {
        queued_.push_back([key] { HostBridge::instance().deliverReward(key); });
    }
    bool hostCall(const std::string& object, const std::string& method, const std::string& arg,
                  std::string& error) override {
        if (!Engine::instance().world().FindIncludingInactive(object)) {
            error = "no object '" + object + "'";
            return false;
        }
        queued_.push_back([=] { callHost(HostMessage{object, method, arg}); });
        return true;
    }
    bool screenshot(const std::string& file, std::string& error) override {
        const int w = options_.width > 0 ? options_.width : kDefaultWidth;
        const int h = options_.height > 0 ? options_.height : kDefaultHeight;
        installTilemapDrawing(Engine::instance().world());
        if (eng::screenshot(Engine::instance().world(), file, w, h)) return true;
        error = "could not write " + file;
        return false;
    }
    std::string activeScene() const override { return Engine::instance().scenes().activeSceneName(); }


private:
    static std::string toLower(std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    const AppOptions& options_;
    std::string dataDir_;
    std::function<void(const std::string&)> beforeDirectScene_;
    std::unique_ptr<RenderDevice> device_;
    std::vector<double> frameWork_;
    double lastDrawMs_ = 0;
    std::deque<std::function<void()>> queued_;
    std::deque<std::function<void(UiSystem&)>> uiQueued_;
    bool quit_ = false;
    bool screenshotPending_ = false;
};

bool readFile(const std::string& path, std::string& out) { return readFileAt(path, out); }

}  // namespace

// The project's layer collision matrix: pairs of layers that never touch.
void loadPhysicsSettings(const std::string& path) {
    // Resetting first means rules from an earlier load never linger, and a missing or malformed
    // file leaves no ignored pairs.
    Physics2D::ResetLayerCollisions();
    std::string text;
    if (!readFileAt(path, text)) return;
    // With exceptions turned off, bad JSON comes back as a discarded value, which has to be tested
    // before looking inside.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.contains("ignore") || !j["ignore"].is_array()) {
        log::error(path, ": not a physics settings file; every layer touches every layer");
        return;
    }
    for (const auto& pair : j["ignore"]) {
        // The order of tests matters: shape and type are settled before the numbers are read. A
        // pair such as [8, 32] is logged and skipped, and the remaining pairs still apply.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer() ||
            pair[0].get<int>() < 0 || pair[0].get<int>() > 31 || pair[1].get<int>() < 0 || pair[1].get<int>() > 31) {
            log::error(path, ": 'ignore' wants pairs of layers 0-31, not ", pair.dump());
            continue;
        }
        Physics2D::IgnoreLayerCollision(pair[0].get<int>(), pair[1].get<int>(), true);
    }
}

int runApp(const std::vector<std::string>& args, const GameConfig& game) {
    AppOptions o;
    std::string error;
    if (!parseOptions(std::vector<std::string>(args.begin() + (args.empty() ? 0 : 1), args.end()), o, error)) {
        std::cerr << "pimbo: " << error << "\n";
        return 2;
    }
    if (o.help) {
        std::cout << optionsHelp("pimbo");
        return 0;
    }
    if (o.probeGpu) return runGpuProbe();
    if (const char* lvl = std::getenv("PIMBO_LOG"); lvl && std::string(lvl) == "debug") log::setLevel(log::Level::Debug);

    // A script is read before anything starts, so a typo fails at once and names its line.
    Scenario scenario;
    if (!o.script.empty()) {
        std::string text;
        if (!readFile(o.script, text)) {
            std::cerr << "pimbo: cannot read script " << o.script << "\n";
            return 2;
        }
        if (!parseScenario(text, o.script, scenario, error)) {
            std::cerr << "pimbo: " << error << "\n";
            return 2;
        }
    }

    if (o.headless) {
        // No display, no sound card: every SDL subsystem the game touches stays offscreen and silent.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (SDL_Init(o.headless ? 0 : (SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS | SDL_INIT_AUDIO)) != 0) {
        std::cerr << "pimbo: SDL could not start: " << SDL_GetError() << "\n";
        return 1;
    }

    Random::seed(o.seed ? *o.seed
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Time::reset();

    const fs::path dataDir = findDataDir(o);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (!o.headless) LoadControllerMappings((dataDir / "gamecontrollerdb.txt").string());
    const fs::path dbPath = dataDir / kPrefsFileName;
    if (o.fresh) removeStore(dbPath);
    auto prefs = PrefStore::open(dbPath.string());
    PrefStore::setCurrent(prefs.get());
    Application::setVersion(game.version);
    Settings::clearRunValues();
    if (!o.updateSource.empty()) Settings::setForRun(Settings::kUpdateSource, o.updateSource);
    if (!o.storeUrl.empty()) Settings::setForRun(Settings::kStoreUrl, o.storeUrl);
    if (!o.rateUrl.empty()) Settings::setForRun(Settings::kRateUrl, o.rateUrl);

    Engine& engine = Engine::instance();
    engine.reset();
    installPhysics();
    if (prefs && !prefs->persisting()) SaveNotice::show(engine.world(), prefs->lockedElsewhere());
    const std::string assetRoot = findAssets(o, game);
    log::info("game data: ", assetRoot);
    Assets::setRoot(assetRoot);
    RenderAssets::setRoot(assetRoot);
    engine.scenes().setResolver(makeSceneResolver());
    loadPhysicsSettings(Assets::path("physics.json"));
    AudioDevice& audio = AudioDevice::instance();
    AudioDevice::Options ao;
    ao.headless = o.headless;
    audio.open(ao);
    if (!audio.loadLibrary(Assets::path("audio/clips.json"))) log::error("sounds could not be made; the game runs silent");
    if (!o.dumpWav.empty()) {
        fs::create_directories(o.dumpWav, ec);
        // writeWav reports a failed file by throwing; a missing library writes nothing.
        bool ok = audio.library() != nullptr;
        try {
            if (ok) audio.library()->writeWav(o.dumpWav);
        } catch (const std::exception& e) {
            log::error("--dump-wav: ", e.what());
            ok = false;
        }
        std::cout << (ok ? "sounds written to " : "could not write sounds to ") << o.dumpWav << "\n";
        audio.close();
        SDL_Quit();
        return ok ? 0 : 1;
    }
    const int prefsHook = engine.addEndFrameHook([] {
        if (PrefStore* p = PrefStore::current()) p->endFrame();
    });

    HostBridge& host = HostBridge::instance();
    {
        std::string choice = o.host;
        if (choice.empty()) {
            const auto kinds = hostTransportKinds();
            choice = std::find(kinds.begin(), kinds.end(), "sim") != kinds.end() ? "sim" : "none";
        }
        auto transport = makeHostTransport(choice, &error);
        if (!transport) {
            std::cerr << "pimbo: --host " << choice << ": " << error << "\n";
            return 2;
        }
        host.setTransport(std::move(transport));
        host.setCallbackHandler(callHost);
        host.clearAllowedCallbacks();
        for (const HostCallback& c : game.hostCallbacks) host.allowCallback(c.object, c.method);
    }

    Runner runner(o, dataDir.string(), game.beforeDirectScene);
    if (o.headless) {
        runner.useHeadlessScreen();
    } else if (!runner.openWindow(game.title)) {
        std::cerr << "pimbo: no window could be opened (try --headless)\n";
        return 1;
    }
    // A script that opens with its own scene needs no first scene.
    const bool scriptPicksScene = !scenario.commands.empty() && scenario.commands.front().verb == "scene";
    const std::string first = !o.scene.empty() ? o.scene : scriptPicksScene ? "" : game.firstScene;
    bool sceneOk = true;
    if (!first.empty() && !runner.loadScene(first, !o.scene.empty(), error)) {
        sceneOk = false;
        log::error(error);
    }

    int code = 0;
    if (!o.script.empty()) {
        std::string failure;
        if (runScenario(scenario, runner, failure)) {
            std::cout << "scenario " << o.script << ": every expectation holds\n";
        } else {
            std::cerr << failure << "\n";
            code = 1;
        }
    } else if (o.headless) {
        if (!sceneOk) code = 1;
        runner.runFrames(o.frames < 0 ? 0 : o.frames);
    } else {
        using clock = std::chrono::steady_clock;
        auto last = clock::now();
        auto next = last;
        for (int n = 0; !runner.quit() && (o.frames < 0 || n < o.frames); ++n) {
            const auto now = clock::now();
            const double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            runner.frame(dt);
            // Vsync paces most displays; where it does not (software, Xvfb), sleep to the next
            // frame's deadline instead of spinning a core. A frame that ran late moves the
            // deadline on rather than rushing the ones after it.
            const auto budget = std::chrono::microseconds(1000000 / Application::targetFrameRate());
            next += budget;
            const auto after = clock::now();
            if (after > next + budget) next = after;
            std::this_thread::sleep_until(next);
        }
    }

    if (o.frameStats) std::cout << runner.frameStats() << "\n";
    runner.closeWindow();
    engine.removeEndFrameHook(prefsHook);
    engine.reset();
    audio.close();
    engine.reset();
    if (prefs) prefs->close();
    PrefStore::setCurrent(nullptr);
    host.setTransport(nullptr);
    SDL_Quit();
    return code;
}

}  // namespace eng
