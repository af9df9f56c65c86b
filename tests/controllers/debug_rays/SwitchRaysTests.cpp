/*
 * Records what DrawSwitchRays draws and checks the number, order, colour and ends of the lines. A
 * tier that is switched on gives 204 lines, which the tests look up as seq - 1, so a test that
 * draws more than once clears the recorder in between or reads just the last frame. Expected ends
 * come from RestatedLine, from sums written out in full, or from how the lines must relate to each
 * other.
 */
#include "game/controllers/debug_rays/SwitchRays.h"

#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "tests/controllers/debug_rays/SwitchRayLayout.h"
#include "tests/controllers/ledge_probes/SwitchProbeRig.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <vector>

using namespace controllers;
using namespace controllers::test;
using engine::DebugDrawRecorder;
using engine::DrawnShape;
using engine::Runtime;

namespace {

// Stands in for the ledge controller's late step: the three tier drawers, in order, every frame.
class LateSwitchRays : public engine::Script {
    ENGINE_COMPONENT(LateSwitchRays)

public:
    // In braces the order is showMainRaysOnly first, then tiers 1, 2 and 3.
    SwitchRaySwitches switches;
    std::array<SwitchRayTier, 3> tiers;
    SwitchRayVectors vectors;

    void LateUpdate() override {
        const engine::Vector3 body = transform()->position();
        DrawSwitchRays(1, tiers[0], switches, body, vectors);
        DrawSwitchRays(2, tiers[1], switches, body, vectors);
        DrawSwitchRays(3, tiers[2], switches, body, vectors);
    }
};

LateSwitchRays* MakeBody() {
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->transform()->SetPosition({1.5f, 2.0f, -4.0f});
    auto* rays = body->AddComponent<LateSwitchRays>();
    // Each call writes the shared vectors as well as one tier, so after the loop they hold the
    // values of seed 1. The call below puts them back to seed 0 and leaves tier 1 with the values
    // it had.
    for (int tier = 0; tier < 3; ++tier) Distinct(rays->vectors, rays->tiers[tier], 0.5f * tier);
    Distinct(rays->vectors, rays->tiers[0], 0.0f);  // the shared vectors of the first seed
    return rays;
}

std::vector<DrawnShape> Drawn() {
    return DebugDrawRecorder::Current().shapes();
}

// The drawn lines are the restated 204 of each tier in `tiers`, in order.
void ExpectTiers(const std::vector<DrawnShape>& lines, const LateSwitchRays& rays, const std::vector<int>& tiers) {
    // A wrong count ends the helper here; with extra lines, i / 204 could run past the end of
    // `tiers`.
    ASSERT_EQ(lines.size(), 204u * tiers.size());
    const Vector3 body = rays.transform()->position();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int tier = tiers[i / 204];
        // i = 203 is seq 204 of the first listed tier, i = 204 is seq 1 of the next.
        const int seq = static_cast<int>(i % 204) + 1;
        const RayLine expected = RestatedLine(seq, rays.tiers[tier - 1], body, rays.vectors);
        ASSERT_TRUE(BitEqual(lines[i].start, expected.start) && BitEqual(lines[i].end, expected.end) &&
                    BitEqual(lines[i].color, expected.color))
            << "tier " << tier << " seq " << seq;
    }
}

}  // namespace

// Nothing by default; nothing while showMainRaysOnly is set; each tier switch on its own; a change
// shows in the next late step, and every line lives one frame.
TEST(SwitchRays, TheSwitchesGateEachTier) {
    Runtime runtime;
    DebugDrawRecorder& recorder = DebugDrawRecorder::Current();
    LateSwitchRays* rays = MakeBody();
    runtime.RunFrame();
    EXPECT_TRUE(recorder.lastFrame().empty()) << "the defaults draw nothing";

    rays->switches = {true, true, true, true};
    runtime.RunFrame();
    EXPECT_TRUE(recorder.lastFrame().empty()) << "showMainRaysOnly suppresses every tier";

    // With tier 1 off, tier 2's lines come first in the frame; no gap is left for the missing
    // tier.
    rays->switches = {false, false, true, false};
    runtime.RunFrame();
    ExpectTiers(recorder.lastFrame(), *rays, {2});

    rays->switches = {false, true, true, true};
    runtime.RunFrame();
    ExpectTiers(recorder.lastFrame(), *rays, {1, 2, 3});

    rays->switches = {false, true, false, true};
    runtime.RunFrame();
    ExpectTiers(recorder.lastFrame(), *rays, {1, 3});

    // The frame before drew 408 lines, so an empty list shows that none of them was carried over.
    rays->switches = {};
    runtime.RunFrame();
    EXPECT_TRUE(recorder.lastFrame().empty()) << "no line outlives its frame";
}

// Per tier 84 red, 20 cyan and 100 blue lines, all shown for one frame and depth-tested.
TEST(SwitchRays, ATierDrawsItsThreeColours) {
    Runtime runtime;
    DebugDrawRecorder::Current();
    SwitchRayVectors v;
    SwitchRayTier t;
    Distinct(v, t);
    DrawSwitchRays(2, t, {false, false, true, false}, {}, v);
    int red = 0, cyan = 0, blue = 0;
    for (const DrawnShape& line : Drawn()) {
        // A bool adds 0 or 1. Red is 20 verticals and 64 rows, cyan is two lines at each of ten
        // surface columns, blue is two at each of ten switch points and 80 rows.
        red += BitEqual(line.color, Color(1, 0, 0, 1));
        cyan += BitEqual(line.color, Color(0, 1, 1, 1));
        blue += BitEqual(line.color, Color(0, 0, 1, 1));
        EXPECT_EQ(line.expiresAt, line.drawnAt);
        EXPECT_TRUE(line.depthTest);
    }
    EXPECT_EQ(red, 84);
    EXPECT_EQ(cyan, 20);
    EXPECT_EQ(blue, 100);
}

// Every seq, restated from the tables, bit for bit; and the worked examples as the tables write them.
TEST(SwitchRays, EverySeqHasItsColourAndEnds) {
    Runtime runtime;
    DebugDrawRecorder::Current();
    SwitchRayVectors v;
    SwitchRayTier t;
    Distinct(v, t);
    const Vector3 body(-3.25f, 0.75f, 8.5f);
    DrawSwitchRays(1, t, {false, true, false, false}, body, v);
    const std::vector<DrawnShape> lines = Drawn();
    ASSERT_EQ(lines.size(), 204u);
    for (int seq = 1; seq <= 204; ++seq) {
        const RayLine expected = RestatedLine(seq, t, body, v);
        const DrawnShape& line = lines[seq - 1];
        EXPECT_TRUE(BitEqual(line.start, expected.start) && BitEqual(line.end, expected.end)) << "seq " << seq;
        EXPECT_TRUE(BitEqual(line.color, expected.color)) << "seq " << seq;
    }

    // Short names let the examples read as plain sums. Their terms stand in the same left-to-right
    // order as in RestatedLine, which the bit comparison depends on.
    const Vector3 P = body + v.grabDetectorOrigin;
    const Vector3 &N = t.noSurfaceSpan, &NL = t.noSurfaceLeftOffset, &NR = t.noSurfaceRightOffset;
    const Vector3 &D = t.surfaceSideOffset, &E = t.switchPointOffset;
    const Vector3 &U = v.scaledUp, &R = v.scaledRight, &S = v.surfaceDetectorLengthOffset;
    const Vector3 &F = v.surfaceDetectorForwardOffset, &Su = v.surfaceDetectorHeightOffset;
    const Vector3 &Ss = v.surfaceDetectorWidthOffset, &Pu = v.underPlatformMaxSurfaceLevelHeightOffset;
    const Vector3 &Nu = v.noSurfaceDetectorHeightOffset, &Wu = v.wallInFrontDetectorUpOffset;
    const Vector3& Wh = v.wallInFrontDetectorHeightOffset;
    struct Example {
        int seq;
        Vector3 start;
        Vector3 end;
    };
    // These sums give station and row directly, without the index arithmetic of RestatedLine. Seq
    // 126 is i = 1 of the last block: left side, row 1 (0.375), from station 2 (S / 0.875) to
    // station 1 (S / 0.585).
    const Example examples[] = {
        {1, P + N / 0.585f - NL + U * 2.2f + Nu, P + N / 0.585f - NL + U * 0.3f - Nu},
        {2, P + N / 0.585f - NL + U * 0.3f - Nu, P + N / 0.585f - NL + U * 2.2f + Nu},
        {20, P - N / 1.75f + NR + U * 0.3f - Nu, P - N / 1.75f + NR + U * 2.2f + Nu},
        {21, P + S / 0.585f - R * 2.0f - Ss - D + F + U * 2.2f + Su,
         P + S / 0.585f - R * 2.0f - Ss - D + F + U * 0.3f - Su},
        {60, P - S / 1.75f + R * 2.67f + E + F + U * 1.5f + Pu, P - S / 1.75f + R * 2.67f + E + F + U * 2.2f + Su},
        {61, P + N / 0.875f - NL + Wu, P + N / 0.585f - NL + Wu},
        {76, P + N / 1.75f - NL + Wu + Wh * 2.405f, P + N / 0.875f - NL + Wu + Wh * 2.405f},
        {124, P - N / 1.75f + NR + Wu + Wh * 2.405f, P + NR + Wu + Wh * 2.405f},
        {126, P + S / 0.875f - R * 2.67f - E + F + Wu + Wh * 0.375f,
         P + S / 0.585f - R * 2.67f - E + F + Wu + Wh * 0.375f},
        {204, P - S / 0.875f + R * 2.67f + E + F + Wu + Wh * 2.405f,
         P + S / 0.585f + R * 2.67f + E + F + Wu + Wh * 2.405f},
    };
    for (const Example& e : examples) {
        EXPECT_TRUE(BitEqual(lines[e.seq - 1].start, e.start) && BitEqual(lines[e.seq - 1].end, e.end))
            << "seq " << e.seq;
    }
}

// Station 4 and row 0 carry no term at all, which only infinities show.
TEST(SwitchRays, NoTermIsNoTermNotTimesZero) {
    Runtime runtime;
    DebugDrawRecorder::Current();
    SwitchRayVectors v;
    SwitchRayTier t;
    Distinct(v, t);
    // An infinite span stays infinite when divided but turns into NaN when multiplied by zero, so
    // a station 4 written as a zero multiple would not be finite. One infinity reaches the
    // no-surface columns, the other the surface and switch-point columns.
    t.noSurfaceSpan = {engine::Mathf::Infinity, 0.0f, 0.0f};
    v.surfaceDetectorLengthOffset = {0.0f, 0.0f, engine::Mathf::Infinity};
    DrawSwitchRays(3, t, {false, false, false, true}, {}, v);
    const std::vector<DrawnShape> spans = Drawn();
    // These are the verticals at station 4 on both sides. Seq 33, for example, has i = 12 in its
    // block, and 12 / 4 + 1 = 4.
    for (int seq : {7, 8, 17, 18, 33, 34, 35, 36, 53, 54, 55, 56}) {
        EXPECT_TRUE(spans[seq - 1].start.IsFinite() && spans[seq - 1].end.IsFinite()) << "station 4, seq " << seq;
    }
    EXPECT_FALSE(spans[0].start.IsFinite()) << "station 1 divides the infinite span";
    // Left segment 3 is seq 77 to 84 and runs from station 4 to 3, so just its start is finite;
    // segment 4, seq 85 to 92, runs from station 5 to 4, so just its end is.
    for (int h = 0; h < 8; ++h) {
        EXPECT_TRUE(spans[77 + h - 1].start.IsFinite()) << "segment 3 starts at station 4";
        EXPECT_TRUE(spans[85 + h - 1].end.IsFinite()) << "segment 4 ends at station 4";
    }

    // Without the clear, the indices below would still find the lines of the first pass. Distinct
    // then makes both spans finite again, so an infinity in the second pass can come only from the
    // height offset.
    DebugDrawRecorder::Current().Clear();
    Distinct(v, t);
    v.wallInFrontDetectorHeightOffset = {0.0f, engine::Mathf::Infinity, 0.0f};
    DrawSwitchRays(3, t, {false, false, false, true}, {}, v);
    const std::vector<DrawnShape> rows = Drawn();
    for (int seq = 61; seq <= 204; ++seq) {
        // Both blocks begin on row 0 and repeat every eight lines: seq 69 is row 0 and must be
        // finite, seq 70 is row 1 and must not be.
        const int h = seq < 125 ? (seq - 61) % 8 : (seq - 125) % 8;
        const bool finite = rows[seq - 1].start.IsFinite() && rows[seq - 1].end.IsFinite();
        EXPECT_EQ(finite, h == 0) << "seq " << seq;
    }
}

// How the lines hang together: swapped pairs, shared ends, chained rows, one end for the five
// switch-point rows, a forward offset on both sides, a body that moves, zero vectors.
TEST(SwitchRays, TheLinesShareTheirStationsAndColumns) {
    Runtime runtime;
    DebugDrawRecorder& recorder = DebugDrawRecorder::Current();
    SwitchRayVectors v;
    SwitchRayTier t;
    Distinct(v, t);
    const Vector3 body(0.5f, -1.0f, 2.0f);
    DrawSwitchRays(1, t, {false, true, false, false}, body, v);
    // This is a copy, so it outlives the Clear below and can be compared with the lines of the
    // moved body.
    const std::vector<DrawnShape> l = recorder.shapes();
    const auto at = [&l](int seq) -> const DrawnShape& { return l[seq - 1]; };
    for (int j = 1; j <= 10; ++j) {
        EXPECT_TRUE(BitEqual(at(2 * j - 1).start, at(2 * j).end) && BitEqual(at(2 * j - 1).end, at(2 * j).start));
    }
    for (int column = 0; column < 20; ++column) {
        const int seq = 21 + 2 * column;  // k = 0 or 2
        // The first line of a pair starts at the column's top, and the second runs from the middle
        // up to that same point.
        EXPECT_TRUE(BitEqual(at(seq + 1).end, at(seq).start)) << "seq " << seq + 1;
    }
    for (int side = 0; side < 2; ++side) {
        for (int h = 0; h < 8; ++h) {
            for (int segment = 1; segment <= 3; ++segment) {
                // A segment starts at the station where the next one, eight lines on, ends. On the
                // left in row 0, seq 61 runs from station 2 to 1 and seq 69 from station 3 to 2.
                const int seq = 61 + 32 * side + 8 * (segment - 1) + h;
                EXPECT_TRUE(BitEqual(at(seq + 8).end, at(seq).start)) << "rows chain at seq " << seq;
            }
            // Rows from stations 3 to 6 must share the end of the row from station 2: on the left
            // in row 0, seq 133, 141, 149 and 157 against seq 125.
            for (int start = 3; start <= 6; ++start) {
                EXPECT_TRUE(BitEqual(at(125 + 40 * side + 8 * (start - 2) + h).end, at(125 + 40 * side + h).end));
            }
        }
    }
    // F moves both sides forward: it stays when the lateral terms of the two sides cancel.
    const Vector3 middle = (at(21).start + at(41).start) * 0.5f;
    // Seq 21 and 41 start at the tops of the left and right surface columns of station 1. Their
    // mean loses the sideways terms, and a mirrored forward offset would vanish with them. The two
    // sums round differently, hence the tolerance.
    const Vector3 unmirrored = body + v.grabDetectorOrigin + v.surfaceDetectorLengthOffset / 0.585f +
                               v.surfaceDetectorForwardOffset + v.scaledUp * 2.2f + v.surfaceDetectorHeightOffset;
    EXPECT_LT(Vector3::Distance(middle, unmirrored), 1e-5f);

    // The body moved: every end point moves with it.
    recorder.Clear();
    const Vector3 moved = body + Vector3(3.0f, 0.5f, -2.0f);
    DrawSwitchRays(1, t, {false, true, false, false}, moved, v);
    const std::vector<DrawnShape> m = recorder.shapes();
    for (int i = 0; i < 204; ++i) {
        // A different body position rounds differently in the sums, so the shift is compared
        // within 1e-5 and not bit for bit.
        EXPECT_TRUE(Vector3::Distance(m[i].start - l[i].start, moved - body) < 1e-5f) << "seq " << i + 1;
        EXPECT_TRUE(Vector3::Distance(m[i].end - l[i].end, moved - body) < 1e-5f) << "seq " << i + 1;
    }

    // All vectors zero: 204 lines of no length at the body.
    recorder.Clear();
    DrawSwitchRays(1, SwitchRayTier{}, {false, true, false, false}, body, SwitchRayVectors{});
    ASSERT_EQ(recorder.shapes().size(), 204u);
    for (const DrawnShape& line : recorder.shapes())
        EXPECT_TRUE(BitEqual(line.start, body) && BitEqual(line.end, body));
}

// With the default settings, the columns' sideways parts in units of scaledRight.
TEST(SwitchRays, TheDefaultColumnsStandWhereTheSettingsPutThem) {
    Runtime runtime;
    // The body stands unturned at the origin, so x is the sideways direction and the forward and
    // up terms add nothing to it.
    const LedgeSwitchLayout layout = LayoutFor({}, Quaternion::identity());
    const float R = layout.scaledRight.x;
    const float surface[] = {1.3f, 2.3f, 3.3f};
    const float switchPoint[] = {1.842f, 2.842f, 3.842f};
    const float noSurface[] = {1.032f, 0.947f, 0.843f};
    // The no-surface column's distance divided by the switch-point column's: for tier 1 about
    // 1.032 / 1.842 = 0.560.
    const float factor[] = {0.5601f, 0.3333f, 0.2194f};
    for (int tier = 1; tier <= 3; ++tier) {
        SCOPED_TRACE(tier);
        // Cleared for each tier, so that lines[0] is seq 1 of the tier being checked.
        DebugDrawRecorder::Current().Clear();
        SwitchRayVectors v;
        SwitchRayTier t;
        RaysFrom(layout, tier, v, t);
        SwitchRaySwitches on{false, tier == 1, tier == 2, tier == 3};
        DrawSwitchRays(tier, t, on, {}, v);
        const std::vector<DrawnShape> lines = Drawn();
        ASSERT_EQ(lines.size(), 204u);
        // Left columns have negative x, so the sign is turned to compare them with the same
        // positive distances as the right ones.
        EXPECT_NEAR(-lines[20].start.x / R, surface[tier - 1], 1e-5f) << "left surface column";
        EXPECT_NEAR(lines[40].start.x / R, surface[tier - 1], 1e-5f) << "right surface column";
        EXPECT_NEAR(-lines[22].start.x / R, switchPoint[tier - 1], 1e-5f) << "left switch-point column";
        EXPECT_NEAR(lines[0].start.x / -R, noSurface[tier - 1], 1e-3f) << "left no-surface column";
        EXPECT_NEAR(lines[10].start.x / R, noSurface[tier - 1], 1e-3f) << "right no-surface column";
        EXPECT_NEAR(lines[0].start.x / lines[22].start.x, factor[tier - 1], 1e-4f);
    }
}
