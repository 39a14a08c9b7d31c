/*
 * Checks particle bursts from the outside. A burst starts through Play on an emitter component or
 * PlayAt by effect name, frames() then advances the engine clock, and the outcome is read as
 * counts from the world's ParticlePool or as pixels of a rendered frame. The engine is one shared
 * instance, so the fixture resets it before and after each test. Effect settings have to be
 * registered with Define before PlayAt can find them under that name, and particles only age while
 * frames run.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"

#include <cmath>

#include "RenderTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/ParticlePool.h"
#include "platform/render/Renderer.h"

namespace {

using namespace rendertest;
using eng::ParticleBurst;
using eng::ParticlePool;
using eng::ParticleSettings;

constexpr double kFrame = 1.0 / 60.0;

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RenderAssets::setRoot(fixtureRoot());
        eng::Engine::instance().reset();
    }
    void TearDown() override { eng::Engine::instance().reset(); }
    // Advances the engine clock (which particles age by) by whole frames.
    static void frames(double seconds) {
        // Rounds to the nearest frame, because a quotient such as 0.45 * 60 may land just under 27
        // and truncation would then lose a frame. A duration under half a frame runs no frame at
        // all.
        const int n = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < n; ++i) eng::Engine::instance().runFrame(kFrame);
    }
    static eng::World& world() { return eng::Engine::instance().world(); }
};

TEST_F(ParticleTest, BurstLivesForItsLifetimeOfScaledTime) {
    eng::Object* o = world().CreateObject("Sparks");
    auto* burst = o->AddComponent<ParticleBurst>();
    burst->count = 7;
    burst->lifetime = 0.5f;
    burst->Play();
    ParticlePool& pool = world().system<ParticlePool>();
    EXPECT_EQ(pool.liveParticles(), 7u);
    frames(0.45);
    EXPECT_EQ(pool.liveParticles(), 7u);
    // With a scale of 0 the next 60 frames add nothing to the burst's age. Had they counted, the
    // 0.5 s lifetime would have run out long before they ended.
    eng::Time::setTimeScale(0);
    frames(1.0);
    EXPECT_EQ(pool.liveParticles(), 7u) << "a paused game freezes its particles";
    eng::Time::setTimeScale(1);
    // 27 frames before the pause and 6 after it make 0.55 s of scaled time, just past the
    // lifetime.
    frames(0.1);
    EXPECT_EQ(pool.liveParticles(), 0u);
    EXPECT_EQ(pool.liveBursts(), 0u);
}

TEST_F(ParticleTest, SpentBurstsAreReusedSoPlayDoesNotGrowThePool) {
    auto* burst = world().CreateObject("Dust")->AddComponent<ParticleBurst>();
    burst->lifetime = 0.1f;
    // Each round runs 9 frames, 0.15 s, so the 0.1 s burst is spent before the next Play. With
    // overlapping bursts the pool would need more than one entry and the check below would not
    // hold.
    for (int i = 0; i < 50; ++i) {
        burst->Play();
        frames(0.15);
    }
    // bursts() still holds the spent entry here, so its size shows how far the pool has grown, not
    // how much is alive.
    EXPECT_EQ(world().system<ParticlePool>().bursts().size(), 1u);
}

TEST_F(ParticleTest, PlayAtFindsDefinedEffectsAndEffectObjectsByName) {
    ParticleSettings s;
    s.count = 3;
    ParticleBurst::Define("test_defined", s);
    eng::Object* effect = world().CreateObject("coinSelected");
    auto* template_ = effect->AddComponent<ParticleBurst>();
    template_->count = 5;
    // The object serves only as a template: PlayAt must find it by name while it is inactive.
    effect->SetActive(false);
    ParticlePool& pool = world().system<ParticlePool>();

    EXPECT_TRUE(ParticleBurst::PlayAt("test_defined", {1, 1, 0}));
    EXPECT_TRUE(ParticleBurst::PlayAt(world(), "coinSelected", {2, 0, 0}));
    // 3 particles from the defined effect and 5 from the effect object. The first PlayAt names no
    // world, so this sum also shows that its burst landed in the engine's world.
    EXPECT_EQ(pool.liveParticles(), 8u);
    template_->Play();
    EXPECT_EQ(pool.liveParticles(), 8u) << "an inactive emitter does not play itself";

    LogCapture log;
    EXPECT_FALSE(ParticleBurst::PlayAt(world(), "noSuchEffect", {0, 0, 0}));
    // The repeated request fails again, but a missing name is logged only the first time.
    EXPECT_FALSE(ParticleBurst::PlayAt(world(), "noSuchEffect", {0, 0, 0}));
    EXPECT_EQ(log.count("noSuchEffect"), 1);
}

TEST_F(ParticleTest, DestroyedEmitterTakesItsParticlesAlong) {
    ParticlePool& pool = world().system<ParticlePool>();
    eng::Object* e = world().CreateObject("emitter");
    auto* burst = e->AddComponent<ParticleBurst>();
    burst->count = 4;
    burst->lifetime = 5;
    burst->Play();
    // Registers the emitter's own settings, so the two bursts differ only in whether an emitter
    // owns them.
    ParticleBurst::Define("test_free", burst->settings());
    ParticleBurst::PlayAt(world(), "test_free", {0, 0, 0});
    EXPECT_EQ(pool.liveBursts(), 2u);
    world().Destroy(e);
    // One frame is a tiny part of the 5 s lifetime, so the burst that goes missing cannot simply
    // have expired.
    frames(kFrame);
    EXPECT_EQ(pool.liveBursts(), 1u) << "only the burst without an emitter stays";
}

TEST_F(ParticleTest, ParticlesAreDrawnWhereTheyFlyAndFallAndVanishWhenDead) {
    Scene scene;
    ParticleSettings spark;  // flies right at 2 units/s, a red-tinted sprite
    spark.sprite = "white_small";
    spark.count = 3;
    // Equal speed limits and no spread take out the randomness: the three sparks fly as one and
    // their position can be computed.
    spark.speedMin = spark.speedMax = 2;
    spark.direction = 0;
    spark.spread = 0;
    spark.lifetime = 1;
    spark.fade = false;
    spark.startSize = 0.5f;
    spark.color = eng::Color{1, 0, 0, 1};
    // Copies the spark, so the lifetime of 1 s, the size and the zero spread carry over unless set
    // again below.
    ParticleSettings drop = spark;  // falls from rest under gravity 8, fading, drawn as plain squares
    drop.sprite.clear();
    drop.count = 1;  // faded copies on one spot would add up
    drop.speedMin = drop.speedMax = 0;
    drop.gravity = 8;
    drop.fade = true;
    drop.color = eng::Color{0, 1, 0, 1};
    ParticleBurst::Define("test_spark", spark);
    ParticleBurst::Define("test_drop", drop);
    ASSERT_TRUE(ParticleBurst::PlayAt(scene.world, "test_spark", {-3, 0, 0}));
    ASSERT_TRUE(ParticleBurst::PlayAt(scene.world, "test_drop", {3, 1, 0}));

    // 30 frames at 2 units/s take the sparks from x = -3 to x = -2.
    frames(0.5);
    const eng::Surface f = scene.frame();
    EXPECT_TRUE(near(scene.at(f, {-2, 0}), kRed)) << "one unit on after half a second";
    EXPECT_TRUE(near(scene.at(f, {-3, 0}), {0, 0, 0}));
    // Half a second of 8 units/s^2 is one unit down; half its life has faded half of it.
    EXPECT_TRUE(near(scene.at(f, {3, 0}), {0, 128, 0}, 4));
    EXPECT_TRUE(near(scene.at(f, {3, 1}), {0, 0, 0}));

    // 66 frames in total, 1.1 s, which is past the lifetime of both effects.
    frames(0.6);
    const eng::Surface g = scene.frame();
    // Scans the area around both starting points and both paths in quarter units, which a float
    // holds exactly, so the loops do reach x = 4 and y = 1.
    for (float x = -3; x <= 4; x += 0.25f)
        for (float y = -2; y <= 1; y += 0.25f) ASSERT_TRUE(near(scene.at(g, {x, y}), {0, 0, 0})) << x << ", " << y;
    EXPECT_EQ(scene.world.system<ParticlePool>().liveBursts(), 0u);
}

// A menu's star sparkles must show over the menu: bursts on the "AboveUI" layer draw after the
// overlay passes (the UI), every other burst under them.
TEST_F(ParticleTest, AboveUiBurstsDrawOverTheOverlayPasses) {
    Scene scene;
    // Stands in for the UI: an opaque blue rectangle over the whole target, which hides whatever
    // was drawn before it.
    scene.renderer().addOverlayPass([](eng::DrawContext& ctx) {
        eng::RectCmd panel;
        panel.rect = {0, 0, static_cast<float>(ctx.target.width), static_cast<float>(ctx.target.height)};
        panel.color = eng::Color{0, 0, 1, 1};
        ctx.list.add(panel);
    });
    ParticleSettings dot;
    dot.count = 1;
    // Without speed the dots stay on the two points that are probed later.
    dot.speedMin = dot.speedMax = 0;
    dot.lifetime = 5;
    dot.fade = false;
    dot.startSize = 1;
    dot.color = eng::Color{0, 1, 0, 1};
    // The sorting layer is the only difference between the two effects, so it alone decides which
    // one shows.
    ParticleSettings above = dot;
    above.sortingLayerName = eng::Renderer::kAboveUiLayer;
    ParticleBurst::Define("test_under", dot);
    ParticleBurst::Define("test_above", above);
    ASSERT_TRUE(ParticleBurst::PlayAt(scene.world, "test_under", {-2, 0, 0}));
    ASSERT_TRUE(ParticleBurst::PlayAt(scene.world, "test_above", {2, 0, 0}));
    frames(0.1);
    std::vector<std::string> warnings;
    // The sink writes to a local vector by reference, so it must be removed before the test ends.
    // It is set just around the drawing, to collect only what rendering the frame reports.
    eng::log::setSink([&](eng::log::Level level, std::string_view text) {
        if (level >= eng::log::Level::Warn) warnings.emplace_back(text);
    });
    const eng::Surface f = scene.frame();
    eng::log::setSink(nullptr);
    EXPECT_TRUE(near(scene.at(f, {-2, 0}), kBlue)) << "an ordinary burst stays under the UI";
    EXPECT_TRUE(near(scene.at(f, {2, 0}), kGreen)) << "an above-UI burst shows over it";
    EXPECT_TRUE(warnings.empty()) << "the layer is the renderer's own: " << (warnings.empty() ? "" : warnings[0]);
}

}  // namespace
