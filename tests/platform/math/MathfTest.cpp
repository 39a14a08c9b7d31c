/*
 * Pins down the scalar helpers of Mathf, from rounding and wrapping to blending and damped motion.
 * Several tests walk a local table of inputs and expected results, with SCOPED_TRACE naming the
 * row that fails. Two of the damping tests run a small frame loop instead, feeding the returned
 * position and the velocity kept in v into the next call. EXPECT_EQ marks results that must be
 * exact, while EXPECT_FLOAT_EQ allows a few units in the last place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Mathf.h"

namespace eng {
namespace {

struct RoundCase {
    float in;
    int round, floor, ceil;
};

TEST(MathfRounding, HalvesGoToEvenAndFloorCeilFollowSign) {
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 2.5001 is past the tie
    // and gives 3. The 1e6 row is a true tie because a float of that size still holds the half
    // exactly.
    const RoundCase cases[] = {
        {2.5f, 2, 2, 3},     {3.5f, 4, 3, 4},     {-2.5f, -2, -3, -2}, {-3.5f, -4, -4, -3},
        {0.5f, 0, 0, 1},     {1.5f, 2, 1, 2},     {-0.5f, 0, -1, 0},   {2.4999f, 2, 2, 3},
        {2.5001f, 3, 2, 3},  {-1.2f, -1, -2, -1}, {-1.7f, -2, -2, -1}, {0.0f, 0, 0, 0},
        {-0.0f, 0, 0, 0},    {7.0f, 7, 7, 7},     {-7.0f, -7, -7, -7}, {1e6f + 0.5f, 1000000, 1000000, 1000001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "in=" << c.in);
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round);
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil);
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.round));
    }
}

TEST(MathfSign, ZeroCountsAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // A test of the sign bit alone would answer -1 here, since negative zero has it set.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

struct WrapCase {
    float t, length, repeat, pingPong;
};

TEST(MathfWrap, RepeatAndPingPongHandleNegativesAndBoundaries) {
    // Repeat has a period of length, PingPong one of twice the length. For t = -0.5 and length 2,
    // Repeat gives -0.5 + 2 = 1.5, while PingPong lands at 3.5 within its period of 4 and folds
    // back to 0.5.
    const WrapCase cases[] = {
        {0.0f, 2.0f, 0.0f, 0.0f},   {1.0f, 2.0f, 1.0f, 1.0f},  {2.0f, 2.0f, 0.0f, 2.0f},
        {3.0f, 2.0f, 1.0f, 1.0f},   {4.0f, 2.0f, 0.0f, 0.0f},  {5.5f, 2.0f, 1.5f, 1.5f},
        {-1.0f, 2.0f, 1.0f, 1.0f},  {-0.5f, 2.0f, 1.5f, 0.5f}, {-3.0f, 2.0f, 1.0f, 1.0f},
        {-4.0f, 2.0f, 0.0f, 0.0f},  {-2.0f, 2.0f, 0.0f, 2.0f}, {7.5f, 2.5f, 0.0f, 2.5f},
        {-370.0f, 360.0f, 350.0f, 350.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t << " length=" << c.length);
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat);
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong);
    }
}

TEST(MathfWrap, RepeatNeverReturnsLengthForValuesJustBelowZero) {
    // Adding 360 to a tiny negative number rounds to exactly 360 in float, which lies outside the
    // half-open range [0, 360).
    for (float t : {-1e-6f, -1e-10f, -1e-30f, 360.0f * 3.0f}) {
        float r = Mathf::Repeat(t, 360.0f);
        EXPECT_GE(r, 0.0f) << t;
        EXPECT_LT(r, 360.0f) << t;
    }
}

struct AngleCase {
    float a, b, delta;
};

TEST(MathfAngles, DeltaAngleTakesShortestWay) {
    // The result is b - a brought into (-180, 180]: 10 - 350 = -340 becomes 20, and a tie of half
    // a turn comes out as +180.
    const AngleCase cases[] = {
        {0, 90, 90},   {90, 0, -90},  {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
        {0, -180, 180}, {0, 540, 180}, {720, 0, 0},  {-10, 10, 20},  {180, -170, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " -> " << c.b);
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.delta);
    }
    // LerpAngle does not wrap its result: 350 + 20 * 0.5 = 360. With t = 2 the factor is clamped
    // to 1, giving 370 rather than 390.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // Once the limit covers the remaining 20 degrees the target comes back as given, 10 and not
    // 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(MathfBlend, LerpClampsAndUnclampedExtrapolates) {
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 0.25f), 2.5f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, -1.0f), -10.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 25.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 5.0f), 0.0f);
    // Equal ends would divide by zero, so the answer is fixed at 0.
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 10.0f, 10.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-2.0f, -1.0f, 1.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp01(0.3f), 0.3f);
}

TEST(MathfBlend, MoveTowardsStopsExactlyAtTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(10.0f, 0.0f, 3.0f), 7.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 0.5f, 1.0f), 0.5f);
    EXPECT_EQ(Mathf::MoveTowards(0.1f, 0.3f, 0.2f), 0.3f);
    float x = 0.0f;
    // Thirty-three steps reach about 0.99, the next is cut short at the target, and the remaining
    // calls must hold it there.
    for (int i = 0; i < 100; ++i) x = Mathf::MoveTowards(x, 1.0f, 0.03f);
    EXPECT_EQ(x, 1.0f);
}

TEST(MathfApproximately, ToleranceScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // A gap of 0.5 is 5e-7 of the value and passes; the gap of 2 below is 2e-6 of it and fails.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, -0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
}

TEST(MathfConstants, DegreesAndRadiansRoundTrip) {
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_FLOAT_EQ(Mathf::PI, static_cast<float>(std::acos(-1.0)));
}

struct DampCase {
    float from, to, smoothTime, deltaTime;
};

// A step change of target must be followed monotonically: no frame lands past the target.
TEST(MathfSmoothDamp, StepInputConvergesWithoutOvershoot) {
    const DampCase cases[] = {
        {0.0f, 10.0f, 0.3f, 1.0f / 60.0f}, {10.0f, -5.0f, 0.3f, 1.0f / 60.0f},
        {0.0f, 1.0f, 0.05f, 1.0f / 30.0f}, {0.0f, 100.0f, 1.0f, 0.02f},
        {3.0f, 4.0f, 0.2f, 1.0f / 3.0f},   {0.0f, 10.0f, 0.0f, 1.0f / 60.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " smooth=" << c.smoothTime
                                        << " dt=" << c.deltaTime);
        // Multiplying by dir lets one pair of inequalities serve both rising and falling targets.
        const float dir = c.to > c.from ? 1.0f : -1.0f;
        float x = c.from;
        float v = 0.0f;
        // Ten smooth times plus 0.1 s, so that a zero smooth time still gets some frames. For 3 ->
        // 4 this is 2.1 / (1/3) = 6.3, rounded up to 7.
        const int steps = static_cast<int>(std::ceil((c.smoothTime * 10.0f + 0.1f) / c.deltaTime));
        for (int i = 0; i < steps; ++i) {
            const float next = Mathf::SmoothDamp(x, c.to, v, c.smoothTime, c.deltaTime);
            ASSERT_GE((next - x) * dir, 0.0f) << "moved backwards at step " << i;
            ASSERT_LE((next - c.to) * dir, 0.0f) << "overshot at step " << i;
            x = next;
        }
        EXPECT_NEAR(x, c.to, std::fabs(c.to - c.from) * 1e-3f);
        EXPECT_LT(std::fabs(v), std::fabs(c.to - c.from) * 0.01f);
    }
}

TEST(MathfSmoothDamp, SpeedCapLimitsEveryStep) {
    const float maxSpeed = 2.0f;
    const float dt = 1.0f / 60.0f;
    float x = 0.0f;
    float v = 0.0f;
    for (int i = 0; i < 600; ++i) {
        const float next = Mathf::SmoothDamp(x, 50.0f, v, 0.5f, maxSpeed, dt);
        ASSERT_LE(next - x, maxSpeed * dt * 1.001f) << "step " << i;
        ASSERT_LE(v, maxSpeed * 1.001f) << "step " << i;
        x = next;
    }
    // Ten seconds at (nearly) the cap: well on the way but far from 50.
    EXPECT_GT(x, 15.0f);
    EXPECT_LT(x, 20.0f + 1e-3f);
}

TEST(MathfSmoothDamp, ZeroDeltaTimeChangesNothing) {
    float v = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, v, 0.3f, 0.0f), 1.0f);
    EXPECT_EQ(v, 3.0f);
}

TEST(MathfSmoothDamp, CarriedVelocityNeverCarriesPastTarget) {
    // Moving fast towards a target that is close: the output is pinned at the target.
    float v = 100.0f;
    // At 100 units per second one frame would cover about 1.67, far beyond the gap of 0.1. v must
    // drop to 0 too, or the next frame would start with the old push.
    const float out = Mathf::SmoothDamp(0.0f, 0.1f, v, 0.3f, 1.0f / 60.0f);
    EXPECT_EQ(out, 0.1f);
    EXPECT_EQ(v, 0.0f);
}

}  // namespace
}  // namespace eng
