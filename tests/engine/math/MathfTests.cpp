/*
 * Pins the edge behaviour of the float and integer helpers: inverted ranges, wrapped angles, ties,
 * saturation, division by zero and damping. Many tests run a table of inputs against expected
 * values. The damping tests step a small simulation instead, feeding the returned position and the
 * velocity written through the reference into the next call. The last test fixes how float sums
 * round, which decides the step on which a timer reaches its limit.
 */
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace engine;

TEST(Mathf, ClampTestsMinFirstSoMinAboveMaxIsDefined) {
    struct Case {
        float v, min, max, expected;
    };
    const Case cases[] = {
        {5, 0, 10, 5},
        {-1, 0, 10, 0},
        {11, 0, 10, 10},
        // min above max: below min gives min, anything else gives max.
        {-5, 10, 0, 10},
        {5, 10, 0, 10},
        {15, 10, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Clamp(c.v, c.min, c.max), c.expected) << c.v << " in " << c.min << ".." << c.max;
        // Runs the same row with int arguments. The table holds whole numbers, so the casts lose
        // nothing.
        EXPECT_EQ(Mathf::Clamp(static_cast<int>(c.v), static_cast<int>(c.min), static_cast<int>(c.max)),
                  static_cast<int>(c.expected));
    }
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

TEST(Mathf, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // One turn is added or removed before the clamp: -370 becomes -10, while -730 becomes -370 and
    // stays there because the range allows it. In the last row -400 becomes -40, which is below
    // the min of 10, so min is returned.
    const Case cases[] = {
        {-370, -90, 90, -10},    {370, -90, 90, 10},
        {45, -90, 90, 45},       {-730, -1000, 1000, -370},  // brought back by one turn only
        {730, -1000, 1000, 370}, {400, 10, 0, 0},  // min above max behaves as Clamp: 40 is not below 10, so max
        {5, 10, 0, 10},          {-400, 10, 0, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle << " in " << c.min << ".." << c.max;
    }
}

TEST(Mathf, DeltaAngleIsShortestInHalfOpenRange) {
    struct Case {
        float current, target, expected;
    };
    // Opposite angles give +180 whichever way they are written, since -180 is outside the range.
    // From 0 to 181 the result is 181 - 360 = -179.
    const Case cases[] = {
        {0, 180, 180}, {0, -180, 180}, {0, 540, 180},  {180, 0, 180}, {-180, 180, 0}, {0, 360, 0},  {10, 350, -20},
        {350, 10, 20}, {0, 181, -179}, {0, -181, 179}, {720, 0, 0},   {0, 90, 90},    {90, 0, -90},
    };
    for (const Case& c : cases) {
        const float d = Mathf::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(d, c.expected, 1e-4f) << c.current << " -> " << c.target;
        EXPECT_GT(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(Mathf, AngleHelpersTakeTheShortWay) {
    // The short way from 350 to 10 is +20, and the result is not wrapped: halfway is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 2.0f), 370.0f);  // t clamped
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
    // A step of 50 exceeds the 20 degrees left, so the target comes back as it was given, 10 and
    // not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(725, 360), 5.0f);
    // With length 2 the wave repeats every 4: 3 is one past the peak, 5 is one into the next wave,
    // and -1 stands where 3 does.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5, 2), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1, 2), 1.0f);
}

TEST(Mathf, InterpolationEdges) {
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    // Equal ends leave no span to divide by, and the result is then 0.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
    // A reversed range works too: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, -1), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
}

TEST(Mathf, SignAbsMinMaxAndApproximately) {
    // Zero counts as positive, and so does negative zero.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    // An empty list has no first element to start from and yields 0.
    EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Max(1.0f, 5.0f, 3.0f), 5.0f);
    EXPECT_EQ(Mathf::Min({4, -2, 7}), -2);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the magnitude: a gap of about 0.0005 passes near 1000, while 1e-6
    // fails against 0.
    EXPECT_TRUE(Mathf::Approximately(1000.0f, 1000.0005f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-6f));
}

TEST(Mathf, RoundingHalvesToEvenAndIntConversionsSaturate) {
    struct Case {
        float v;
        int round;
    };
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-0.6f, -1}, {2.4999f, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.round) << c.v;
        EXPECT_EQ(Mathf::Round(c.v), static_cast<float>(c.round)) << c.v;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // Converting an out-of-range float or a NaN to int is undefined in C++, so these results need
    // a check ahead of the cast.
    EXPECT_EQ(Mathf::FloorToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::CeilToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(Mathf, PowersOfTwo) {
    EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-8));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(12));
    struct Case {
        int v, closest;
    };
    // Closest, not next: 5 is 1 away from 4 and 3 away from 8. A tie such as 6 goes up. INT_MAX is
    // nearest to 2^31, which does not fit in an int, so the answer is 1 << 30.
    const Case cases[] = {{0, 1}, {1, 1}, {3, 4}, {5, 4}, {6, 8}, {100, 128}, {1000, 1024}, {INT_MAX, 1 << 30}};
    for (const Case& c : cases) EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.v), c.closest) << c.v;
}

TEST(Mathf, GuardedIntegerHelpers) {
    EXPECT_EQ(Mathf::SafeMod(5, 0), 5);  // a remainder by zero leaves the value as it is
    EXPECT_EQ(Mathf::SafeMod(7, 3), 1);
    EXPECT_EQ(Mathf::SafeMod(-7, 3), -1);
    // INT_MIN / -1 does not fit in an int, and both / and % are undefined for that pair. The
    // remainder is given as 0, and SafeDiv below returns its fallback.
    EXPECT_EQ(Mathf::SafeMod(INT_MIN, -1), 0);
    EXPECT_EQ(Mathf::SafeDiv(7, 2, -1), 3);
    EXPECT_EQ(Mathf::SafeDiv(7, 0, -1), -1);
    EXPECT_EQ(Mathf::SafeDiv(INT_MIN, -1, 42), 42);
    EXPECT_EQ(Mathf::PositiveMod(-1, 4), 3);
    EXPECT_EQ(Mathf::PositiveMod(9, 4), 1);
    EXPECT_EQ(Mathf::PositiveMod(-8, 4), 0);
    EXPECT_EQ(Mathf::PositiveMod(5, 0), 0);
    // The divisor's sign does not matter: -1 modulo -4 is 3. INT_MIN, used as a divisor on the
    // next line, cannot be negated within int.
    EXPECT_EQ(Mathf::PositiveMod(-1, -4), 3);
    EXPECT_EQ(Mathf::PositiveMod(INT_MIN, INT_MIN), 0);
    EXPECT_EQ(Mathf::SafeDivide(6.0f, 3.0f, 7.0f), 2.0f);
    EXPECT_EQ(Mathf::SafeDivide(1.0f, 0.0f, 7.0f), 7.0f);
    // Neither operand is zero here, but the quotient of 1e60 overflows float, so the fallback
    // applies to that as well.
    EXPECT_EQ(Mathf::SafeDivide(1e30f, 1e-30f, 7.0f), 7.0f);
    EXPECT_EQ(Mathf::SafeDivide(0.0f, 0.0f, 7.0f), 7.0f);
}

TEST(Mathf, IsFiniteRejectsNaNAndInfinities) {
    EXPECT_TRUE(Mathf::IsFinite(0.0f));
    EXPECT_TRUE(Mathf::IsFinite(-std::numeric_limits<float>::max()));
    EXPECT_TRUE(Mathf::IsFinite(std::numeric_limits<float>::denorm_min()));
    EXPECT_FALSE(Mathf::IsFinite(Mathf::Infinity));
    EXPECT_FALSE(Mathf::IsFinite(Mathf::NegativeInfinity));
    EXPECT_FALSE(Mathf::IsFinite(std::numeric_limits<float>::quiet_NaN()));
    const float big = std::numeric_limits<float>::max();
    EXPECT_FALSE(Mathf::IsFinite(big * 2.0f)) << "an overflow is not finite";
    const float zero = 0.0f;
    EXPECT_FALSE(Mathf::IsFinite(zero / zero));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    // Both signs are run so that the stop at the target is tested when approached from below and
    // from above.
    for (const float target : {10.0f, -10.0f}) {
        float x = 0.0f;
        float velocity = 0.0f;
        float previousDistance = std::fabs(target);
        for (int i = 0; i < 250; ++i) {
            x = Mathf::SmoothDamp(x, target, velocity, 0.3f, Mathf::Infinity, 0.02f);
            const float distance = std::fabs(target - x);
            // The distance may never grow from one step to the next, so an oscillation fails even
            // if the final position is right.
            ASSERT_LE(distance, previousDistance) << "step " << i;
            ASSERT_TRUE(target > 0 ? x <= target : x >= target) << "overshoot at step " << i << ": " << x;
            previousDistance = distance;
        }
        EXPECT_NEAR(x, target, 1e-3f);
    }
}

TEST(Mathf, SmoothDampVelocityOutParameter) {
    float velocity = 0.0f;
    Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
    EXPECT_GT(velocity, 0.0f);

    // A velocity that would carry past the target stops on it, at rest.
    velocity = 1000.0f;
    // At 1000 units per second, a step of 0.02 s would carry far past a target 1 unit away.
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.3f, Mathf::Infinity, 0.02f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    // Already there with no time passing: stays, velocity stays finite.
    velocity = 0.0f;
    // With a time step of 0, a velocity worked out as displacement over time would be 0 / 0.
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 0.0f);

    // The distance considered is limited to maxSpeed * smoothTime, which caps the speed.
    float x = 0.0f;
    velocity = 0.0f;
    for (int i = 0; i < 50; ++i) x = Mathf::SmoothDamp(x, 100.0f, velocity, 0.3f, 2.0f, 0.02f);
    // 50 steps of 0.02 s make one second, so a speed cap of 2 allows at most 2 units. The lower
    // bound shows that the cap does not stall the motion.
    EXPECT_LE(x, 2.0f);
    EXPECT_GT(x, 1.0f);
}

TEST(Mathf, SmoothDampAngleGoesTheShortWay) {
    float velocity = 0.0f;
    float a = 350.0f;
    for (int i = 0; i < 300; ++i) a = Mathf::SmoothDampAngle(a, 10.0f, velocity, 0.2f, Mathf::Infinity, 0.02f);
    // The angle is left unwrapped: 350 plus the short turn of 20 ends at 370, not 10.
    EXPECT_NEAR(a, 370.0f, 1e-2f);
}

TEST(Vector3SmoothDamp, ConvergesWithoutOvershootAndStopsAtRest) {
    const Vector3 target(3, -4, 12);
    Vector3 position;
    Vector3 velocity;
    for (int i = 0; i < 300; ++i) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 0.02f);
        // The motion starts at zero, so the target itself is the direction of travel. A positive
        // dot product would put the position beyond the target.
        ASSERT_LE(Vector3::Dot(target - Vector3::zero(), position - target), 0.0f) << "overshoot at step " << i;
    }
    EXPECT_LT(Vector3::Distance(position, target), 1e-3f);

    velocity = Vector3(0, 0, 1000);
    EXPECT_EQ(Vector3::SmoothDamp(Vector3::zero(), Vector3::forward(), velocity, 0.3f, Mathf::Infinity, 0.02f),
              Vector3::forward());
    EXPECT_EQ(velocity, Vector3::zero());
}

// Timers are floats: these are the exact single-precision sums. A timer kept in double would
// reach 1.0 after 50 steps of 0.02; in float it does not.
TEST(FloatTimers, SumsAreSinglePrecision) {
    // The sum must be built by repeated addition in a float. Neither 0.02 nor 0.01 is exact in
    // binary and each addition rounds again, so count * step could give a different value.
    auto sum = [](float step, int count) {
        float t = 0.0f;
        for (int i = 0; i < count; ++i) t += step;
        return t;
    };
    const float fifty = sum(0.02f, 50);
    const float hundred = sum(0.02f, 100);
    const float eleven = sum(0.01f, 11);
    EXPECT_EQ(fifty, 0x1.fffff2p-1f);  // 0.999999583
    EXPECT_LT(fifty, 1.0f);
    // One more step crosses the limit, so a one-second timer stepped by 0.02 is done after 51
    // steps, not 50.
    EXPECT_GE(sum(0.02f, 51), 1.0f);
    EXPECT_EQ(hundred, 0x1.ffffeap+0f);  // 1.99999869
    EXPECT_LT(hundred, 2.0f);
    EXPECT_EQ(eleven, 0x1.c28f58p-4f);  // 0.109999985
    EXPECT_LT(eleven, 0.11f);
}
