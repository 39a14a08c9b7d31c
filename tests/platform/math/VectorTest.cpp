/*
 * Runs one set of checks on both vector types, then tests what belongs to a single type: signed
 * angles in 2D, and cross products, depth and conversions in 3D. The shared tests build their
 * values through make, which keeps z at 0 for Vector3, so the same expected numbers hold for both.
 * Many inputs are small whole numbers or halves that float stores exactly, which is what allows
 * EXPECT_EQ on the results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace eng {
namespace {

// Behaviour both vector types share, written once against a "make from x, y" helper.
template <typename V>
V make(float x, float y);
// The general template has no body, so a type added to VectorTypes also needs its own
// specialisation here or the tests will not link.
template <>
Vector2 make<Vector2>(float x, float y) { return {x, y}; }
template <>
Vector3 make<Vector3>(float x, float y) { return {x, y, 0.0f}; }

template <typename V>
class VectorCommon : public testing::Test {};
using VectorTypes = testing::Types<Vector2, Vector3>;
// This has to come before the TYPED_TEST blocks, which are then instantiated once for each listed
// type.
TYPED_TEST_SUITE(VectorCommon, VectorTypes);

TYPED_TEST(VectorCommon, ArithmeticAndExactEquality) {
    using V = TypeParam;
    const V a = make<V>(1.0f, 2.0f);
    const V b = make<V>(3.0f, -4.0f);
    EXPECT_EQ(a + b, make<V>(4.0f, -2.0f));
    EXPECT_EQ(a - b, make<V>(-2.0f, 6.0f));
    EXPECT_EQ(-a, make<V>(-1.0f, -2.0f));
    EXPECT_EQ(a * 2.0f, make<V>(2.0f, 4.0f));
    EXPECT_EQ(2.0f * a, make<V>(2.0f, 4.0f));
    EXPECT_EQ(b / 2.0f, make<V>(1.5f, -2.0f));
    EXPECT_EQ(V::Scale(a, b), make<V>(3.0f, -8.0f));
    EXPECT_EQ(V::Dot(a, b), -5.0f);
    // Chains the in-place operators: (1, 2) goes to (4, -2), (3, -4), (6, -8) and finally (1.5,
    // -2).
    V c = a;
    c += b;
    c -= a;
    c *= 2.0f;
    c /= 4.0f;
    EXPECT_EQ(c, make<V>(1.5f, -2.0f));
    // Equality is exact: one ulp apart is different.
    EXPECT_NE(a, make<V>(std::nextafter(1.0f, 2.0f), 2.0f));
}

TYPED_TEST(VectorCommon, LengthAndNormalisation) {
    using V = TypeParam;
    const V v = make<V>(3.0f, 4.0f);
    EXPECT_EQ(v.magnitude(), 5.0f);
    EXPECT_EQ(v.sqrMagnitude(), 25.0f);
    EXPECT_FLOAT_EQ(v.normalized().magnitude(), 1.0f);
    EXPECT_FLOAT_EQ(v.normalized().x, 0.6f);
    EXPECT_EQ(V().normalized(), V());
    // A length of 1e-7 already counts as zero. Dividing by it would give a unit vector whose
    // direction is mostly noise.
    EXPECT_EQ(make<V>(1e-7f, 0.0f).normalized(), V());
    V w = make<V>(0.0f, -7.0f);
    w.Normalize();
    EXPECT_EQ(w, make<V>(0.0f, -1.0f));
    EXPECT_EQ(V::Distance(make<V>(1.0f, 1.0f), make<V>(4.0f, 5.0f)), 5.0f);
}

TYPED_TEST(VectorCommon, LerpClampsTButUnclampedExtrapolates) {
    using V = TypeParam;
    const V a = make<V>(0.0f, 10.0f);
    const V b = make<V>(10.0f, 20.0f);
    EXPECT_EQ(V::Lerp(a, b, 0.5f), make<V>(5.0f, 15.0f));
    EXPECT_EQ(V::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(V::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(V::LerpUnclamped(a, b, 2.0f), make<V>(20.0f, 30.0f));
    EXPECT_EQ(V::LerpUnclamped(a, b, -1.0f), make<V>(-10.0f, 0.0f));
}

TYPED_TEST(VectorCommon, MoveTowardsAndClampMagnitudeKeepDirection) {
    using V = TypeParam;
    const V from = make<V>(0.0f, 0.0f);
    const V to = make<V>(6.0f, 8.0f);
    // The target is 10 away, so a step of 5 covers half of (6, 8).
    const V step = V::MoveTowards(from, to, 5.0f);
    EXPECT_FLOAT_EQ(step.x, 3.0f);
    EXPECT_FLOAT_EQ(step.y, 4.0f);
    EXPECT_EQ(V::MoveTowards(from, to, 10.0f), to);
    EXPECT_EQ(V::MoveTowards(from, to, 50.0f), to);
    EXPECT_EQ(V::MoveTowards(to, to, 1.0f), to);
    V p = from;
    // At 0.3 per step the distance of 10 takes 34 steps, the last one shortened; the other six
    // must not move p off the target.
    for (int i = 0; i < 40; ++i) p = V::MoveTowards(p, to, 0.3f);
    EXPECT_EQ(p, to);

    const V clamped = V::ClampMagnitude(to, 5.0f);
    EXPECT_FLOAT_EQ(clamped.x, 3.0f);
    EXPECT_FLOAT_EQ(clamped.y, 4.0f);
    // The limit is only an upper bound, so a shorter vector is not stretched to it.
    EXPECT_EQ(V::ClampMagnitude(to, 20.0f), to);
    EXPECT_EQ(V::ClampMagnitude(V(), 1.0f), V());
}

TYPED_TEST(VectorCommon, MinMaxAndAngle) {
    using V = TypeParam;
    const V a = make<V>(1.0f, -5.0f);
    const V b = make<V>(-2.0f, 3.0f);
    // Each component is picked separately, so the result can be a vector that is neither a nor b.
    EXPECT_EQ(V::Min(a, b), make<V>(-2.0f, -5.0f));
    EXPECT_EQ(V::Max(a, b), make<V>(1.0f, 3.0f));
    EXPECT_FLOAT_EQ(V::Angle(V::right, V::up), 90.0f);
    EXPECT_FLOAT_EQ(V::Angle(V::up, V::down), 180.0f);
    EXPECT_FLOAT_EQ(V::Angle(make<V>(2.0f, 2.0f), V::right), 45.0f);
    // The angle to a zero vector is undefined, since the formula would divide by its length; 0 is
    // the agreed answer.
    EXPECT_EQ(V::Angle(V(), V::up), 0.0f);
    EXPECT_EQ(V::Angle(V::left * 3.0f, V::left), 0.0f);
    // Only the part along the normal flips: the dot product with up is -1, so twice up is added to
    // (1, -1).
    EXPECT_EQ(V::Reflect(make<V>(1.0f, -1.0f), V::up), make<V>(1.0f, 1.0f));
}

TYPED_TEST(VectorCommon, DirectionConstants) {
    using V = TypeParam;
    EXPECT_EQ(V::zero, make<V>(0.0f, 0.0f));
    // Negating a zero component gives -0.0, which compares equal to 0.0, so exact equality still
    // holds.
    EXPECT_EQ(V::up, -V::down);
    EXPECT_EQ(V::right, -V::left);
    EXPECT_EQ(V::right + V::up, make<V>(1.0f, 1.0f));
    EXPECT_EQ(V::Dot(V::up, V::right), 0.0f);
}

TEST(Vector2, SignedAngleIsCounterClockwisePositive) {
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
    EXPECT_EQ(Vector2::one, Vector2(1.0f, 1.0f));
}

TEST(Vector3, CrossFollowsAxisOrder) {
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
    const Vector3 a{1.0f, 2.0f, 3.0f};
    const Vector3 b{-4.0f, 0.5f, 2.0f};
    EXPECT_EQ(Vector3::Cross(a, b), -Vector3::Cross(b, a));
    // The cross product is (2.5, -14, 8.5), and 2.5 - 28 + 25.5 is exactly 0.
    EXPECT_EQ(Vector3::Dot(Vector3::Cross(a, b), a), 0.0f);
    EXPECT_EQ(Vector3::Cross(a, a), Vector3::zero);
    EXPECT_EQ(Vector3::forward, -Vector3::back);
    EXPECT_EQ(Vector3::one, Vector3(1.0f, 1.0f, 1.0f));
}

TEST(Vector3, ThirdAxisTakesPartInLengthAndProjection) {
    const Vector3 v{1.0f, 2.0f, 2.0f};
    EXPECT_EQ(v.magnitude(), 3.0f);
    EXPECT_EQ(Vector3::Distance(v, Vector3::zero), 3.0f);
    // The length of the axis must cancel out: 8 / 16 * 4 = 2. The zero axis below would make that
    // divisor 0, so it yields zero instead.
    EXPECT_EQ(Vector3::Project(v, Vector3::forward * 4.0f), Vector3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::up), 90.0f);
}

TEST(Vector3, ConvertsToAndFromVector2) {
    const Vector3 fromFlat = Vector2(1.5f, -2.0f);
    EXPECT_EQ(fromFlat, Vector3(1.5f, -2.0f, 0.0f));
    const Vector2 flat = Vector3(4.0f, 5.0f, 6.0f);
    EXPECT_EQ(flat, Vector2(4.0f, 5.0f));
    EXPECT_EQ(Vector3(7.0f, 8.0f), Vector3(7.0f, 8.0f, 0.0f));
    // A function taking one kind accepts the other.
    auto len2 = [](Vector2 v) { return v.magnitude(); };
    // The implicit conversion drops z, so the depth of 100 has no effect on the length.
    EXPECT_EQ(len2(Vector3(3.0f, 4.0f, 100.0f)), 5.0f);
}

}  // namespace
}  // namespace eng
