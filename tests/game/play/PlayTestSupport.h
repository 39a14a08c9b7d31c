/*
 * Builds a complete level in code and puts recorders where the game talks to its host and loads
 * scenes. PlayFixture installs a RecordingTransport in the host bridge for the length of a test
 * and keeps a share of its list, while Level fills a world with objects and wires them into the
 * components. Tests that change scenes also create a FakeScenes. Sounds and particles are not
 * intercepted: the helpers read them back from the audio device's history and from the particle
 * pool of the current world.
 */
#pragma once
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "persist/GameDataController.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneManager.h"
#include "platform/host/HostTransport.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleBurst.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/AudioController.h"
#include "play/GameController.h"
#include "play/LoadingScreen.h"
#include "player/PlayerController.h"

namespace playtest {

// A host that is always there and remembers every text the game sent.
class RecordingTransport : public eng::HostTransport {
public:
    // The list is shared because the bridge takes ownership of the transport. The fixture can go
    // on reading the texts through its own pointer, even after the transport is gone.
    explicit RecordingTransport(std::shared_ptr<std::vector<std::string>> sent) : sent_(std::move(sent)) {}
    void send(const std::string& text) override { sent_->push_back(text); }
    // No message comes in from the host; tests that need host flags set them through GlobalValue.
    std::vector<eng::HostMessage> poll() override { return {}; }
    bool connected() const override { return true; }
    std::string name() const override { return "recording"; }

private:
    std::shared_ptr<std::vector<std::string>> sent_;
};

// Scene loads answered by a stand-in: every request is remembered, and a load of any name but
// the missing ones builds a scene holding one object named "Loaded:<request>".
class FakeScenes {
public:
    explicit FakeScenes(std::vector<std::string> missing = {"Missing"}) {
        // The resolver captures this copy of the shared pointer, and the missing names by value,
        // so it does not refer back to this object.
        auto requests = requests_;
        eng::Engine::instance().scenes().setResolver(
            [requests, missing](const std::string& name, std::string& canonical, std::string& error)
                -> std::unique_ptr<eng::PreparedScene> {
                // Recorded before the name is checked, so a refused load counts as a request too.
                requests->push_back(name);
                if (std::find(missing.begin(), missing.end(), name) != missing.end()) {
                    // A null scene together with an error text is how a resolver refuses a load.
                    error = "no such scene";
                    return nullptr;
                }
                canonical = name;
                return std::make_unique<Scene>(name);
            });
    }
    // The engine has one resolver slot and outlives the test, so the slot is emptied here. For the
    // same reason two FakeScenes must not overlap: destroying either one clears the resolver of
    // the other.
    ~FakeScenes() { eng::Engine::instance().scenes().setResolver(nullptr); }
    const std::vector<std::string>& requests() const { return *requests_; }
    // Becomes true when the scene has been instantiated in the current world, whereas requests()
    // already grows when the name is resolved. Comparing the two shows the wait between them.
    bool loaded(const std::string& name) const {
        return eng::World::current().Find("Loaded:" + name) != nullptr;
    }

private:
    struct Scene : eng::PreparedScene {
        // The name is kept by value, because instantiate runs well after the resolver call that
        // supplied it has returned.
        explicit Scene(std::string n) : name(std::move(n)) {}
        bool instantiate(eng::World& world) override {
            world.CreateObject("Loaded:" + name);
            return true;
        }
        std::string name;
    };
    std::shared_ptr<std::vector<std::string>> requests_ = std::make_shared<std::vector<std::string>>();
};

// The game's clip table, synthesised once per test run.
inline void useGameClips() {
    static std::shared_ptr<const eng::AudioLibrary> library = std::make_shared<eng::AudioLibrary>(
        eng::AudioLibrary::load(std::string(PIMBO_ASSET_DIR) + "/audio/clips.json"));
    eng::AudioDevice& device = eng::AudioDevice::instance();
    // The library is handed over when the device does not hold it yet, but the reset runs on each
    // call, so every level starts with a fresh device.
    if (device.library() != library.get()) device.setLibrary(library);
    device.reset();
}

// Clip names the effects source started, oldest first, since the fixture began.
inline std::vector<std::string> effectsPlayed(const std::string& sourceName = "Sound") {
    std::vector<std::string> out;
    for (const auto& r : eng::AudioDevice::instance().history())
        if (r.source == sourceName) out.push_back(r.clip);
    return out;
}

inline bool played(const std::string& clip, const std::string& sourceName = "Sound") {
    const auto list = effectsPlayed(sourceName);
    return std::find(list.begin(), list.end(), clip) != list.end();
}

// A level as the shared level prefab lays it out: controller with its kill floor, hero, saved
// data with HUD counters, audio, loading overlay and the "Control Canvas" menus, all by the names
// the controller looks up.
struct Level {
    // The pointers below refer to objects created in this world, and Level deletes none of them.
    // They must not be used once the engine has been reset or a loaded scene has replaced the
    // level.
    eng::World& w;
    GameController* gc = nullptr;
    GameDataController* data = nullptr;
    AudioController* audio = nullptr;
    LoadingScreen* loading = nullptr;
    PlayerController* hero = nullptr;
    eng::Rigidbody2D* heroBody = nullptr;
    eng::BoxCollider2D* killFloor = nullptr;
    eng::Object *canvas = nullptr, *continueMenu = nullptr, *gameOverMenu = nullptr, *winMenu = nullptr,
                *pauseMenu = nullptr, *buttonsWin = nullptr, *overlay = nullptr, *start = nullptr,
                *ground = nullptr;
    eng::Object *heart[3] = {}, *star[3] = {};
    eng::Button* closeButton = nullptr;
    eng::Text *levelInWingame = nullptr, *levelInGameOver = nullptr, *continueTime = nullptr;
    eng::Text *txtCoin = nullptr, *txtBullet = nullptr;
    eng::ParticleBurst *heartSparkle = nullptr, *hitSpark = nullptr, *starSparkle1 = nullptr, *starSparkle2 = nullptr;

    // Everything the controller refers to is created first and the controller last, so its
    // references can be set straight away. No frame runs in here, which lets a test change fields
    // or switch objects off before start-up. Object names and nesting matter as much as the
    // references, because some buttons are looked up by path.
    explicit Level(eng::World& world) : w(world) {
        audio = makeAudio(w);
        eng::Object* dataObj = w.CreateObject("Game Data");
        txtCoin = w.CreateObject("Coin Text")->AddComponent<eng::Text>();
        txtBullet = w.CreateObject("Bullet Text")->AddComponent<eng::Text>();
        data = dataObj->AddComponent<GameDataController>();
        data->txtCoin.reset(txtCoin);
        data->txtBullet.reset(txtBullet);

        canvas = w.CreateObject("Control Canvas");
        // Menus start hidden, so a test that finds one active knows the game opened it.
        continueMenu = child(canvas, "Continue Menu", false);
        child(continueMenu, "UseCoin", true);
        child(continueMenu, "WatchVideo", false);
        closeButton = child(continueMenu, "CloseButton", true)->AddComponent<eng::Button>();
        eng::Object* buttonContinue = child(continueMenu, "Continue", true);
        buttonContinue->AddComponent<eng::Image>()->color = eng::Color{0.5f, 0.5f, 0.5f, 0.5f};
        continueTime = child(continueMenu, "Time", true)->AddComponent<eng::Text>();
        continueTime->text = "5";
        winMenu = child(canvas, "WinGame Menu", false);
        buttonsWin = child(winMenu, "Buttons", false);
        child(buttonsWin, "Video", false);
        child(buttonsWin, "Comment", false);
        levelInWingame = child(winMenu, "Level", true)->AddComponent<eng::Text>();
        gameOverMenu = child(canvas, "GameOver Menu", false);
        child(gameOverMenu, "Video", false);
        child(gameOverMenu, "Comment", false);
        levelInGameOver = child(gameOverMenu, "Level", true)->AddComponent<eng::Text>();
        pauseMenu = child(canvas, "Pause Menu", false);
        for (int i = 0; i < 3; ++i) {
            // Names count from 1 and the arrays from 0, so heart[2] is "Heart3". The stars stand
            // at x 0, 2 and 4, which lets the origin of a burst tell which star it belongs to.
            heart[i] = child(canvas, "Heart" + std::to_string(i + 1), true);
            star[i] = child(winMenu, "Star" + std::to_string(i + 1), false);
            star[i]->transform().setPosition({float(i) * 2, 3, 0});
        }

        eng::Object* loadingObj = w.CreateObject("Loading");
        overlay = child(loadingObj, "Overlay", false);
        loading = loadingObj->AddComponent<LoadingScreen>();
        loading->loadingScreen.reset(overlay);
        loading->loadingText.reset(child(overlay, "Text", true)->AddComponent<eng::Text>());

        // Stands between the hero and the kill floor. A test that wants the fall switches this
        // object off.
        ground = w.CreateObject("Ground");
        ground->setTag("wall");
        ground->setLayer(PlayerController::kLayerGround);
        ground->AddComponent<eng::BoxCollider2D>()->size = {200, 1};

        start = w.CreateObject("Start");
        // The same position as the hero's below, so the first checkpoint is also where he begins.
        start->transform().setPosition({2, 1, 0});

        eng::Object* heroObj = w.CreateObject("Hero");
        heroObj->setTag("Player");
        heroObj->setLayer(PlayerController::kLayerHero);
        heroObj->transform().setPosition({2, 1, 0});
        // Body and collider are added before the PlayerController, so both are already there when
        // it joins the object.
        heroBody = heroObj->AddComponent<eng::Rigidbody2D>();
        heroObj->AddComponent<eng::CircleCollider2D>()->radius = PlayerController::kColliderRadius;
        hero = heroObj->AddComponent<PlayerController>();

        eng::Object* gcObj = w.CreateObject("GameController");
        // Six units below the ground object, so the hero does not touch it as long as the ground
        // holds him. The collider is added before the controller on the same object.
        gcObj->transform().setPosition({0, -6, 0});
        killFloor = gcObj->AddComponent<eng::BoxCollider2D>();
        killFloor->size = {200, 1};
        gc = gcObj->AddComponent<GameController>();
        gc->currentCheckpoint.reset(start);
        gc->blood1.reset(heart[0]);
        gc->blood2.reset(heart[1]);
        gc->blood3.reset(heart[2]);
        gc->star1.reset(star[0]);
        gc->star2.reset(star[1]);
        gc->star3.reset(star[2]);
        gc->buttonsWin.reset(buttonsWin);
        gc->buttonContinue.reset(buttonContinue);
        gc->pauseMenu.reset(pauseMenu);
        gc->gameOverMenu.reset(gameOverMenu);
        gc->winGameMenu.reset(winMenu);
        gc->continueMenu.reset(continueMenu);
        gc->levelInWingame.reset(levelInWingame);
        gc->levelInGameOver.reset(levelInGameOver);
        gc->continueTime.reset(continueTime);
        heartSparkle = effect("Heart Sparkle");
        hitSpark = effect("Hit Spark");
        starSparkle1 = effect("Star Sparkle 1");
        starSparkle2 = effect("Star Sparkle 2");
        gc->heartCollected.reset(heartSparkle);
        gc->bulletGun.reset(hitSpark);
        gc->starwin1.reset(starSparkle1);
        gc->starwin2.reset(starSparkle2);
        // No member keeps this one, since the controller plays it through a clone that tests find
        // as "Coin Sparkle(Clone)".
        gc->coinSelected.reset(effect("Coin Sparkle"));
    }

    // Static, so a test can have audio without a whole level. It also resets the audio device, so
    // call it before the sounds you want to check.
    static AudioController* makeAudio(eng::World& w, const std::string& name = "AudioController") {
        useGameClips();
        eng::Object* o = w.CreateObject(name);
        eng::Object* musicObj = child(o, "Music", true);
        eng::Object* soundObj = child(o, "Sound", true);
        auto* music = musicObj->AddComponent<eng::AudioSource>();
        music->loop = true;
        auto* sound = soundObj->AddComponent<eng::AudioSource>();
        auto* a = o->AddComponent<AudioController>();
        a->music.reset(music);
        a->sound.reset(sound);
        return a;
    }

    static eng::Object* child(eng::Object* parent, const std::string& name, bool active) {
        // Creates in the current world and not in a Level's w, so the two must be the same world
        // while a Level is being built.
        eng::Object* o = eng::World::current().CreateObject(name, parent);
        o->SetActive(active);
        return o;
    }

    eng::ParticleBurst* effect(const std::string& name) {
        return w.CreateObject(name)->AddComponent<eng::ParticleBurst>();
    }

    // The path starts below the canvas, as in "WinGame Menu/Buttons/Video", without the canvas's
    // own name.
    eng::Object* find(const std::string& path) const { return canvas->Find(path); }
    // Reads the object's own flag and ignores its parents. "UseCoin" therefore counts as up even
    // while the Continue Menu around it is hidden.
    bool up(eng::Object* o) const { return o->activeSelf(); }
    int heartsShown() const { return int(up(heart[0])) + int(up(heart[1])) + int(up(heart[2])); }
};

// A fixture that also captures what the game tells the host.
class PlayFixture : public ::testing::Test, public gametest::Fixture {
public:
    // sent_ already exists at this point, because member initialisers run before the constructor
    // body. Input is reset so that no key held by an earlier test carries over.
    PlayFixture() {
        eng::HostBridge::instance().setTransport(std::make_unique<RecordingTransport>(sent_));
        eng::Input::instance().reset();
    }
    // The bridge and the input are shared by all tests in the process, so both are put back.
    // Otherwise the next test's texts would still go to this test's list.
    ~PlayFixture() {
        eng::HostBridge::instance().setTransport(nullptr);
        eng::Input::instance().reset();
    }
    const std::vector<std::string>& sent() const { return *sent_; }
    // Compares whole texts, so a message that merely contains the given text does not count.
    bool wasSent(const std::string& text) const {
        return std::find(sent_->begin(), sent_->end(), text) != sent_->end();
    }
    void clearSent() { sent_->clear(); }

private:
    std::shared_ptr<std::vector<std::string>> sent_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace playtest

#include "platform/render/ParticlePool.h"

namespace playtest {

// Where the live bursts of one effect started.
inline std::vector<eng::Vector3> burstOrigins(const eng::ParticleBurst* effect) {
    std::vector<eng::Vector3> out;
    auto* pool = eng::World::current().findSystem<eng::ParticlePool>();
    // A world without a particle pool gives an empty list, the same answer as a pool with no live
    // burst of this effect.
    if (!pool) return out;
    for (const auto& b : pool->bursts())
        if (b.live && b.emitter.get() == effect) out.push_back(b.origin);
    return out;
}

}  // namespace playtest
