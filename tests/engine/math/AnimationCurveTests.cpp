#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

TEST(AnimationCurve, HermiteBetweenKeys) {
    // 0 at t=1 to 10 at t=3 with slopes 5 and 5 (a straight line) and with flat slopes.
    const AnimationCurve line({Keyframe(1, 0, 5, 5), Keyframe(3, 10, 5, 5)});
    const AnimationCurve ease({Keyframe(1, 0, 0, 0), Keyframe(3, 10, 0, 0)});
    struct Case {
        float t, line, ease;
    };
    const Case cases[] = {{1, 0, 0}, {1.5f, 2.5f, 1.5625f}, {2, 5, 5}, {2.5f, 7.5f, 8.4375f}, {3, 10, 10}};
    for (const Case& c : cases) {
        EXPECT_NEAR(line.Evaluate(c.t), c.line, 1e-5f) << c.t;
        EXPECT_NEAR(ease.Evaluate(c.t), c.ease, 1e-5f) << c.t;
    }
    // Tangents are per second: the left key's outTangent and the right key's inTangent count.
    const AnimationCurve bump({Keyframe(0, 0, 99, 4), Keyframe(2, 0, -4, 99)});
    // s = 0.5: h10 = 0.125, h11 = -0.125; m0 = 4 * 2, m1 = -4 * 2.
    EXPECT_NEAR(bump.Evaluate(1), 0.125f * 8 - 0.125f * -8, 1e-5f);
}

TEST(AnimationCurve, ClampedOutsideAndDegenerateCurves) {
    const AnimationCurve c({Keyframe(3, 10, 1, 1), Keyframe(1, 2, 1, 1)});  // sorted on construction
    EXPECT_EQ(c.keys().front().time, 1.0f);
    EXPECT_EQ(c.Evaluate(-100), 2.0f);
    EXPECT_EQ(c.Evaluate(100), 10.0f);
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 2.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(5, 7)}).Evaluate(0), 7.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(5, 7)}).Evaluate(9), 7.0f);
    // Keys with no place in time are left out instead of breaking the order.
    const AnimationCurve odd({Keyframe(std::nanf(""), 100), Keyframe(0, 0), Keyframe(1, 1, 1, 1)});
    EXPECT_EQ(odd.length(), 2);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve stepped({Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0), Keyframe(2, 9, inf, 0)});
    EXPECT_EQ(stepped.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(stepped.Evaluate(1.7f), 5.0f);
    EXPECT_EQ(stepped.Evaluate(2.0f), 9.0f);
}

TEST(AnimationCurve, FactoriesAndAddKey) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 1);
    EXPECT_NEAR(linear.Evaluate(0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(linear.Evaluate(1.5f), 0.75f, 1e-6f);
    EXPECT_EQ(AnimationCurve::Linear(1, 3, 1, 8).length(), 1);
    EXPECT_EQ(AnimationCurve::Constant(0, 4, 6).Evaluate(2), 6.0f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);

    AnimationCurve c;
    EXPECT_EQ(c.AddKey(2, 4), 0);
    EXPECT_EQ(c.keys()[0].inTangent, 0.0f);  // a lone key is flat
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(1, 3), 1);
    EXPECT_EQ(c.AddKey(1, 7), -1);  // a key already sits there
    EXPECT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[1].value, 3.0f);
    EXPECT_EQ(c.keys()[1].outTangent, 2.0f);  // slope between its neighbours: (4 - 0) / 2
    EXPECT_EQ(c.Evaluate(1), 3.0f);
    EXPECT_TRUE(c.RemoveKey(0));
    EXPECT_FALSE(c.RemoveKey(5));
    EXPECT_EQ(c.Evaluate(0), 3.0f);
}
