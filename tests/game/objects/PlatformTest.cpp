#include <cmath>

#include "game/objects/FixtureLevel.h"
#include "objects/BridgeControl.h"
#include "objects/BrigdeController.h"
#include "objects/RedBridgeController.h"
#include "objects/RunnerLevel.h"
#include "objects/ScaleControl.h"
#include "objects/Translate.h"
#include "objects/TranslateControl.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

using leveltest::FixtureLevel;

namespace {

// platforms.tmj: a swing between markers 6 apart at y = 2.75, a lift from 2.75 to 6.75 at x = 26
// and one placed inside its band at (22.5, 5), a shuttle between x = 36.5 and 42.5 at y = 6.75,
// a sinking bridge at (49.5, 6.75) and a fading bridge at (57.5, 6.75) with a 2 s delay.
constexpr float kTop = 0.25f;  // a platform's top above its position

struct Platforms : FixtureLevel {
    Platforms() : FixtureLevel("platforms.tmj") {}
    eng::Vector3 at(const std::string& name) const { return find(name)->transform().position(); }
    // The hero dropped onto a platform, a little off its centre, and given time to settle.
    void standOn(const std::string& name, float dx = 0.3f) {
        const eng::Vector3 p = at(name);
        placeHero(p.x + dx, p.y + kTop + 0.05f);
        frames(6);
    }
};

TEST(SwingPlatform, SlowAtTheEndsFastMidSwingAndTurnsAtOnce) {
    // Progress per step by horizontal distance from the nearer end, at the rows' edges.
    for (auto [d, incre] : {std::pair{0.0f, 0.003f}, {0.2499f, 0.003f}, {0.25f, 0.0045f}, {1.0f, 0.008f},
                            {2.4999f, 0.013f}, {2.5f, 0.014f}, {3.0f, 0.014f}})
        EXPECT_FLOAT_EQ(BridgeControl::SpeedFor(d), incre) << d;

    Platforms L;
    auto* swing = L.get<BridgeControl>("Swing");
    ASSERT_NE(swing, nullptr);
    const float startX = 11.5f, endX = 17.5f, y = 2.75f;
    float fastest = 0, lowest = 10, firstIncre = -1;
    int steps = 0;
    float lastX = L.at("Swing").x;
    bool turned = false;
    // One physics step per call: 60 fps frames hold 0 or 1 step, so step by the fixed clock.
    while (steps < 400 && !turned) {
        const float before = swing->increment;
        L.frames(1);
        if (swing->increment == before) continue;
        ++steps;
        const eng::Vector3 p = L.at("Swing");
        if (firstIncre < 0) firstIncre = swing->incre;
        fastest = std::max(fastest, swing->incre);
        lowest = std::min(lowest, p.y);
        if (p.x < lastX - 1e-4f) turned = true;
        lastX = p.x;
    }
    EXPECT_FLOAT_EQ(firstIncre, 0.003f);
    EXPECT_FLOAT_EQ(fastest, 0.014f);
    EXPECT_NEAR(lowest, y - 1.7f, 0.01f);  // the sag, at mid-leg
    ASSERT_TRUE(turned);
    // It reached the far marker and came straight back, slowly.
    EXPECT_NEAR(swing->startPoint.x, endX, 1e-4f);
    EXPECT_NEAR(swing->endPoint.x, startX, 1e-4f);
    EXPECT_FLOAT_EQ(swing->incre, 0.003f);
}

TEST(MovingPlatforms, TheHeroRidesWithoutSlidingAndJumpsOff) {
    for (const char* name : {"Swing", "Lift", "Shuttle"}) {
        SCOPED_TRACE(name);
        Platforms L;
        L.standOn(name);
        eng::Object* platform = L.find(name);
        ASSERT_EQ(L.hero->gameObject().parent(), platform);
        const eng::Vector3 start = L.at(name);
        const float offsetX = L.heroPos().x - start.x;
        float worstX = 0, worstY = 0;
        for (int i = 0; i < 150; ++i) {
            L.frames(1);
            const eng::Vector3 p = L.at(name);
            worstX = std::max(worstX, std::fabs(L.heroPos().x - p.x - offsetX));
            worstY = std::max(worstY, std::fabs(L.heroPos().y - p.y - kTop));
        }
        const eng::Vector3 end = L.at(name);
        EXPECT_GT(std::fabs(end.x - start.x) + std::fabs(end.y - start.y), 1.0f);  // it did move
        EXPECT_LT(worstX, 0.02f);   // no slide
        EXPECT_LT(worstY, 0.03f);   // no bounce, no sinking in
        EXPECT_TRUE(L.hero->isGround);

        L.hero->Jump();
        L.frames(20);
        EXPECT_EQ(L.hero->gameObject().parent(), nullptr);
        EXPECT_GT(L.heroPos().y, L.at(name).y + 1.0f);
    }
}

TEST(LiftPlatform, RisesFastSinksSlowAndOneInsideItsBandStaysPut) {
    Platforms L;
    const eng::Vector3 still = L.at("StillLift");
    L.seconds(1);
    const float rise = L.at("Lift").y - 2.75f;
    EXPECT_NEAR(rise, Translate::kRiseSpeed, 0.03f);
    L.seconds(6);  // 4 units up take about 6.1 s
    const float top = L.at("Lift").y;
    L.seconds(1);
    EXPECT_NEAR(top - L.at("Lift").y, Translate::kSinkSpeed, 0.05f);
    EXPECT_LE(top, 6.75f + 1e-4f);
    L.seconds(20);
    EXPECT_EQ(L.at("StillLift").y, still.y);
}

TEST(ShuttlePlatform, SetsOffTowardsMaxXAndTurnsAtItsBounds) {
    Platforms L;
    L.seconds(1);
    EXPECT_NEAR(L.at("Shuttle").x, 36.5f + 2, 0.05f);
    float hi = 0, lo = 100;
    for (int i = 0; i < 60 * 8; ++i) {
        L.frames(1);
        hi = std::max(hi, L.at("Shuttle").x);
        lo = std::min(lo, L.at("Shuttle").x);
    }
    EXPECT_NEAR(hi, 42.5f, 0.05f);
    EXPECT_NEAR(lo, 36.5f, 0.05f);
}

TEST(SinkingBridge, SinksOnlyUnderTheHeroAndNeverComesBack) {
    Platforms L;
    L.standOn("Sinking");
    const float y0 = L.at("Sinking").y;
    L.seconds(0.5);
    EXPECT_NEAR(y0 - L.at("Sinking").y, 1.0f, 0.06f);
    EXPECT_EQ(L.hero->gameObject().parent(), L.find("Sinking"));
    // The hero leaves: it stops where it is.
    L.placeHero(53, 7);
    const float left = L.at("Sinking").y;
    L.seconds(2);
    EXPECT_EQ(L.at("Sinking").y, left);
    EXPECT_FALSE(L.get<BrigdeController>("Sinking")->isMove);
}

TEST(SinkingBridge, AHurtHeroDoesNotStartIt) {
    Platforms L;
    L.hurtHero();
    const float y0 = L.at("Sinking").y;
    L.standOn("Sinking");
    L.seconds(1);
    EXPECT_EQ(L.at("Sinking").y, y0);
    EXPECT_NEAR(L.heroPos().y, y0 + kTop, 0.03f);  // standing on it all the same
}

TEST(FadingBridge, HoldsForItsDelayThenFadesAndLetsTheHeroThrough) {
    Platforms L;
    L.standOn("Fading");
    auto* fade = L.get<RedBridgeController>("Fading");
    auto* box = L.find("Fading")->GetComponent<eng::BoxCollider2D>();
    auto* sprite = L.find("Fading")->GetComponent<eng::SpriteRenderer>();
    // Visible and solid through its 2 s delay (the level's first frames count too).
    L.seconds(1.8);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    EXPECT_NEAR(L.heroPos().y, 6.75f + kTop, 0.03f);
    // Alpha falls 0.8 a second: 0.3 is reached 0.875 s after the delay.
    float passableAt = -1;
    for (int i = 0; i < 120 && passableAt < 0; ++i) {
        L.frames(1);
        if (box->isTrigger) passableAt = fade->alpha;
    }
    ASSERT_GT(passableAt, 0.28f);
    EXPECT_LE(passableAt, 0.3f);
    L.seconds(0.5);
    EXPECT_LT(L.heroPos().y, 6.0f);  // fell through
    // It comes back: solid again once alpha climbs past 0.3.
    L.seconds(2.5);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_GT(fade->alpha, 0.3f);
}

TEST(RunnerPlatform, MovesAFixedDistancePerPhysicsStepWhateverTheFrameRate) {
    for (double frame : {1.0 / 60, 1.0 / 30}) {
        SCOPED_TRACE(frame);
        Platforms L;
        eng::Object* runner = eng::Prefabs::instantiate(L.world(), "RunnerPlatform", {5, 10, 0}, eng::Quaternion::identity());
        ASSERT_NE(runner, nullptr);
        const float speed = runner->GetComponent<RunnerLevel>()->speed;
        ASSERT_GT(speed, 0);
        L.frames(1);
        const float x0 = runner->transform().position().x;
        for (int i = 0; i < static_cast<int>(1.0 / frame); ++i) eng::Engine::instance().runFrame(frame);
        // One second of play is 50 physics steps.
        EXPECT_NEAR(runner->transform().position().x - x0, 50 * speed, 2 * speed);
    }
}

TEST(ScaleControl, PulsesAPlayButtonAndWigglesAButtonEveryFewSeconds) {
    Platforms L;
    auto* play = L.world().CreateObject("Play");
    play->setTag("Play");
    auto* pulse = play->AddComponent<ScaleControl>();
    auto* button = L.world().CreateObject("Button");
    button->setTag("Button");
    button->AddComponent<ScaleControl>();
    float widest = 1, tallest = 1;
    for (int i = 0; i < 120; ++i) {
        L.frames(1);
        const eng::Vector3 s = play->transform().localScale();
        widest = std::max(widest, s.x);
        tallest = std::max(tallest, s.y);
        EXPECT_TRUE(s.x == 1 || s.y == 1);  // wide or tall, never both
        EXPECT_EQ(button->transform().eulerAngles().z, 0);  // the first 3 s it rests
    }
    // 0.5 % a frame for half a second would pass 1.15: it is capped there.
    EXPECT_FLOAT_EQ(widest, ScaleControl::kPulseMax);
    EXPECT_FLOAT_EQ(tallest, ScaleControl::kPulseMax);
    EXPECT_GT(pulse->timer, 0);

    L.seconds(1.05);
    float most = 0;
    for (int i = 0; i < 72; ++i) {  // the 1.2 s wiggle
        L.frames(1);
        float z = button->transform().eulerAngles().z;
        if (z > 180) z -= 360;
        most = std::max(most, std::fabs(z));
    }
    // About 30 degrees either way (a frame more or less per phase at 60 fps).
    EXPECT_GE(most, 25);
    EXPECT_LE(most, 36);
    L.seconds(0.5);
    EXPECT_NEAR(button->transform().eulerAngles().z, 0, 1e-3f);  // upright through the rest
}

}  // namespace
