/*
 * Checks Vector2, Vector3 and Vector4 at the edges of their rules: the tolerance of equality, the
 * length below which a vector has no direction, and what the angle, projection and interpolation
 * functions do with zero or opposite input. Two kinds of comparison carry the checks: the tolerant
 * == behind EXPECT_EQ, and Near, with an explicit tolerance in places, for results that pass
 * through roots or trigonometry. Because == is itself tolerant, its limits are tested first, along
 * with BitwiseEqual for exact matches. The tests share no state, so their order does not matter.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include "tests/engine/math/Near.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;
using engine::testing_support::Near;

TEST(Vector3, EqualityIsSquaredDistanceBelow1em10) {
    const Vector3 p(1.0f, 2.0f, 3.0f);
    // 1e-10 squared distance is 1e-5 apart: just inside and just outside, on each axis.
    for (int axis = 0; axis < 3; ++axis) {
        // The two offsets straddle the limit: 0.9e-5 squared is 0.81e-10, below 1e-10, and 1.1e-5
        // squared is 1.21e-10, above it. The 1e-6 margin on either side is wider than the spacing
        // of floats near 3, about 2.4e-7, so rounding in the addition cannot push a value across.
        Vector3 near = p, far = p;
        near[axis] += 0.9e-5f;
        far[axis] += 1.1e-5f;
        EXPECT_TRUE(p == near) << axis;
        EXPECT_FALSE(p != near) << axis;
        EXPECT_FALSE(p == far) << axis;
        EXPECT_TRUE(p != far) << axis;
    }
    // Spread over the axes: 0.6e-5 on each is ~1.04e-5 apart, so unequal.
    EXPECT_NE(Vector3(0, 0, 0), Vector3(0.6e-5f, 0.6e-5f, 0.6e-5f));
    // The three axes add up to 3 * 0.25e-10 = 0.75e-10, still below the limit.
    EXPECT_EQ(Vector3(0, 0, 0), Vector3(0.5e-5f, 0.5e-5f, 0.5e-5f));
    EXPECT_EQ(Vector2(1, 1), Vector2(1.0f + 0.9e-5f, 1));
    EXPECT_NE(Vector2(1, 1), Vector2(1.0f + 1.1e-5f, 1));
}

TEST(Vector3, BitwiseEqualIsExact) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(BitwiseEqual(Vector3(1.0f, -2.0f, 3.0f), Vector3(1.0f, -2.0f, 3.0f)));
    // nextafter gives the neighbouring float, about 2.4e-7 above 3. The tolerant == would accept
    // that difference, so this line separates the two comparisons.
    EXPECT_FALSE(BitwiseEqual(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, std::nextafter(3.0f, 4.0f))));
    EXPECT_FALSE(BitwiseEqual(Vector3(0.0f, 0.0f, 0.0f), Vector3(-0.0f, 0.0f, 0.0f)));  // == says equal
    EXPECT_TRUE(BitwiseEqual(Vector3(nan, 0.0f, 0.0f), Vector3(nan, 0.0f, 0.0f)));      // == says unequal
}

TEST(Vector3, NormalizeGivesZeroAtOrBelow1em5) {
    EXPECT_EQ(Vector3(1e-5f, 0, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector3(0, 0, 0).normalized(), Vector3::zero());
    // Just above the limit the vector still has a direction and must come out with length 1,
    // however short it was.
    EXPECT_TRUE(Near(Vector3(2e-5f, 0, 0).normalized(), Vector3::right()));
    // A 3-4-5 triangle: the length is 5, so the components become 3/5 and 4/5. Normalize changes
    // the vector in place, while normalized returns a result.
    Vector3 v(3, 0, 4);
    v.Normalize();
    EXPECT_TRUE(Near(v, Vector3(0.6f, 0, 0.8f)));
    EXPECT_EQ(Vector2(0, 1e-6f).normalized(), Vector2::zero());
}

TEST(Vector3, AngleAndSignedAngle) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
    // A vector this short counts as having no direction, so the angle is exactly 0 and not the 90
    // degrees its axis might suggest; nor may the division by its length leak a NaN.
    EXPECT_EQ(Vector3::Angle(Vector3(1e-8f, 0, 0), Vector3::right()), 0.0f);
    // Left-handed: turning forward to right about up is positive.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f);
    // In two dimensions the positive sense is counter-clockwise, from right to up, and
    // Perpendicular turns the same way: (2, 1) becomes (-1, 2).
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2(2, 1)), Vector2(-1, 2));
}

TEST(Vector3, SlerpTowardAndFromZeroIsLerp) {
    // Zero has no direction to turn from or to, so only the length can change: from length 4, t =
    // 0.25 towards zero gives (0, 0, 3). Both argument orders are checked because either end can
    // be the one without a direction.
    const Vector3 a(0, 0, 4);
    for (const float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        EXPECT_TRUE(Near(Vector3::Slerp(a, Vector3::zero(), t), Vector3::Lerp(a, Vector3::zero(), t))) << t;
        EXPECT_TRUE(Near(Vector3::Slerp(Vector3::zero(), a, t), Vector3::Lerp(Vector3::zero(), a, t))) << t;
    }
}

TEST(Vector3, SlerpBetweenPositionsTurnsAndLerpsMagnitude) {
    const Vector3 a(0, 0, 2);  // forward, length 2
    const Vector3 b(4, 0, 0);  // right, length 4
    const Vector3 mid = Vector3::Slerp(a, b, 0.5f);
    // Direction and length are interpolated separately: halfway is 45 of the 90 degrees, and
    // length 2 + (4 - 2) * 0.5 = 3. A plain lerp would give (2, 0, 1), with length about 2.24.
    EXPECT_NEAR(mid.magnitude(), 3.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(a, mid), 45.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(mid, b), 45.0f, 1e-3f);
    EXPECT_TRUE(Near(Vector3::Slerp(a, b, 0.0f), a));
    EXPECT_TRUE(Near(Vector3::Slerp(a, b, 1.0f), b, 1e-5f));
    EXPECT_TRUE(Near(Vector3::Slerp(a, b, 7.0f), b, 1e-5f));  // clamped
    // Unclamped goes on round the circle: t = 2 is 180 degrees on, length 6.
    EXPECT_TRUE(Near(Vector3::SlerpUnclamped(a, b, 2.0f), Vector3(0, 0, -6), 1e-4f));
    // Same direction: a straight line.
    EXPECT_TRUE(Near(Vector3::Slerp(a, a * 3.0f, 0.5f), Vector3(0, 0, 4)));
}

TEST(Vector3, SlerpBetweenOppositeDirectionsIsDefined) {
    // Opposite directions span no single plane, so the turn needs an axis chosen for it. The
    // lengths still interpolate: halfway between 1 and 3 is 2.
    const Vector3 a(0, 0, 1);
    const Vector3 b(0, 0, -3);
    const Vector3 mid = Vector3::Slerp(a, b, 0.5f);
    EXPECT_NEAR(mid.magnitude(), 2.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(mid, a), 90.0f, 1e-3f);
    // It turns about Perpendicular(a), the vertical here, so halfway is sideways.
    EXPECT_TRUE(Near(mid, Vector3::left() * 2.0f, 1e-5f));
    EXPECT_TRUE(Near(Vector3::Slerp(a, b, 1.0f), b, 1e-5f));
    EXPECT_NEAR(Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f).magnitude(), 1.0f, 1e-5f);
}

TEST(Vector3, MoveTowardsAndClampMagnitude) {
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0)));
    // A step longer than the distance left ends on the target and does not overshoot.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
    // A negative step moves away from the target.
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), Vector3(1, 0, 0), -2), Vector3(-2, 0, 0)));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5), Vector3(0, 3, 4)));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 1, 0), 5), Vector3(0, 1, 0));
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), Vector2(0, 10), 4), Vector2(0, 4));
}

TEST(Vector3, ProjectionsAndReflect) {
    // The axis has length 2, so this fails unless the result is divided by its squared length: dot
    // 8 / 4 = 2, times (0, 2, 0) gives (0, 4, 0).
    EXPECT_TRUE(Near(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0)));
    EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::up()), Vector3(3, 0, 5)));
    // A zero normal defines no plane, so nothing is removed and the input comes back unchanged,
    // matching Project, which gives zero for a zero axis.
    EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::zero()), Vector3(3, 4, 5));
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0)));
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
}

TEST(Vector3, OperatorsIndexingAndConversions) {
    Vector3 v(1, 2, 3);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[2], 3.0f);
    v += Vector3::one();
    v *= 2.0f;
    EXPECT_EQ(v, Vector3(4, 6, 8));
    EXPECT_EQ(2.0f * Vector3(1, 2, 3), Vector3(1, 2, 3) * 2.0f);
    EXPECT_EQ(-Vector3(1, 2, 3) / 2.0f, Vector3(-0.5f, -1, -1.5f));
    EXPECT_EQ(Vector3(1, 2).z, 0.0f);
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector2(1, 2).ToVector3(), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 3, 4)), Vector3(1, 3, 3));
    EXPECT_FLOAT_EQ(Vector4::Dot(Vector4(1, 2, 3, 4), Vector4(1, 1, 1, 1)), 10.0f);
}

TEST(Vector3, IsFiniteNeedsEveryComponentFinite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(Vector3(1, -2, 3).IsFinite());
    EXPECT_TRUE(Vector3::zero().IsFinite());
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 withNaN(1, 2, 3);
        withNaN[axis] = nan;
        EXPECT_FALSE(withNaN.IsFinite()) << "NaN on axis " << axis;
        Vector3 withInfinity(1, 2, 3);
        withInfinity[axis] = -Mathf::Infinity;
        EXPECT_FALSE(withInfinity.IsFinite()) << "infinity on axis " << axis;
    }
    EXPECT_FALSE(Vector3::positiveInfinity().IsFinite());
    // 1 / 0 gives infinity on x and 0 / 0 gives NaN on y and z, so one division produces both
    // kinds of non-finite value.
    EXPECT_FALSE((Vector3(1, 0, 0) / 0.0f).IsFinite()) << "a division by zero";
}

TEST(Vector3, FormatsWithTwoDecimals) {
    // The digits are rounded, not cut off: -2.346 prints as -2.35 and 0.006 as 0.01.
    EXPECT_EQ(fmt::format("{}", Vector3(1, -2.346f, 0.006f)), "(1.00, -2.35, 0.01)");
    EXPECT_EQ(fmt::format("{}", Vector2(0.5f, 3)), "(0.50, 3.00)");
}
