/*
 * Builds a small playable scene around the hero and offers helpers that script keys, step frames
 * and count results. The constructor resets the shared engine state, creates the world objects and
 * wires the components together; the destructor puts the input, collision layers and audio device
 * back. A test then calls press, release or run, which advance time themselves, and reads
 * position, speed, sounds, bursts or shots. Since input edges last for one input frame, keys
 * should go through these helpers rather than being injected on their own.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "persist/GameDataController.h"
#include "play/AudioController.h"
#include "play/GameController.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/ParticlePool.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SpriteRenderer.h"
#include "player/BulletController.h"
#include "player/ObjectPooler.h"
#include "player/PlayerController.h"

namespace herotest {

// A level in miniature: ground (layer 8, "wall") with its top at y = 0, the hero standing on it at
// x = 0 with the prefab's body, collider and probes, the level controller, saved data, the
// audio controller on a silent device with stand-in clips, the bullet pool, the HUD icons and
// the bullet-skill mask. Built before the first frame, so every Start runs on frame one.
class HeroScene : public gametest::Fixture {
public:
    // The ground's top is at y = 0, so a circle resting on it has its centre one radius higher.
    static constexpr float kHeroY = PlayerController::kColliderRadius;

    explicit HeroScene(bool autoRun = false) {
        // Layer collision settings are static and outlive a world, so they are reset before
        // anything is created and again on destruction.
        eng::Physics2D::ResetLayerCollisions();
        eng::Input::instance().reset();
        eng::RenderAssets::setRoot(PIMBO_ASSET_DIR);
        makeAudio();

        // Centre -0.5 and height 1 put the top exactly at 0; the width of 60 gives ground from x =
        // -30 to 30.
        ground = wall("Ground", {0, -0.5f}, {60, 1});

        auto* dataObj = world().CreateObject("Game Data");
        data = dataObj->AddComponent<GameDataController>();

        // Nothing here passes these objects to a component, so their names and nesting are what
        // identifies them: Control Canvas/Game Control/Skills/Bullet/mask. Keep both when changing
        // the scene.
        auto* canvas = world().CreateObject("Control Canvas");
        auto* game = world().CreateObject("Game Control", canvas);
        auto* skills = world().CreateObject("Skills", game);
        auto* bulletButton = world().CreateObject("Bullet", skills);
        mask = world().CreateObject("mask", bulletButton);
        coinIcon = world().CreateObject("Coin icon", canvas);
        coinIcon->transform().setPosition({-8, 6, 0});
        bulletIcon = world().CreateObject("Bullet icon", canvas);
        bulletIcon->transform().setPosition({-6, 6, 0});

        // The bullet is a template for the pool to draw on, not a shot in the scene; activeShots
        // therefore counts the pool's list and leaves the template out.
        bulletTemplate = world().CreateTemplate("Bullet");
        bulletTemplate->setTag("Bullet");
        auto* shotBody = bulletTemplate->AddComponent<eng::Rigidbody2D>();
        // Without gravity a shot keeps its height, and as a trigger it reports contacts without
        // pushing what it meets.
        shotBody->gravityScale = 0;
        shotBody->freezeRotation = true;
        bulletTemplate->AddComponent<eng::CircleCollider2D>()->radius = 0.15f;
        bulletTemplate->GetComponent<eng::CircleCollider2D>()->isTrigger = true;
        bulletTemplate->AddComponent<BulletController>();
        auto* poolObj = world().CreateObject("BulletPooler");
        pool = poolObj->AddComponent<ObjectPooler>();
        pool->poolObject = bulletTemplate;

        heroObj = world().CreateObject("Hero");
        heroObj->setTag("Player");
        heroObj->setLayer(PlayerController::kLayerHero);
        heroObj->transform().setPosition({0, kHeroY, 0});
        body = heroObj->AddComponent<eng::Rigidbody2D>();
        body->gravityScale = PlayerController::kGravityScale;
        body->freezeRotation = true;
        collider = heroObj->AddComponent<eng::CircleCollider2D>();
        collider->radius = PlayerController::kColliderRadius;
        // Zero friction keeps contact with ground and walls from slowing the hero, so the measured
        // speeds come from the controller.
        collider->friction = 0;
        sprite = heroObj->AddComponent<eng::SpriteRenderer>();
        anim = heroObj->AddComponent<eng::Animator>();
        anim->controller = "hero";
        // Both probes are children with local positions, so they move along with the hero: one at
        // the feet, one to the side.
        auto* foot = world().CreateObject("groundCheck", heroObj);
        foot->transform().setLocalPosition({0, PlayerController::kFootProbeY, 0});
        auto* front = world().CreateObject("groundCheck2", heroObj);
        front->transform().setLocalPosition({PlayerController::kFrontProbeX, 0, 0});
        auto* dustObj = world().CreateObject("Dust");
        dust = dustObj->AddComponent<eng::ParticleBurst>();
        auto* hitObj = world().CreateObject("Blood");
        hitFx = hitObj->AddComponent<eng::ParticleBurst>();
        magnetAura = world().CreateObject("Magnet", heroObj);
        magnetAura->SetActive(false);

        // Added once the body, collider, sprite and animator are on the object; the fields follow
        // before the first frame, when Start runs.
        hero = heroObj->AddComponent<PlayerController>();
        hero->autoRun = autoRun;
        hero->groundCheck = foot;
        hero->groundCheck2 = front;
        hero->movingPlatform = dust;
        hero->bloodParticle = hitFx;
        hero->magnetAnim = magnetAura;

        auto* controlObj = world().CreateObject("GameController");
        control = controlObj->AddComponent<GameController>();
        auto* sparkObj = world().CreateObject("Spark");
        control->bulletGun = sparkObj->AddComponent<eng::ParticleBurst>();
        auto* heartFxObj = world().CreateObject("Heart Sparkle");
        control->heartCollected = heartFxObj->AddComponent<eng::ParticleBurst>();
        auto* coinFx = world().CreateTemplate("Coin Sparkle");
        control->coinSelected = coinFx->AddComponent<eng::ParticleBurst>();
    }

    ~HeroScene() {
        eng::Input::instance().reset();
        eng::Physics2D::ResetLayerCollisions();
        eng::AudioDevice::instance().reset();
        eng::AudioDevice::instance().setLibrary(nullptr);
    }

    // A static solid box on the ground layer, tagged "wall" (centre and size in units).
    eng::Object* wall(const std::string& name, eng::Vector2 centre, eng::Vector2 size) {
        auto* o = world().CreateObject(name);
        o->setTag("wall");
        o->setLayer(PlayerController::kLayerGround);
        o->transform().setPosition({centre.x, centre.y, 0});
        o->AddComponent<eng::BoxCollider2D>()->size = size;
        return o;
    }

    // Scripted keys go through the same SDL events a keyboard makes; a frame then reads them.
    void press(eng::Key k) { key(k, true); }
    void release(eng::Key k) { key(k, false); }
    // The order matters: beginFrame opens a new input frame, the key change is injected into it,
    // and the game frame then sees it. A beginFrame after the injection would age the change
    // before the game could read it. One call costs one frame.
    void key(eng::Key k, bool down) {
        eng::Input::instance().beginFrame();
        eng::Input::instance().injectKey(k, down);
        frameKeepingInput();
    }
    // Frames that start with a fresh input frame (held keys stay held).
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            // Starting a new input frame each time means a press is seen as new only once, while
            // the key still counts as held.
            eng::Input::instance().beginFrame();
            frameKeepingInput();
        }
    }
    // Steps a sixtieth of a second without touching the input, so a change injected just before is
    // still fresh. Calling it repeatedly would show the same press to several frames.
    void frameKeepingInput() { eng::Engine::instance().runFrame(1.0 / 60.0); }

    float vx() const { return body->velocity().x; }
    float vy() const { return body->velocity().y; }
    eng::Vector3 heroPos() const { return heroObj->transform().position(); }

    // Effect clips the hero asked the audio controller for, by clip table index, in order.
    std::vector<int> sounds() const {
        std::vector<int> out;
        // Both sources sit on the object named "AudioController", so the source name cannot
        // separate music from effects; the one-shot flag does.
        for (const auto& rec : eng::AudioDevice::instance().history()) {
            if (rec.source != "AudioController" || !rec.oneShot) continue;
            const std::string prefix = "clip";
            // rfind with position 0 matches only at the start of the name; the rest is the index,
            // so "clip12" gives 12.
            if (rec.clip.rfind(prefix, 0) == 0) out.push_back(std::stoi(rec.clip.substr(prefix.size())));
        }
        return out;
    }
    int soundCount(int clipIndex) const {
        auto s = sounds();
        return static_cast<int>(std::count(s.begin(), s.end(), clipIndex));
    }
    // Bursts an emitter has started that are still live.
    int burstsOf(const eng::Component* emitter) {
        int n = 0;
        // The emitter flag is checked before the reference is compared, so a burst started without
        // an emitter is not matched to a null argument.
        for (const auto& b : world().system<eng::ParticlePool>().bursts())
            if (b.live && b.hasEmitter && b.emitter.get() == emitter) ++n;
        return n;
    }
    int activeShots() const {
        // Pool entries may be null, so each is checked first. A shot counts only while it is
        // active in the hierarchy; those waiting for reuse do not.
        int n = 0;
        for (const auto& r : pool->listPools)
            if (r && r->activeInHierarchy()) ++n;
        return n;
    }

    // Plain pointers to what the constructor created. They own nothing and are valid only as long
    // as the object or component exists in the world.
    eng::Object* ground = nullptr;
    eng::Object* heroObj = nullptr;
    eng::Object* mask = nullptr;
    eng::Object* coinIcon = nullptr;
    eng::Object* bulletIcon = nullptr;
    eng::Object* bulletTemplate = nullptr;
    eng::Object* magnetAura = nullptr;
    eng::Rigidbody2D* body = nullptr;
    eng::CircleCollider2D* collider = nullptr;
    eng::SpriteRenderer* sprite = nullptr;
    eng::Animator* anim = nullptr;
    eng::ParticleBurst* dust = nullptr;
    eng::ParticleBurst* hitFx = nullptr;
    PlayerController* hero = nullptr;
    GameController* control = nullptr;
    GameDataController* data = nullptr;
    ObjectPooler* pool = nullptr;
    AudioController* audio = nullptr;

private:
    void makeAudio() {
        // Nineteen short stand-in clips named by their table index, on the silent device.
        std::vector<eng::AudioClip> clips;
        for (int i = 0; i < AudioController::kClipCount; ++i) {
            eng::AudioClip c;
            c.index = i;
            // The number in the name repeats the table index, which lets sounds() turn a recorded
            // name back into an index.
            c.name = "clip" + std::to_string(i);
            // 441 zero samples make a short, silent clip, enough for a play to be recorded.
            c.samples.assign(441, 0);
            clips.push_back(std::move(c));
        }
        auto& device = eng::AudioDevice::instance();
        // The device is cleared and given the new library before the sources exist, so they never
        // meet a library left by another test.
        device.reset();
        device.setLibrary(std::make_shared<const eng::AudioLibrary>(eng::AudioLibrary::fromClips(std::move(clips))));
        auto* o = world().CreateObject("AudioController");
        // Two sources are added before the controller, and neither plays on its own, so the
        // history holds only what the game starts.
        o->AddComponent<eng::AudioSource>()->playOnAwake = false;
        o->AddComponent<eng::AudioSource>()->playOnAwake = false;
        audio = o->AddComponent<AudioController>();
    }
};

}  // namespace herotest
