/*
 * Checks how a walker moves along a small path, by running real engine frames and looking at where
 * it stands. The fixture rebuilds the world for each test, and the tests then ask for a walk, step
 * time forward and compare the walker's position with the waypoints. An action passed with the
 * request counts completions in a local variable, so a test can tell one finish from none or two.
 * Walks need frames to advance, while the curve checks query the mover directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/path/WaypointMover.h"
#include "platform/path/WaypointPath.h"

using eng::Vector3;

namespace {

// A path of five waypoints along a zig-zag, and a walker on it at 2 units per second.
class Walker : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::instance().reset();
        eng::Engine::instance().setPhysicsStep(nullptr);
        eng::Time::setTimeScale(1);
        eng::World& w = eng::Engine::instance().world();
        eng::Object* p = w.CreateObject("Path");
        path = p->AddComponent<eng::WaypointPath>();
        // Waypoint 2 is the only one off y 0, so any bend in the neighbouring legs comes from it.
        const Vector3 at[] = {{0, 0, 0}, {2, 0, 0}, {4, 1, 0}, {6, 0, 0}, {8, 0, 0}};
        for (int i = 0; i < 5; ++i) {
            eng::Object* o = w.CreateObject("P" + std::to_string(i));
            o->setParent(p);
            o->transform().setPosition(at[i]);
        }
        walker = w.CreateObject("Walker");
        // Depth 3 differs from the path's 0, which lets a test see whether a walk overwrites the
        // walker's z.
        walker->transform().setPosition({0, 0, 3});
        mover = walker->AddComponent<eng::WaypointMover>();
        mover->path.reset(path);
        mover->speed = 2;
        frames(1);
    }
    void TearDown() override { eng::Engine::instance().reset(); }
    void frames(int n) {
        // Fixed steps make distances predictable: at speed 2 one frame covers 1/30 of a unit.
        for (int i = 0; i < n; ++i) eng::Engine::instance().runFrame(1.0 / 60.0);
    }
    // Runs frames until the walk ends; the frame count, or -1 after `limit`.
    int framesToArrive(int limit = 1200) {
        // A frame runs before the first check, so the result is at least 1 on arrival and callers
        // testing for more than 0 fail only on the -1 timeout.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (!mover->walking()) return i;
        }
        return -1;
    }
    Vector3 at() const { return walker->transform().position(); }

    eng::WaypointPath* path = nullptr;
    eng::Object* walker = nullptr;
    eng::WaypointMover* mover = nullptr;
};

// The action has run by the time Walk returns, with no frame needed; the later frames show that it
// does not run again.
TEST_F(Walker, SameWaypointFinishesInsideTheRequest) {
    int done = 0;
    EXPECT_TRUE(mover->Walk(3, 3, [&] { ++done; }));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(mover->walking());
    EXPECT_FLOAT_EQ(at().x, 6);
    EXPECT_FLOAT_EQ(at().z, 3) << "the walker keeps its own depth";
    frames(5);
    EXPECT_EQ(done, 1);
}

TEST_F(Walker, WalksWaypointByWaypointEitherWayAndFinishesOnceOnTheTarget) {
    struct Case {
        int from, to;
        std::vector<int> passes;  // waypoints headed for, in order
    };
    const Case cases[] = {{0, 4, {1, 2, 3, 4}}, {4, 1, {3, 2, 1}}, {1, 2, {2}}};
    for (float smoothing : {0.0f, 1.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " smoothing " << smoothing);
            // Set before the lengths are summed, since smoothing shapes the curve being measured.
            mover->smoothing = smoothing;
            int done = 0;
            ASSERT_TRUE(mover->Walk(c.from, c.to, [&] { ++done; }));
            EXPECT_EQ(done, 0);
            EXPECT_FLOAT_EQ(at().x, path->position(c.from).x) << "put on the start first";
            float length = 0;
            for (int i = c.from; i != c.to; i += c.to > c.from ? 1 : -1)
                length += mover->lengthBetween(i, i + (c.to > c.from ? 1 : -1));
            std::vector<int> seen;
            int n = 0;
            while (mover->walking() && n < 2000) {
                // Sampled before each frame so the first target is caught, and repeats are dropped
                // so each waypoint headed for appears once.
                if (seen.empty() || seen.back() != mover->nextWaypoint()) seen.push_back(mover->nextWaypoint());
                frames(1);
                ++n;
            }
            EXPECT_EQ(seen, c.passes);
            EXPECT_EQ(done, 1);
            // One frame of slack covers arrival partway through a frame. The straight leg 1 -> 2
            // is sqrt(5), about 2.236 units or 1.118 s; 68 frames make 1.133 s, which still fits.
            EXPECT_NEAR(n / 60.0, length / 2, 1.0 / 60 + 1e-4) << "walked at its speed";
            EXPECT_FLOAT_EQ(at().x, path->position(c.to).x);
            EXPECT_FLOAT_EQ(at().y, path->position(c.to).y);
            frames(3);
            EXPECT_EQ(done, 1);
        }
    }
}

TEST_F(Walker, ARequestDuringAWalkIsIgnored) {
    int first = 0, second = 0;
    ASSERT_TRUE(mover->Walk(0, 3, [&] { ++first; }));
    // Ten frames cover about a third of a unit of a leg at least 2 long, so the walk is still
    // under way.
    frames(10);
    const Vector3 mid = at();
    EXPECT_FALSE(mover->Walk(4, 4, [&] { ++second; }));
    EXPECT_FALSE(mover->Walk(1, 2, [&] { ++second; }));
    EXPECT_EQ(second, 0);
    EXPECT_FLOAT_EQ(at().x, mid.x) << "an ignored request does not move the walker";
    EXPECT_GT(framesToArrive(), 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FLOAT_EQ(at().x, 6);
}

TEST_F(Walker, TheActionMayStartTheNextWalk) {
    int legs = 0;
    ASSERT_TRUE(mover->Walk(0, 1, [&] {
        ++legs;
        EXPECT_FALSE(mover->walking());
        EXPECT_TRUE(mover->Walk(1, 0, [&] { ++legs; }));
    }));
    // framesToArrive would not stop here, because the action has already begun another walk when
    // the frame ends and walking() is true again.
    for (int i = 0; i < 600 && legs == 0; ++i) frames(1);
    EXPECT_EQ(legs, 1);
    EXPECT_TRUE(mover->walking()) << "the second walk started in the frame the first ended";
    EXPECT_FLOAT_EQ(at().x, 2);
    EXPECT_GT(framesToArrive(), 0);
    EXPECT_EQ(legs, 2);
    EXPECT_FLOAT_EQ(at().x, 0);
}

TEST_F(Walker, PausedTimeHoldsTheWalker) {
    ASSERT_TRUE(mover->Walk(0, 2, nullptr));
    frames(5);
    const Vector3 held = at();
    eng::Time::setTimeScale(0);
    frames(30);
    EXPECT_FLOAT_EQ(at().x, held.x);
    EXPECT_TRUE(mover->walking());
    eng::Time::setTimeScale(1);
    EXPECT_GT(framesToArrive(), 0);
}

TEST_F(Walker, SmoothingBendsBetweenWaypointsButPassesThroughThem) {
    for (float k : {0.0f, 0.5f, 1.0f}) {
        mover->smoothing = k;
        for (auto [a, b] : {std::pair{1, 2}, std::pair{2, 1}}) {
            EXPECT_FLOAT_EQ(mover->pointBetween(a, b, 0).x, path->position(a).x);
            EXPECT_FLOAT_EQ(mover->pointBetween(a, b, 1).y, path->position(b).y);
        }
        // Walked either way, a piece is the same curve.
        EXPECT_NEAR(mover->pointBetween(1, 2, 0.3f).y, mover->pointBetween(2, 1, 0.7f).y, 1e-5);
    }
    mover->smoothing = 0;
    // Waypoints 0 and 1 both lie at y 0, so height midway can only come from smoothing.
    EXPECT_NEAR(mover->pointBetween(0, 1, 0.5f).y, 0, 1e-6) << "straight";
    mover->smoothing = 1;
    // Between 0 and 1 the curve leans towards the rise at waypoint 2.
    EXPECT_LT(mover->pointBetween(0, 1, 0.5f).y, -1e-3);
}

TEST_F(Walker, ACurveDoesNotBendTowardsTheNextStretch) {
    mover->smoothing = 1;
    // Measured before the path is split, while waypoint 2 still influences this leg.
    const float joined = mover->pointBetween(0, 1, 0.5f).y;
    path->runLength = 2;  // stretches {0, 1}, {2, 3}, {4}
    EXPECT_NEAR(mover->pointBetween(0, 1, 0.5f).y, 0, 1e-6);
    EXPECT_LT(joined, -1e-3);
    EXPECT_TRUE(path->sameRun(2, 3));
    EXPECT_FALSE(path->sameRun(1, 2));
}

TEST_F(Walker, AWalkOffThePathIsRefused) {
    int done = 0;
    EXPECT_FALSE(mover->Walk(0, 5, [&] { ++done; }));
    EXPECT_FALSE(mover->Walk(-1, 2, [&] { ++done; }));
    // Cleared last, so the two refusals above come from the indexes, valid from 0 to 4, and not
    // from a lack of path.
    mover->path.reset();
    EXPECT_FALSE(mover->Walk(0, 1, [&] { ++done; }));
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(mover->walking());
}

TEST_F(Walker, TransformsOfThePathNameTheirWaypoints) {
    eng::Transform* p1 = path->point(1);
    eng::Transform* p3 = path->point(3);
    EXPECT_EQ(path->indexOf(p3), 3);
    EXPECT_EQ(path->indexOf(&walker->transform()), -1);
    int done = 0;
    ASSERT_TRUE(mover->Walk(p1, p3, [&] { ++done; }));
    EXPECT_GT(framesToArrive(), 0);
    EXPECT_EQ(done, 1);
    // Asked after arrival, so the refusal is due to the foreign transform and not to a walk in
    // progress.
    EXPECT_FALSE(mover->Walk(&walker->transform(), p3, nullptr));
}

}  // namespace
