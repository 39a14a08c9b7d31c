#include <cmath>
#include <vector>

#include "HazardCourse.h"
#include "objects/LineRendererControl.h"
#include "objects/RopeChainController.h"
#include "objects/SpringJointController.h"
#include "platform/data/PrefabLibrary.h"
#include "platform/render/LineRenderer.h"

using hazardtest::Course;

namespace {

eng::Object* point(Course& c, float x, float y) {
    eng::Object* p = c.world().CreateObject("Point");
    p->transform().setPosition({x, y, 0});
    return p;
}

struct Arrival {
    int index;
    float time;
};

// Runs physics steps and notes each time the chain turns towards a new point.
std::vector<Arrival> arrivals(Course& c, const int& indexPoint, float seconds) {
    std::vector<Arrival> out;
    int last = indexPoint;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        c.frames(1);
        if (indexPoint != last) out.push_back({last, eng::Time::time()});
        last = indexPoint;
    }
    return out;
}

}  // namespace

// Legs 1 and 10 units long both take `duration`; the chain runs 0, 1, 2, 1, 0, 1, ... after first
// going from where it stands to point 0.
TEST(RopeChain, EveryLegTakesDurationWhateverItsLength) {
    {
        const float originX = 3;
        Course c;
        ASSERT_TRUE(c.loaded);
        eng::Object* saw = eng::Prefabs::instantiate(c.world(), "SawPath", {originX - 2, 12, 0}, eng::Quaternion::identity());
        ASSERT_NE(saw, nullptr);
        auto* chain = saw->GetComponent<RopeChainController>();
        chain->listPoint = {point(c, originX, 12), point(c, originX + 1, 12), point(c, originX + 11, 12)};
        chain->duration = 0.8f;
        const float t0 = eng::Time::time();
        const auto got = arrivals(c, chain->indexPoint, 6.0f);
        ASSERT_GE(got.size(), 6u);
        const int expectedIndex[] = {0, 1, 2, 1, 0, 1};
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(got[i].index, expectedIndex[i]) << "turn " << i;
            // Arrival is noticed at the first physics step at or after the leg's end.
            EXPECT_NEAR(got[i].time - t0, 0.8f * static_cast<float>(i + 1), 0.05f) << "turn " << i;
        }
    }
}

// A chain given a single point (the data asks for two) goes there and rests instead of
// reading past the list.
TEST(RopeChain, OnePointIsASafeStop) {
    Course c;
    ASSERT_TRUE(c.loaded);
    eng::Object* saw = eng::Prefabs::instantiate(c.world(), "SawPath", {3, 12, 0}, eng::Quaternion::identity());
    auto* chain = saw->GetComponent<RopeChainController>();
    chain->listPoint = {point(c, 5, 12)};
    c.seconds(4);
    EXPECT_NEAR(saw->transform().position().x, 5, 1e-4f);
}

TEST(SpringJoint, RopeFollowsTheObjectAndIsNormalOnlyDraws) {
    for (bool isNormal : {false, true}) {
        SCOPED_TRACE(isNormal ? "isNormal" : "moving");
        Course c;
        ASSERT_TRUE(c.loaded);
        eng::Object* anchor = eng::Prefabs::instantiate(c.world(), "RopeAnchor", {8, 13, 0}, eng::Quaternion::identity());
        eng::Object* saw = eng::Prefabs::instantiate(c.world(), "SawRope", {8, 11, 0}, eng::Quaternion::identity());
        auto* joint = saw->GetComponent<SpringJointController>();
        joint->posLine = anchor;
        joint->isNormal = isNormal;
        joint->listPoint = {point(c, 8, 11), point(c, 8, 9)};
        joint->duration = 1;
        c.seconds(1.5);  // mid-way up the second leg when moving
        const float y = saw->transform().position().y;
        EXPECT_NEAR(y, isNormal ? 11.0f : 10.0f, isNormal ? 1e-4f : 0.1f);
        eng::LineRenderer* line = joint->lineRenderer.get();
        ASSERT_NE(line, nullptr);
        EXPECT_NEAR(line->GetPosition(0).y, 13, 1e-4f);
        // The line is set before the step moves the object: at most one step behind.
        EXPECT_NEAR(line->GetPosition(1).y, y + 0.2f, 0.05f);
    }
}

TEST(LineRendererControl, BridgeRailRunsBetweenThePostTops) {
    Course c;
    ASSERT_TRUE(c.loaded);
    auto* rail = c.world().FindObjectOfType<LineRendererControl>();
    ASSERT_NE(rail, nullptr);
    eng::LineRenderer* line = rail->lineRenderer.get();
    ASSERT_NE(line, nullptr);
    const eng::Vector3 left = c.find("RopeBridge/PostLeft/Top")->transform().position();
    EXPECT_NEAR((line->GetPosition(0) - left).magnitude(), 0, 1e-4f);
    const eng::Vector3 right = rail->transform().position() + eng::Vector3{0, 0.2f, 0};
    EXPECT_NEAR((line->GetPosition(1) - right).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(line->GetPosition(0).y, line->GetPosition(1).y, 1e-4f) << "a level rail";
}
