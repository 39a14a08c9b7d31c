/*
 * Checks how quaternions are built from angles, combined, applied to vectors and turned back into
 * angles. The three helpers at the top carry most comparisons: one compares vectors by component,
 * one compares rotations by the angle between them, and one compares Euler angles around the
 * circle. Rotations are compared by angle because q and -q turn a vector the same way although
 * their components differ. The half-turn test is the exception and looks at the raw y component,
 * where that sign matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/math/Quaternion.h"

namespace eng {
namespace {

constexpr float kVecTol = 1e-5f;

// The three EXPECT checks do not stop at a failure, so one bad vector reports each component that
// is off.
void expectNear(Vector3 actual, Vector3 expected, float tol = kVecTol) {
    EXPECT_NEAR(actual.x, expected.x, tol) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tol) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tol) << actual << " vs " << expected;
}

// Same rotation (q and -q count as equal).
void expectSameRotation(Quaternion a, Quaternion b, float tolDeg = 1e-3f) {
    EXPECT_LT(Quaternion::Angle(a, b), tolDeg) << a << " vs " << b;
}

void expectAnglesNear(Vector3 actual, Vector3 expected, float tolDeg) {
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(actual.x, expected.x)), tolDeg) << actual << " vs " << expected;
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(actual.y, expected.y)), tolDeg) << actual << " vs " << expected;
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(actual.z, expected.z)), tolDeg) << actual << " vs " << expected;
}

// Turn-arounds compose a half turn about y onto the orientation; knock-back reads the y
// component exactly, so these values must hold bit for bit in float.
TEST(QuaternionHalfTurn, ComposedHalfTurnsCycleYExactly) {
    // A turn of 180 degrees stores the sine of 90 degrees in y, which is exactly 1 in float. The
    // matching cosine in w comes out only near zero, which is why some checks below need a
    // tolerance.
    const Quaternion halfTurn = Quaternion::Euler(0.0f, 180.0f, 0.0f);
    EXPECT_EQ(halfTurn.y, 1.0f);
    EXPECT_EQ(Quaternion::Euler(0.0f, 0.0f, 0.0f).y, 0.0f);

    for (bool composeOnRight : {true, false}) {
        SCOPED_TRACE(composeOnRight ? "q * halfTurn" : "halfTurn * q");
        Quaternion q = Quaternion::identity();
        std::vector<float> ys;
        // In quaternion terms a full cycle takes four half turns, not two: y runs 1, about 0, -1,
        // about 0. After two turns the direction is back to the start but w is near -1, so the
        // third turn gives y = -1. Eight turns cover the cycle twice.
        for (int turn = 1; turn <= 8; ++turn) {
            q = composeOnRight ? q * halfTurn : halfTurn * q;
            ys.push_back(q.y);
        }
        EXPECT_EQ(ys[0], 1.0f);
        EXPECT_LT(std::fabs(ys[1]), 1e-6f);
        EXPECT_NE(ys[1], -1.0f);
        EXPECT_EQ(ys[2], -1.0f);
        EXPECT_LT(std::fabs(ys[3]), 1e-6f);
        // Only the 3rd turn of each cycle of four lands on exactly -1.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(ys[i] == -1.0f, i % 4 == 2) << "turn " << i + 1;
    }
}

TEST(QuaternionHalfTurn, MirrorsHorizontalDirections) {
    const Quaternion turned = Quaternion::Euler(0.0f, 180.0f, 0.0f);
    expectNear(turned * Vector3::left, Vector3::right);
    expectNear(turned * Vector3::right, Vector3::left);
    expectNear(turned * Vector3::forward, Vector3::back);
    expectNear(turned * Vector3::up, Vector3::up);
    // Twice turned faces the original way again.
    expectNear(turned * turned * Vector3::left, Vector3::left);
    EXPECT_EQ(Quaternion::identity() * Vector3::left, Vector3::left);
}

struct AxisCase {
    Vector3 euler;
    Vector3 in;
    Vector3 out;
};

TEST(QuaternionEuler, AxisDirectionsAndOrderZThenXThenY) {
    // Rows with one angle fix the sign of each turn, and rows with several fix the order. For {90,
    // 0, 90}, z takes right to up and x then takes up to forward; with x first, right would lie on
    // the axis, stay put and end as up.
    const AxisCase cases[] = {
        {{0, 0, 90}, Vector3::right, Vector3::up},
        {{0, 0, -90}, Vector3::right, Vector3::down},
        {{0, 90, 0}, Vector3::forward, Vector3::right},
        {{0, 90, 0}, Vector3::right, Vector3::back},
        {{90, 0, 0}, Vector3::up, Vector3::forward},
        {{90, 0, 0}, Vector3::forward, Vector3::down},
        // z first (right -> up), then x (up -> forward), then y (forward -> right).
        {{90, 90, 90}, Vector3::right, Vector3::right},
        // z first leaves forward alone, x turns it down, y leaves down alone.
        {{90, 90, 90}, Vector3::forward, Vector3::down},
        {{0, 90, 90}, Vector3::right, Vector3::up},
        {{90, 0, 90}, Vector3::right, Vector3::forward},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler" << c.euler << " * " << c.in);
        expectNear(Quaternion::Euler(c.euler) * c.in, c.out);
    }
}

TEST(QuaternionEuler, MatchesProductOfSingleAxisTurns) {
    const Vector3 angles[] = {{30, 45, 60}, {-20, 170, 5}, {89, -91, 181}, {0, 0, 0}, {270, 90, 180}};
    for (const Vector3& e : angles) {
        SCOPED_TRACE(testing::Message() << e);
        // The rightmost factor acts first, so this product reads z, then x, then y. Reordering the
        // factors would describe a different rotation.
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up) *
                                    Quaternion::AngleAxis(e.x, Vector3::right) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward);
        expectSameRotation(Quaternion::Euler(e), composed);
        // The dot product of a quaternion with itself is its squared length, so this checks that
        // Euler returns unit quaternions.
        EXPECT_NEAR(Quaternion::Dot(Quaternion::Euler(e), Quaternion::Euler(e)), 1.0f, 1e-6f);
    }
}

struct RoundTripCase {
    Vector3 in;
    Vector3 expected;  // the canonical angles eulerAngles() reports
};

TEST(QuaternionEuler, RoundTripsToCanonicalAngles) {
    // Several angle triples describe one rotation, so the table holds the form eulerAngles()
    // settles on. An x beyond vertical is folded back: {120, 0, 0} becomes {60, 180, 180}. At x =
    // 90 only y - z is determined, so 30 and 20 become 10 and 0; at x = 270 it is y + z, giving 50
    // and 0.
    const RoundTripCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{90, 0, 0}, {90, 0, 0}},
        {{180, 0, 0}, {0, 180, 180}},
        {{270, 0, 0}, {270, 0, 0}},
        {{0, 90, 0}, {0, 90, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, 270, 0}, {0, 270, 0}},
        {{0, 0, 90}, {0, 0, 90}},
        {{0, 0, 180}, {0, 0, 180}},
        {{0, 0, 270}, {0, 0, 270}},
        {{-90, 0, 0}, {270, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -90}, {0, 0, 270}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 200, 10}, {330, 200, 10}},
        {{10, 350, 300}, {10, 350, 300}},
        {{120, 0, 0}, {60, 180, 180}},
        {{0, 720, 0}, {0, 0, 0}},
        {{45, 90, 180}, {45, 90, 180}},
        {{89.9f, 30, 20}, {89.9f, 30, 20}},
        // Straight up or down: yaw and roll merge into y.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{270, 30, 20}, {270, 50, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler" << c.in);
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 back = q.eulerAngles();
        expectAnglesNear(back, c.expected, 0.01f);
        // Rebuilding from the reported angles ties the two conversions together, beyond agreement
        // with the table.
        expectSameRotation(Quaternion::Euler(back), q, 0.01f);
    }
}

TEST(QuaternionEuler, AnglesStayInRangeAndRebuildTheRotation) {
    // Steps of 37, 41 and 43 degrees give 10 * 9 * 9 = 810 combinations. Apart from the start at
    // -180 they miss the multiples of 90, so most samples are general orientations.
    for (float ex = -180.0f; ex <= 180.0f; ex += 37.0f) {
        for (float ey = -180.0f; ey <= 180.0f; ey += 41.0f) {
            for (float ez = -180.0f; ez <= 180.0f; ez += 43.0f) {
                SCOPED_TRACE(testing::Message() << ex << ", " << ey << ", " << ez);
                const Quaternion q = Quaternion::Euler(ex, ey, ez);
                const Vector3 e = q.eulerAngles();
                for (float a : {e.x, e.y, e.z}) {
                    // ASSERT ends the test at the first bad sample instead of reporting the same
                    // fault for hundreds of them.
                    ASSERT_GE(a, 0.0f);
                    ASSERT_LT(a, 360.0f);
                }
                // Limiting x to within 90 degrees of level is what singles out one triple among
                // the equivalent ones.
                ASSERT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e;
                expectSameRotation(Quaternion::Euler(e), q, 0.01f);
            }
        }
    }
}

struct ComposeCase {
    Vector3 a, b, v;
};

TEST(QuaternionCompose, ProductAppliesRightOperandFirst) {
    const ComposeCase cases[] = {
        {{0, 90, 0}, {0, 0, 90}, Vector3::right},
        {{0, 0, 90}, {0, 90, 0}, Vector3::right},
        {{30, 45, 60}, {-10, 80, 200}, {1, 2, 3}},
        {{0, 180, 0}, {0, 180, 0}, Vector3::left},
        {{90, 0, 0}, {0, 0, -90}, {0.5f, -1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " * " << c.b << " on " << c.v);
        const Quaternion qa = Quaternion::Euler(c.a);
        const Quaternion qb = Quaternion::Euler(c.b);
        // The tolerance is wider than the default because rounding error grows with the length of
        // the vector, and {1, 2, 3} is longer than a unit vector.
        expectNear((qa * qb) * c.v, qa * (qb * c.v), 1e-4f);
        Quaternion acc = qa;
        // The new factor goes on the right, so acc then applies qb first and qa second.
        acc *= qb;
        EXPECT_EQ(acc, qa * qb);
    }
    // Order matters: z then y differs from y then z.
    const Quaternion y90 = Quaternion::Euler(0, 90, 0);
    const Quaternion z90 = Quaternion::Euler(0, 0, 90);
    // In the first product z turns right to up, which y leaves alone. In the second y turns right
    // to back, which z leaves alone.
    expectNear((y90 * z90) * Vector3::right, Vector3::up);
    expectNear((z90 * y90) * Vector3::right, Vector3::back);
}

TEST(QuaternionCompose, InverseUndoes) {
    for (const Vector3& e : {Vector3{30, 45, 60}, Vector3{0, 180, 0}, Vector3{-80, 10, 300}}) {
        SCOPED_TRACE(testing::Message() << e);
        const Quaternion q = Quaternion::Euler(e);
        expectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity());
        expectSameRotation(Quaternion::Inverse(q) * q, Quaternion::identity());
        const Vector3 v{1, -2, 0.5f};
        expectNear(Quaternion::Inverse(q) * (q * v), v);
    }
    // A non-unit quaternion still inverts as a product.
    const Quaternion scaled{0.0f, 0.0f, 0.0f, 2.0f};
    // Negating x, y and z alone would leave w at 2 and give a product of 4. The inverse also has
    // to divide by the squared length, 4, so that w becomes 0.5 and the product 1.
    EXPECT_EQ(scaled * Quaternion::Inverse(scaled), Quaternion::identity());
}

// The Mathf tests have a struct of the same name. Both sit in unnamed namespaces, so they stay
// separate as long as the two files are compiled separately.
struct AngleCase {
    Quaternion a, b;
    float degrees;
};

TEST(QuaternionAngle, MeasuresShortestTurn) {
    const Quaternion y90 = Quaternion::Euler(0, 90, 0);
    const Quaternion negY90{-y90.x, -y90.y, -y90.z, -y90.w};
    // The turn of 0.01 degrees guards small angles: the cosine of its half angle rounds to 1 in
    // float, so an arccosine of the float dot product would report 0 and miss the tolerance of
    // 0.001. A turn of 270 degrees counts as 90 the other way.
    const AngleCase cases[] = {
        {Quaternion::identity(), y90, 90.0f},
        {Quaternion::identity(), Quaternion::Euler(0, 180, 0), 180.0f},
        {Quaternion::identity(), Quaternion::Euler(0, 270, 0), 90.0f},
        {y90, negY90, 0.0f},
        {Quaternion::identity(), negY90, 90.0f},
        {Quaternion::identity(), Quaternion::Euler(0, 0, 0.01f), 0.01f},
        {Quaternion::Euler(10, 0, 0), Quaternion::Euler(40, 0, 0), 30.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " to " << c.b);
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.degrees, 1e-3f);
        EXPECT_NEAR(Quaternion::Angle(c.b, c.a), c.degrees, 1e-3f);
    }
}

TEST(QuaternionAngleAxis, AxisLengthIgnoredAndZeroAxisIsIdentity) {
    expectSameRotation(Quaternion::AngleAxis(90.0f, Vector3::up), Quaternion::Euler(0, 90, 0));
    expectSameRotation(Quaternion::AngleAxis(90.0f, Vector3{0, 5, 0}), Quaternion::Euler(0, 90, 0));
    expectSameRotation(Quaternion::AngleAxis(-45.0f, Vector3::forward), Quaternion::Euler(0, 0, -45));
    // A zero axis has no direction and cannot be normalised, so the angle is ignored.
    EXPECT_EQ(Quaternion::AngleAxis(90.0f, Vector3::zero), Quaternion::identity());
    const Vector3 axis = Vector3{1, 1, 0}.normalized();
    // Half a turn about the diagonal between x and y swaps those two axes.
    expectNear(Quaternion::AngleAxis(180.0f, axis) * Vector3::right, Vector3::up);
    // Points on the axis do not move.
    expectNear(Quaternion::AngleAxis(73.0f, axis) * axis, axis);
}

TEST(QuaternionNormalized, UnitLengthAndZeroBecomesIdentity) {
    const Quaternion n = Quaternion{1, 1, 1, 1}.normalized();
    EXPECT_FLOAT_EQ(n.x, 0.5f);
    EXPECT_FLOAT_EQ(n.w, 0.5f);
    // Dividing by a zero length would fill the result with NaN; identity keeps it a usable
    // rotation.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
    Quaternion q{0, 3, 0, 4};
    q.Normalize();
    EXPECT_FLOAT_EQ(q.y, 0.6f);
    EXPECT_FLOAT_EQ(q.w, 0.8f);
}

TEST(QuaternionSlerp, EndsMidpointClampAndShortWay) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // Negating all four components keeps the rotation but makes the dot product with a negative,
    // which is the case where a plain blend would take the long arc.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    expectSameRotation(Quaternion::Slerp(a, b, 0.0f), a);
    expectSameRotation(Quaternion::Slerp(a, b, 1.0f), b);
    expectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    expectSameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0));
    expectSameRotation(Quaternion::Slerp(a, b, 3.0f), b);
    expectSameRotation(Quaternion::Slerp(a, b, -1.0f), a);
    expectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    // -b is the same rotation as b; the blend must not go the long way round.
    expectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    // Nearly equal inputs take the linear path and still give unit length.
    const Quaternion c = Quaternion::Euler(0, 0.5f, 0);
    const Quaternion mid = Quaternion::Slerp(a, c, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
    expectSameRotation(mid, Quaternion::Euler(0, 0.25f, 0));
}

TEST(QuaternionRotateTowards, StepsByAtMostTheLimit) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    const Quaternion step = Quaternion::RotateTowards(from, to, 30.0f);
    // The two angles add up to the full 90 degrees, which shows that the step lies on the shortest
    // arc and not merely 30 degrees away in some direction.
    EXPECT_NEAR(Quaternion::Angle(from, step), 30.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(step, to), 60.0f, 1e-3f);
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 120.0f), to);
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5.0f), to);
    Quaternion q = from;
    // Eighteen steps of 5 degrees cover the 90; the calls left over must stay on the target
    // without drifting or swinging past it.
    for (int i = 0; i < 20; ++i) q = Quaternion::RotateTowards(q, to, 5.0f);
    EXPECT_EQ(q, to);
}

}  // namespace
}  // namespace eng
