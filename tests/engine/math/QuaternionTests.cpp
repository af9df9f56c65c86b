/*
 * Pins the rotation conventions: turn order, axis directions, the range of angles read back,
 * equality and interpolation. Rotations are mostly judged by where they send forward, up and
 * right, or by SameRotation, because q and -q turn vectors alike while == tells them apart. Euler
 * angles are built, read back and built again, since several triples describe one rotation and the
 * input need not come back. Zero vectors, opposite directions and the all-zero default quaternion
 * have defined results, which are checked too.
 */
#include "engine/math/Quaternion.h"

#include "tests/engine/math/Near.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using engine::testing_support::Near;
using engine::testing_support::SameRotation;

namespace {

// Each Euler angle read back in [0, 360) and matching the expected one modulo 360.
::testing::AssertionResult ReadsBack(const Vector3& actual, const Vector3& expected, float tolerance) {
    for (int i = 0; i < 3; ++i) {
        // The range is checked on its own because DeltaAngle ignores whole turns and would accept
        // -30 for 330. Written as a negated condition, it also rejects NaN.
        if (!(actual[i] >= 0.0f && actual[i] < 360.0f)) {
            return ::testing::AssertionFailure() << "component " << i << " out of [0, 360): " << actual[i];
        }
        if (std::fabs(Mathf::DeltaAngle(actual[i], expected[i])) > tolerance) {
            return ::testing::AssertionFailure() << fmt::format("read back {} expected {}", actual, expected);
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

// Euler(x, y, z) turns about z, then x, then y; forward = rotation * (0, 0, 1).
TEST(QuaternionEuler, TurnsAboutZThenXThenY) {
    struct Case {
        Vector3 euler, forward, up, right;
    };
    // The cosine of 30 degrees, about 0.866; the matching sine is the 0.5 in the table.
    const float h = std::sqrt(0.75f);
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},  // pitch down: up tips forward
        {{-90, 0, 0}, {0, 1, 0}, {0, 0, -1}, {1, 0, 0}},
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  // roll: right turns up
        {{180, 0, 0}, {0, 0, -1}, {0, -1, 0}, {1, 0, 0}},
        {{30, 0, 0}, {0, -0.5f, h}, {0, h, 0.5f}, {1, 0, 0}},
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // x first, then y
        {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // z first, then y
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward)) << fmt::format("Euler{} forward", c.euler);
        EXPECT_TRUE(Near(q * Vector3::up(), c.up)) << fmt::format("Euler{} up", c.euler);
        EXPECT_TRUE(Near(q * Vector3::right(), c.right)) << fmt::format("Euler{} right", c.euler);
        // Products apply from right to left: the z turn, written last, reaches the vector first.
        const Quaternion product = Quaternion::AngleAxis(c.euler.y, Vector3::up()) *
                                   Quaternion::AngleAxis(c.euler.x, Vector3::right()) *
                                   Quaternion::AngleAxis(c.euler.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(q, product));
    }
}

TEST(QuaternionEuler, ReadsBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Whole turns drop out: 405 - 360 = 45, 730 - 720 = 10 and -355 + 360 = 5. An x of 120 folds
    // to 180 - 120 = 60, with 180 added to y and z. In gimbal lock with y = 30 and z = 20, the y
    // read back is 30 - 20 = 10 at +90 and 30 + 20 = 50 at -90.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{405, 730, -355}, {45, 10, 5}},
        {{89, 10, 20}, {89, 10, 20}},
        // x beyond 90 reads back as the same rotation with x in -90..90.
        {{120, 0, 0}, {60, 180, 180}},
        {{100, 30, 40}, {80, 210, 220}},
        {{180, 0, 0}, {0, 180, 180}},
        // Gimbal lock: z reads 0 and y carries the turn (y - z at +90, y + z at -90).
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
        {{270, 45, 0}, {270, 45, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 back = q.eulerAngles();
        EXPECT_TRUE(ReadsBack(back, c.out, 2e-3f)) << fmt::format("Euler{}", c.in);
        // Rebuilding shows that the angles describe the same turn even in the rows where they
        // differ from the input.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q)) << fmt::format("Euler{}", c.in);
    }
}

TEST(QuaternionEuler, ReadbackRebuildsTheRotationEverywhere) {
    // The values crowd around +90 and -90, where the y and z turns share an axis and a tiny change
    // in x can change which triple is read back. 269.99 is the same turn as -90.01.
    const float xs[] = {-270, -135, -90.03f, -90, -89.97f, -45, 0, 45, 89.9f, 89.98f, 90, 90.02f, 135, 225, 269.99f};
    for (const float x : xs) {
        for (float y = -180; y <= 180; y += 37.5f) {
            for (float z = -180; z <= 180; z += 52.5f) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 back = q.eulerAngles();
                // The loops cover 15 * 10 * 7 = 1050 rotations, so ASSERT stops at the first bad
                // one instead of reporting them all.
                for (int i = 0; i < 3; ++i) ASSERT_TRUE(back[i] >= 0.0f && back[i] < 360.0f) << back[i];
                ASSERT_TRUE(SameRotation(Quaternion::Euler(back), q))
                    << fmt::format("Euler({}, {}, {}) -> {}", x, y, z, back);
            }
        }
    }
}

TEST(QuaternionEquality, NegatedIsUnequalTinyDifferenceIsEqual) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    EXPECT_TRUE(SameRotation(q, negated));
    // Equality looks for a dot product near +1. The negated quaternion gives -1, so it is unequal
    // although it turns vectors the same way.
    EXPECT_FALSE(q == negated);
    EXPECT_TRUE(q != negated);

    // The dot product is the cosine of half the angle between the rotations. For 0.01 degrees the
    // shortfall from 1 is lost in float precision; for 0.2 degrees it is larger than the
    // tolerance.
    const Quaternion tiny = Quaternion::AngleAxis(0.01f, Vector3(1, 2, 3)) * q;  // dot ~ 1 - 4e-9
    const Quaternion small = Quaternion::AngleAxis(0.2f, Vector3(1, 2, 3)) * q;  // dot ~ 1 - 1.5e-6
    EXPECT_TRUE(q == tiny);
    EXPECT_FALSE(q == small);
}

TEST(Quaternion, DefaultIsAllZeroAndStaysRepresentable) {
    const Quaternion zero;
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.w, 0.0f);
    EXPECT_NE(zero, Quaternion::identity());
    // An all-zero quaternion is no rotation, yet it must leave a vector as it is instead of
    // collapsing it to zero.
    EXPECT_EQ(zero * Vector3(1, 2, 3), Vector3(1, 2, 3));
    EXPECT_EQ(Quaternion::Normalize(zero), Quaternion::identity());
    EXPECT_EQ(zero.eulerAngles(), Vector3::zero());
    // Dividing by the squared length would be 0 / 0 here. A dot product of 0 shows that the
    // inverse stays all zero, with no NaN.
    const Quaternion inverse = Quaternion::Inverse(zero);
    EXPECT_EQ(Quaternion::Dot(inverse, inverse), 0.0f);
}

TEST(QuaternionLookRotation, ZeroAndParallelToUpAreDefined) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // A vector this short counts as having no direction, just like zero.
    EXPECT_EQ(Quaternion::LookRotation(Vector3(1e-7f, 0, 0)), Quaternion::identity());

    // Straight down: forward points down, up ends up forward (the smallest turn from forward).
    const Quaternion down = Quaternion::LookRotation(Vector3::down());
    EXPECT_TRUE(Near(down * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(Near(down * Vector3::up(), Vector3::forward()));
    EXPECT_TRUE(SameRotation(down, Quaternion::Euler(90, 0, 0)));

    const Quaternion up = Quaternion::LookRotation(Vector3(0, 5, 0));
    EXPECT_TRUE(Near(up * Vector3::forward(), Vector3::up()));
    EXPECT_TRUE(Near(up * Vector3::up(), Vector3::back()));

    // Forward and up are parallel, so their cross product gives no right axis. The test asks only
    // that forward is honoured and leaves the roll open.
    const Quaternion alongUp = Quaternion::LookRotation(Vector3(2, 0, 0), Vector3(3, 0, 0));
    EXPECT_TRUE(Near(alongUp * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(
        Near(Quaternion::LookRotation(Vector3(0, 0, 2), Vector3::zero()) * Vector3::forward(), Vector3::forward()));
}

TEST(QuaternionLookRotation, ForwardAlongViewUpInThePlane) {
    struct Case {
        Vector3 forward, up;
    };
    // No row has forward parallel to up, since the checks below need their cross product. The row
    // with (0.2, -5, 0.1) comes close to straight down without reaching it.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}},        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 1, 0}},       {{1, 2, 3}, {0, 1, 0}}, {{-3, -1, 0.5f}, {0, 1, 0}},
        {{0.2f, -5, 0.1f}, {0, 1, 0}}, {{1, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {0.3f, 1, -0.2f}},
        {{2, -1, -7}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized())) << fmt::format("{}", c.forward);
        const Vector3 newUp = q * Vector3::up();
        // Three conditions fix the new up: it lies in the plane of forward and the given up, it is
        // on the same side as that up, and it is at right angles to forward.
        EXPECT_NEAR(Vector3::Dot(newUp, Vector3::Cross(c.forward, c.up).normalized()), 0.0f, 1e-5f);
        EXPECT_GT(Vector3::Dot(newUp, c.up), 0.0f);
        EXPECT_NEAR(Vector3::Dot(newUp, c.forward.normalized()), 0.0f, 1e-5f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
}

TEST(QuaternionFromToRotation, TakesFromOntoToIncludingOpposites) {
    struct Case {
        Vector3 from, to;
    };
    // Exact opposites have a zero cross product, so the axis has to be chosen some other way. The
    // last row is only nearly opposite and tests the neighbourhood of that case. Lengths differ in
    // some rows, because only direction counts.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}},    {{0, 0, 1}, {0, 0, -1}}, {{0, 1, 0}, {0, -2, 0}}, {{1, 0, 0}, {-1, 0, 0}},
        {{1, 2, 3}, {-1, -2, -3}}, {{1, 2, 3}, {3, -2, 1}}, {{0, 0, 1}, {0, 0, 5}},  {{1, 0, 0}, {-1, 1e-4f, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 2e-5f)) << fmt::format("{} -> {}", c.from, c.to);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
    // The turn is the smallest one: a vector along the axis stays put.
    const Quaternion q = Quaternion::FromToRotation(Vector3::forward(), Vector3::right());
    EXPECT_TRUE(Near(q * Vector3::up(), Vector3::up()));
}

TEST(QuaternionInterpolation, SlerpLerpRotateTowardsAndAngle) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Angle(b, b), 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Lerp matches Slerp here because t is 0.5, where both land midway; at other values inside the
    // range their angles differ.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));  // clamped
    // Without the clamp, t = 2 carries on past b to 2 * 90 = 180 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // The short way even when b is given as its negation.
    const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    // The dot product of a and negB is negative. Without flipping a sign, the midpoint would be a
    // turn of 135 degrees the other way.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));

    const Quaternion step = Quaternion::RotateTowards(a, b, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(a, step), 30.0f, 1e-3f);
    EXPECT_TRUE(Near(step * Vector3::forward(), Quaternion::Euler(0, 30, 0) * Vector3::forward()));
    // The limit of 200 is more than the 90 degrees left, so the turn stops on b. Comparing with ==
    // also requires the same sign as b.
    const Quaternion landed = Quaternion::RotateTowards(a, b, 200.0f);
    EXPECT_EQ(landed, b);
}

TEST(Quaternion, InverseAngleAxisAndToAngleAxis) {
    const Quaternion q = Quaternion::AngleAxis(40.0f, Vector3(1, 2, 3));
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
    const Vector3 p(3, -1, 2);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * p), p));

    float angle = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 40.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 2, 3).normalized()));
    // The identity has no axis of its own, so right is reported. Both variables still hold the 40
    // degree result, which shows that the call overwrites them.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right());
    // A zero axis cannot be normalized, so the angle is dropped and no turn is made.
    EXPECT_EQ(Quaternion::AngleAxis(30.0f, Vector3::zero()), Quaternion::identity());
}
