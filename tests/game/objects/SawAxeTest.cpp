#include <algorithm>
#include <cmath>

#include "HazardCourse.h"
#include "enemies/MushroomController.h"
#include "objects/AxeController.h"
#include "objects/AxeSwing.h"
#include "objects/SawController.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/render/LineRenderer.h"

using hazardtest::Course;

namespace {

constexpr float kFloor = 2;  // the course's ground top

float signedZ(const eng::Transform& t) {
    float z = t.eulerAngles().z;
    return z > 180 ? z - 360 : z;
}

SawController* groundSaw(Course& c) {
    for (SawController* s : c.world().FindObjectsOfType<SawController>())
        if (s->gameObject().name() == "Saw") return s;
    return nullptr;
}

}  // namespace

TEST(Saw, SpinsClockwiseAt500DegreesASecond) {
    Course c;
    ASSERT_TRUE(c.loaded);
    SawController* saw = groundSaw(c);
    ASSERT_NE(saw, nullptr);
    const float before = signedZ(saw->transform());
    c.frames(6);  // 0.1 s: 50 degrees, well inside one turn
    float turned = signedZ(saw->transform()) - before;
    if (turned > 180) turned -= 360;
    EXPECT_NEAR(turned, -50, 0.5f);
}

// The hero walks into the buried saw from either side: knocked towards negative x each time
// (the saw's fixed push), one blood lost; with the shield on nothing happens.
TEST(Saw, HurtsAnUnshieldedHeroAndAlwaysPushesTowardsNegativeX) {
    struct Case {
        const char* what;
        float side;  // -1: from the left, +1: from the right
        bool shield;
    };
    for (const Case& k : {Case{"from the left", -1, false}, Case{"from the right", 1, false},
                          Case{"shielded", -1, true}}) {
        SCOPED_TRACE(k.what);
        Course c;
        ASSERT_TRUE(c.loaded);
        SawController* saw = groundSaw(c);
        ASSERT_NE(saw, nullptr);
        const float sx = saw->transform().position().x;
        c.hero->isUnDying = k.shield;
        c.placeHero(sx + k.side * 1.6f, kFloor);
        c.frames(2);
        if (k.side < 0) c.hero->MoveRightDown(); else c.hero->MoveLeftDown();
        bool hurt = false;
        for (int i = 0; i < 40 && !hurt; ++i) {
            c.frames(1);
            hurt = c.hero->IsBleed();
        }
        // The knock-back force acts in the next physics step.
        float minVx = 0;
        for (int i = 0; i < 4; ++i) {
            c.frames(1);
            minVx = std::min(minVx, c.heroBody().velocity().x);
        }
        if (k.shield) {
            EXPECT_FALSE(hurt);
            EXPECT_EQ(c.blood(), 3);
            continue;
        }
        ASSERT_TRUE(hurt);
        EXPECT_EQ(c.blood(), 2);
        EXPECT_LT(minVx, -1.0f) << "knocked towards negative x";
        EXPECT_TRUE(c.heroObj().CompareTag("Bleed"));
        // Hurt, the hero passes the saw without a second hit.
        c.seconds(1.0);
        EXPECT_EQ(c.blood(), 2);
    }
}

TEST(Saw, MushroomWalkingIntoItDies) {
    Course c;
    ASSERT_TRUE(c.loaded);
    MushroomController* walker = nullptr;
    for (auto* m : c.world().FindObjectsOfType<MushroomController>())
        if (m->transform().position().x < 20) walker = m;
    ASSERT_NE(walker, nullptr);
    for (int i = 0; i < 60 * 8 && !walker->isDie; ++i) c.frames(1);
    EXPECT_TRUE(walker->isDie) << "walked into the saw at x 13 on its way to minX 11";
    EXPECT_NEAR(walker->transform().position().x, groundSaw(c)->transform().position().x, 1.2f);
}

// The axe swings like a pendulum: it keeps its amplitude, is fastest at the bottom and slowest at
// the ends, takes 2 pi sqrt(L / g) per swing, and always points away from its pivot.
TEST(Axe, SwingsAsAPendulumPointingAwayFromThePivot) {
    Course c;
    ASSERT_TRUE(c.loaded);
    auto* swing = c.world().FindObjectOfType<AxeSwing>();
    auto* axe = c.world().FindObjectOfType<AxeController>();
    ASSERT_NE(swing, nullptr);
    ASSERT_NE(axe, nullptr);
    const eng::Vector3 pivot = axe->fixedPoint->transform().position();
    float lo = 0, hi = 0, speedAtBottom = 0, speedAtEnds = 1e9f;
    std::vector<float> upCrossings;  // times the angle passes 0 going right
    float prev = swing->angleDegrees();
    for (int i = 0; i < 60 * 12; ++i) {
        c.frames(1);
        const float a = swing->angleDegrees();
        lo = std::min(lo, a);
        hi = std::max(hi, a);
        if (std::fabs(a) < 5) speedAtBottom = std::max(speedAtBottom, std::fabs(swing->speedDegrees()));
        if (std::fabs(a) > 50) speedAtEnds = std::min(speedAtEnds, std::fabs(swing->speedDegrees()));
        if (prev < 0 && a >= 0) upCrossings.push_back(eng::Time::time());
        prev = a;
        const eng::Vector3 d = axe->transform().position() - pivot;
        EXPECT_NEAR(std::hypot(d.x, d.y), swing->length(), 1e-3f);
        const float pointing = std::atan2(d.x, -d.y) * 57.29578f;
        ASSERT_NEAR(signedZ(axe->transform()), pointing, 0.05f) << "frame " << i;
    }
    EXPECT_NEAR(hi, 55, 0.5f);
    EXPECT_NEAR(lo, -55, 0.5f);
    EXPECT_GT(speedAtBottom, 5 * speedAtEnds);
    ASSERT_GE(upCrossings.size(), 3u);
    const float period = (upCrossings.back() - upCrossings.front()) / static_cast<float>(upCrossings.size() - 1);
    // A 55-degree swing runs about 6% slower than the small-swing period.
    const float small = 2 * 3.14159265f * std::sqrt(swing->length() / swing->gravity);
    EXPECT_NEAR(period, small * 1.06f, small * 0.02f);
}

TEST(Axe, RopeRunsFromTheMountToJustAboveTheBlade) {
    Course c;
    ASSERT_TRUE(c.loaded);
    auto* axe = c.world().FindObjectOfType<AxeController>();
    ASSERT_NE(axe, nullptr);
    c.frames(20);
    eng::LineRenderer* line = axe->lineRenderer.get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->gameObject().name(), "Line");
    EXPECT_TRUE(line->gameObject().CompareTag("Line"));
    EXPECT_EQ(line->gameObject().parent(), &axe->gameObject());
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_FLOAT_EQ(line->startWidth, 0.05f);
    EXPECT_EQ(line->sortingLayerName, "Ground");
    const eng::Vector3 top = axe->posLine->transform().position();
    const eng::Vector3 blade = axe->transform().position();
    EXPECT_NEAR((line->GetPosition(0) - top).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((line->GetPosition(1) - (blade + eng::Vector3{0, 0.2f, 0})).magnitude(), 0, 1e-4f);
}

TEST(Axe, HitsAnUnshieldedHeroTowardsPositiveXAndKillsAMushroom) {
    for (bool shield : {false, true}) {
        SCOPED_TRACE(shield ? "shielded" : "unshielded");
        Course c;
        ASSERT_TRUE(c.loaded);
        auto* axe = c.world().FindObjectOfType<AxeController>();
        const eng::Vector3 pivot = axe->fixedPoint->transform().position();
        c.hero->isUnDying = shield;
        // Standing right under the pivot, where the blade passes lowest.
        c.placeHero(pivot.x, kFloor);
        bool hurt = false;
        for (int i = 0; i < 60 * 3 && !hurt; ++i) {
            c.frames(1);
            hurt = c.hero->IsBleed();
        }
        float vx = 0;
        for (int i = 0; i < 4; ++i) {
            c.frames(1);
            vx = std::max(vx, c.heroBody().velocity().x);
        }
        EXPECT_EQ(hurt, !shield);
        EXPECT_EQ(c.blood(), shield ? 3 : 2);
        if (!shield) {
            EXPECT_GT(vx, 1.0f) << "knocked towards positive x";
        }
    }
    Course c;
    ASSERT_TRUE(c.loaded);
    auto* axe = c.world().FindObjectOfType<AxeController>();
    const eng::Vector3 pivot = axe->fixedPoint->transform().position();
    c.placeHero(pivot.x - 12, kFloor);
    eng::Object* m = eng::Prefabs::instantiate(c.world(), "Mushroom", {pivot.x + 0.3f, kFloor + 0.4f, 0},
                                               eng::Quaternion::identity());
    ASSERT_NE(m, nullptr);
    auto* walker = m->GetComponent<MushroomController>();
    walker->minX = pivot.x - 0.5f;
    walker->maxX = pivot.x + 0.5f;
    for (int i = 0; i < 60 * 3 && !walker->isDie; ++i) c.frames(1);
    EXPECT_TRUE(walker->isDie);
}

// Every rope line made re-sorts all objects tagged "Line" into "Ground" at order 0, also lines
// another maker sorted elsewhere: the line made last decides.
TEST(RopeLine, MakingOneResortsEveryLineIntoGround) {
    Course c;
    ASSERT_TRUE(c.loaded);
    eng::Object* thread = c.world().CreateObject("Line");
    thread->setTag("Line");
    auto* other = thread->AddComponent<eng::LineRenderer>();
    other->sortingLayerName = "Control";
    other->sortingOrder = 4;
    eng::Object* axe = eng::Prefabs::instantiate(c.world(), "Axe", {5, 12, 0}, eng::Quaternion::identity());
    ASSERT_NE(axe, nullptr);
    c.frames(2);
    EXPECT_EQ(other->sortingLayerName, "Ground");
    EXPECT_EQ(other->sortingOrder, 0);
}

// A saw on its chain runs into a hero hanging in its path (held there without gravity).
TEST(Saw, OnAChainItHurtsAsItComesBy) {
    Course c;
    ASSERT_TRUE(c.loaded);
    eng::Object* chainB = c.find("Chain B");
    ASSERT_NE(chainB, nullptr);
    const eng::Vector3 p = chainB->transform().position();
    c.heroBody().gravityScale = 0;
    c.placeHero(p.x, p.y - 0.4f);
    bool hurt = false;
    for (int i = 0; i < 60 * 4 && !hurt; ++i) {
        c.frames(1);
        hurt = c.hero->IsBleed();
    }
    EXPECT_TRUE(hurt);
    EXPECT_EQ(c.blood(), 2);
}
