#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

using namespace engine;

namespace {

// A mix of every kind of draw, so any change to one shows up.
std::vector<float> Draws(RandomStream& r) {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(r.value());
        out.push_back(r.Range(-3.0f, 8.0f));
        out.push_back(static_cast<float>(r.RangeExclusive(0, 10)));
        out.push_back(static_cast<float>(r.RangeInclusive(-5, 5)));
        const Vector3 v = r.onUnitSphere();
        out.push_back(v.x);
        out.push_back(r.rotation().w);
    }
    return out;
}

}  // namespace

TEST(Random, SameSeedSameSequence) {
    RandomStream a(42), b(42), c(43);
    const std::vector<float> first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    EXPECT_NE(first, Draws(c));

    // The engine-wide source is the same generator.
    Random::InitState(42);
    EXPECT_EQ(Random::value(), RandomStream(42).value());

    // A saved state resumes the sequence exactly.
    RandomStream s(7);
    s.value();
    const RandomStream::State saved = s.GetState();
    const std::vector<float> next = Draws(s);
    s.SetState(saved);
    EXPECT_EQ(Draws(s), next);
}

TEST(Random, GeneratorIsBitExact) {
    // xoshiro128** from the state {1, 2, 3, 4}: the first output is rotl(2 * 5, 7) * 9.
    RandomStream r;
    RandomStream::State state;
    state.s[0] = 1;
    state.s[1] = 2;
    state.s[2] = 3;
    state.s[3] = 4;
    r.SetState(state);
    EXPECT_EQ(r.NextUInt(), 11520u);
    EXPECT_EQ(r.NextUInt(), 0u);
    EXPECT_EQ(r.NextUInt(), 5927040u);
    // Pinned draws from seed 0, so a change of generator or seeding is noticed.
    RandomStream seeded(0);
    EXPECT_EQ(seeded.NextUInt(), 3737715805u);
    EXPECT_EQ(seeded.NextUInt(), 2584255861u);

    // An all-zero state would be stuck at zero; it restarts from seed 0 instead.
    r.SetState(RandomStream::State{});
    EXPECT_EQ(r.GetState(), RandomStream(0).GetState());
}

TEST(Random, IntegerDrawsHonourTheirNamedUpperBound) {
    RandomStream r(1);
    std::set<int> exclusive, inclusive;
    for (int i = 0; i < 2000; ++i) {
        exclusive.insert(r.RangeExclusive(0, 3));
        inclusive.insert(r.RangeInclusive(0, 3));
    }
    EXPECT_EQ(exclusive, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(inclusive, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(r.RangeExclusive(5, 5), 5);
    EXPECT_EQ(r.RangeExclusive(5, 2), 5);
    EXPECT_EQ(r.RangeInclusive(7, 7), 7);
    EXPECT_EQ(r.RangeInclusive(7, 2), 7);
    for (int i = 0; i < 100; ++i) {
        const int wide = r.RangeExclusive(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        const int negative = r.RangeInclusive(-10, -8);
        EXPECT_GE(negative, -10);
        EXPECT_LE(negative, -8);
    }
    r.RangeInclusive(INT_MIN, INT_MAX);  // the whole range is allowed
}

TEST(Random, FloatDrawsStayBetweenTheirBoundsInEitherOrder) {
    RandomStream r(3);
    float lowest = 10.0f, highest = -10.0f;
    for (int i = 0; i < 2000; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float reversed = r.Range(5.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 5.0f);
        lowest = std::min(lowest, reversed);
        highest = std::max(highest, reversed);
    }
    EXPECT_LT(lowest, 1.1f);
    EXPECT_GT(highest, 4.9f);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, GeometricDraws) {
    RandomStream r(9);
    for (int i = 0; i < 500; ++i) {
        ASSERT_LE(r.insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_LE(r.insideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(r.onUnitSphere().magnitude(), 1.0f, 1e-6f);
        const Quaternion q = r.rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    }
}
