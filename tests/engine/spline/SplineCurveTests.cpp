/*
 * Checks that three ways of measuring a spline agree: the raw parameter, which runs from 0 to the
 * segment count, the percent, which runs from 0 to 1 of the arc length, and distances in units.
 * Expected values come either from shapes that can be worked out by hand (lines, a square, a
 * quarter circle) or from a fine polyline sampled by parameter. Travel takes a percent and a
 * distance and gives a new percent, which Evaluate then turns into a point, so most checks chain
 * the two. The last test covers curves with too few points to have a length.
 */
#include "engine/spline/SplineCurve.h"
#include "tests/engine/math/Near.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using engine::testing_support::Near;

namespace {

// Length of the curve measured on a fine polyline of its own parameter (summed in double: the
// many small steps would round away in float).
float PolylineLength(const SplineCurve& curve, int steps = 20000) {
    double total = 0.0;
    Vector3 previous = curve.PointAtParameter(0.0f);
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last sample, i == steps, land exactly on
        // segmentCount(), so the end of the curve isn't cut off.
        const Vector3 point =
            curve.PointAtParameter(static_cast<float>(curve.segmentCount()) * static_cast<float>(i) / steps);
        total += Vector3::Distance(previous, point);
        previous = point;
    }
    return static_cast<float>(total);
}

// A quarter circle of radius 10 from (10, 0) to (0, 10) as one Bézier segment.
SplineCurve QuarterCircle() {
    // The inner control points lie about 5.52 units along the end tangents. The cubic then follows
    // the circle closely but not exactly, hence the 0.01 tolerances below.
    constexpr float k = 0.5522847f * 10.0f;
    return SplineCurve({{10, 0, 0}, {10, k, 0}, {k, 10, 0}, {0, 10, 0}}, SplineType::Bezier);
}

}  // namespace

TEST(SplineCurve, AStraightCurveIsLinearInArcLengthHoweverItsPointsAreSpaced) {
    for (SplineType type : {SplineType::CatmullRom, SplineType::Linear}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The segments are 1, 4 and 5 units long. A percent spread evenly over the parameter would
        // put 0.5 at x = 3 on the linear curve, while arc length puts it at x = 5.
        const SplineCurve line({{0, 1, 0}, {1, 1, 0}, {5, 1, 0}, {10, 1, 0}}, type);
        EXPECT_NEAR(line.length(), 10.0f, 1e-4f);
        for (float percent : {0.0f, 0.05f, 0.25f, 0.5f, 0.77f, 1.0f}) {
            EXPECT_TRUE(Near(line.Evaluate(percent), {10.0f * percent, 1, 0}, 2e-3f)) << percent;
            EXPECT_TRUE(Near(line.EvaluateDirection(percent), {1, 0, 0}, 1e-4f)) << percent;
        }
        EXPECT_TRUE(Near(line.Evaluate(-1.0f), {0, 1, 0})) << "percent is clamped";
        // The nearest point on the line is (4, 1, 0), which is 4 of 10 units along.
        EXPECT_NEAR(line.Project({4, 3, 0}), 0.4f, 1e-3f);
    }
}

TEST(SplineCurve, CurveLengthsMatchAFinePolyline) {
    const SplineCurve arc = QuarterCircle();
    EXPECT_NEAR(arc.length(), PolylineLength(arc), 2e-4f);
    EXPECT_NEAR(arc.length(), Mathf::PI * 5.0f, 0.01f) << "close to a true quarter circle";

    const SplineCurve wave({{0, 0, 0}, {3, 4, 0}, {6, -2, 1}, {9, 3, -2}, {12, 0, 0}});
    EXPECT_NEAR(wave.length(), PolylineLength(wave), 2e-5f * wave.length());
    // Closing the curve adds a segment from the last point back to the first, so four points give
    // four segments.
    const SplineCurve loop({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 5, 0}}, SplineType::CatmullRom, true);
    EXPECT_EQ(loop.segmentCount(), 4);
    EXPECT_NEAR(loop.length(), PolylineLength(loop), 2e-5f * loop.length());
}

TEST(SplineCurve, TravelByArcLengthIsUniform) {
    // Coins every 3 units: a straight path of length 10 gets them at 0, 3, 6 and 9.
    const SplineCurve line({{0, 0, 0}, {10, 0, 0}}, SplineType::Linear);
    std::vector<float> placed;
    // The loop ends because travelling 3 units from 0.9 is clamped to 1 and doesn't run past the
    // end or wrap.
    for (float p = 0.0f; p < 1.0f; p = line.Travel(p, 3.0f)) placed.push_back(line.Evaluate(p).x);
    ASSERT_EQ(placed.size(), 4u);
    for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_NEAR(placed[i], 3.0f * static_cast<float>(i), 1e-4f);

    // On a curve, equal travel gives equal steps along it (the chord is a little shorter).
    const SplineCurve arc = QuarterCircle();
    const float step = arc.length() / 8.0f;
    float p = 0.0f;
    Vector3 previous = arc.Evaluate(p);
    // A chord is twice the radius times the sine of half its angle: each step spans PI / 16, so
    // this is 20 * sin(PI / 32), about 1.96.
    const float chord = 2.0f * 10.0f * Mathf::Sin(Mathf::PI / 32.0f);  // an eighth of 90 degrees
    for (int i = 0; i < 8; ++i) {
        const float next = arc.Travel(p, step);
        EXPECT_NEAR(arc.DistanceAt(next) - arc.DistanceAt(p), step, 1e-4f);
        const Vector3 point = arc.Evaluate(next);
        EXPECT_NEAR(Vector3::Distance(previous, point), chord, 0.01f) << i;
        previous = point;
        p = next;
    }
    EXPECT_NEAR(p, 1.0f, 1e-6f);
    EXPECT_EQ(arc.Travel(0.5f, -100.0f), 0.0f) << "an open curve stops at its start";
}

TEST(SplineCurve, ClosedCurvesWrapRound) {
    const SplineCurve square({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, SplineType::Linear, true);
    EXPECT_NEAR(square.length(), 16.0f, 1e-4f);
    EXPECT_TRUE(Near(square.Evaluate(1.0f), square.Evaluate(0.0f)));
    // 0.75 of 16 is 12; 6 more makes 18, which wraps to 2, and 2 / 16 is 0.125.
    EXPECT_NEAR(square.Travel(0.75f, 6.0f), 0.125f, 1e-5f);
    // Going back 4 from 2 gives -2, which wraps to 14, or 0.875.
    EXPECT_NEAR(square.Travel(0.125f, -4.0f), 0.875f, 1e-5f);
    // 10 units is two whole sides and half of the third, which runs from (4, 4) to (0, 4).
    EXPECT_TRUE(Near(square.Evaluate(0.625f), {2, 4, 0}, 1e-4f));
}

TEST(SplineCurve, TooFewPointsGiveAPointWithoutLength) {
    EXPECT_EQ(SplineCurve().length(), 0.0f);
    EXPECT_EQ(SplineCurve().Evaluate(0.5f), Vector3::zero());
    const SplineCurve single({{1, 2, 3}});
    EXPECT_EQ(single.Evaluate(0.7f), Vector3(1, 2, 3));
    EXPECT_EQ(single.EvaluateDirection(0.7f), Vector3::zero());
    // With no length to travel along, the percent comes back unchanged.
    EXPECT_EQ(single.Travel(0.2f, 5.0f), 0.2f);
    // Bézier points beyond the last whole segment are ignored.
    const SplineCurve bezier({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {9, 9, 9}}, SplineType::Bezier);
    EXPECT_EQ(bezier.segmentCount(), 1);
    EXPECT_NEAR(bezier.length(), 3.0f, 1e-4f);
}
