#include "game/controllers/ledge_probes/SwitchTargetProbes.h"

#include "tests/controllers/ledge_probes/SwitchCastTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace controllers;
using namespace controllers::test;
using engine::Mathf;
using engine::QueryRecord;
using engine::Runtime;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

ProbeRig DefaultRig() {
    ProbeRig rig;
    rig.layout = LayoutFor(rig.body.position, rig.body.rotation);
    return rig;
}

bool& Found(ProbeRig& rig, SwitchSide side, int tier, int station) {
    return SwitchCell(rig.families.switchLedgeFound, side, tier, station);
}
bool& Seen(ProbeRig& rig, SwitchSide side, int tier, int station) {
    return SwitchCell(rig.families.switchSurfaceSeen, side, tier, station);
}
Vector3& Hang(ProbeRig& rig, SwitchSide side, int tier, int station) {
    return SwitchCell(rig.families.switchHangPoint, side, tier, station);
}

bool Cast(const std::vector<QueryRecord>& casts, const Segment& s) {
    for (const QueryRecord& q : casts) {
        if (BitEqual(q.origin, s.start) && BitEqual(q.end, s.end)) return true;
    }
    return false;
}

int CountOn(const std::vector<QueryRecord>& casts, const std::array<Segment, 3>& column) {
    int n = 0;
    for (const Segment& s : column) n += Cast(casts, s) ? 1 : 0;
    return n;
}

// The slope of a normal, restated: arc cosine of the clamped y, times 57.2958.
float Slope(const Vector3& n) {
    return std::acos(Mathf::Clamp(n.y, -1.0f, 1.0f)) * 57.2958f;
}

}  // namespace

// (c1 misses and c2 hits) or c3 hits, with short circuit: two casts whenever the first clause
// settles it or c1 hits, three when c1 and c2 both miss.
TEST(SwitchTargetProbes, TheColumnTestShortCircuits) {
    Runtime runtime;
    struct Case {
        const char* name;
        bool c1, c2, c3;
        int casts;
        bool found;
    };
    const Case cases[] = {
        {"nothing within reach", false, false, false, 3, false},
        {"a top between p1 and p3, nothing above", false, true, false, 2, true},
        {"something above, a top above p4", true, false, true, 2, true},
        {"something above, a top only below p4", true, true, false, 2, false},
        {"c3 alone", false, false, true, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeRig rig = DefaultRig();
        CastLog log;
        const auto column = TargetColumns::Casts(ColumnsOf(rig, false, 3, 2).surface, rig.layout);
        const bool hits[] = {c.c1, c.c2, c.c3};
        for (int k = 0; k < 3; ++k) {
            if (hits[k]) log.HitOn(column[k], HitAt(column[k].end, Vector3::up()));
        }
        ProbeSwitchTargetRight3(rig.Pass());
        EXPECT_EQ(CountOn(log.casts, column), c.casts);
        EXPECT_EQ(Seen(rig, SwitchSide::Right, 2, 3), c.found);
    }

    // The switch-point test: c2 finds a face too steep; the cell is false and c3 is not cast.
    ProbeRig rig = DefaultRig();
    CastLog log;
    const auto column = TargetColumns::Casts(ColumnsOf(rig, true, 2, 1).switchPoint, rig.layout);
    log.HitOn(column[1], HitAt(column[1].end, NormalAt(60.0f)));
    ProbeSwitchTargetLeft2(rig.Pass());
    EXPECT_FALSE(Found(rig, SwitchSide::Left, 1, 2));
    EXPECT_EQ(CountOn(log.casts, column), 2);
}

// The slope check: an angle equal to the limit passes (a normal built at 25 degrees need not
// compute 25), a normal whose y rounds above 1 is level, and a negative limit passes nothing.
TEST(SwitchTargetProbes, TheSlopeLimitIsInclusive) {
    Runtime runtime;
    const float at25 = Slope(NormalAt(25.0f));
    struct Case {
        const char* name;
        Vector3 normal;
        float limit;
        bool found;
    };
    const Case cases[] = {
        {"equal to the limit", NormalAt(25.0f), at25, true},
        {"a float steeper than the limit", NormalAt(25.0f), std::nextafter(at25, 0.0f), false},
        {"y just above 1", {0.0f, 1.0000001f, 0.0f}, 0.0f, true},
        {"a vertical face", {1.0f, 0.0f, 0.0f}, 25.0f, false},
        {"a negative limit", Vector3::up(), -0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeRig rig = DefaultRig();
        rig.layout.ledgeAngleLimit = c.limit;
        CastLog log;
        const auto column = TargetColumns::Casts(ColumnsOf(rig, false, 6, 3).switchPoint, rig.layout);
        log.HitOn(column[1], HitAt(column[1].end, c.normal));
        ProbeSwitchTargetRight6(rig.Pass());
        EXPECT_EQ(Found(rig, SwitchSide::Right, 3, 6), c.found);
    }
}

// At stations 2 to 6 the surface and switch-point cells of a tier are measured apart; station 6
// has no ladder and no hang point.
TEST(SwitchTargetProbes, StationsTwoToSixKeepTheirCellsApart) {
    Runtime runtime;
    for (int station = 2; station <= 6; ++station) {
        SCOPED_TRACE(station);
        for (bool surfaceHit : {false, true}) {
            ProbeRig rig = DefaultRig();
            CastLog log;
            const TargetColumns columns = ColumnsOf(rig, true, station, 2);
            const auto surface = TargetColumns::Casts(columns.surface, rig.layout);
            const auto point = TargetColumns::Casts(columns.switchPoint, rig.layout);
            if (surfaceHit) {
                log.HitOn(surface[1], HitAt(surface[1].end, Vector3::up()));
            } else {
                log.HitOn(point[1], HitAt(point[1].end, Vector3::up()));
            }
            const Vector3 mark(9.0f, 9.0f, 9.0f);
            Hang(rig, SwitchSide::Left, 2, 6) = mark;
            ProbeSwitchTarget(rig.Pass(), SwitchSide::Left, station);
            EXPECT_EQ(Seen(rig, SwitchSide::Left, 2, station), surfaceHit);
            EXPECT_EQ(Found(rig, SwitchSide::Left, 2, station), !surfaceHit);
            EXPECT_FALSE(Seen(rig, SwitchSide::Left, 1, station));
            EXPECT_TRUE(BitEqual(Hang(rig, SwitchSide::Left, 2, 6), mark)) << "position 6 has no hang point";
        }
    }
}

// Station 1 casts a tier's switch point only when the tier's surface test holds: every tier, both
// sides. Without it the ledge is not found and the secondary record is not touched.
TEST(SwitchTargetProbes, StationOneGatesEveryTierOnItsSurfaceTest) {
    Runtime runtime;
    for (SwitchSide side : {SwitchSide::Left, SwitchSide::Right}) {
        const bool left = side == SwitchSide::Left;
        for (bool surfaceHolds : {false, true}) {
            ProbeRig rig = DefaultRig();
            CastLog log;
            for (int tier = 1; tier <= 3; ++tier) {
                const TargetColumns columns = ColumnsOf(rig, left, 1, tier);
                const auto surface = TargetColumns::Casts(columns.surface, rig.layout);
                const auto point = TargetColumns::Casts(columns.switchPoint, rig.layout);
                if (surfaceHolds) log.HitOn(surface[1], HitAt(surface[1].end, Vector3::up()));
                log.HitOn(point[1], HitAt(point[1].end, Vector3::up()));
            }
            const RaycastHit mark = HitAt({7, 7, 7}, {0, 0, -1});
            rig.secondaryCastHit = mark;
            ProbeSwitchTarget(rig.Pass(), side, 1);
            for (int tier = 1; tier <= 3; ++tier) {
                SCOPED_TRACE(fmt::format("{} tier {}", left ? "left" : "right", tier));
                EXPECT_EQ(Found(rig, side, tier, 1), surfaceHolds);
                const auto point = TargetColumns::Casts(ColumnsOf(rig, left, 1, tier).switchPoint, rig.layout);
                EXPECT_EQ(CountOn(log.casts, point), surfaceHolds ? 2 : 0);
            }
            EXPECT_EQ(BitEqual(rig.secondaryCastHit.point, mark.point), !surfaceHolds);
            EXPECT_EQ(log.casts.size(), surfaceHolds ? 3u * (2 + 2 + 8) : 3u * 3);
        }
    }
}

// The wall ladder stops at the first rung whose hit computes 45 degrees or steeper and places the
// hang point against that wall, pushed out by the station's divisor; gentle hits pass.
TEST(SwitchTargetProbes, TheLadderEndsAtTheFirstWall) {
    Runtime runtime;
    constexpr float kPush[] = {6.5f, 5.5f, 3.8f, 2.9f, 2.6f};
    Vector3 wallNormal = NormalAt(45.0f);
    if (Slope(wallNormal) < 45.0f) wallNormal = NormalAt(45.001f);
    ASSERT_GE(Slope(wallNormal), 45.0f);
    for (int station = 1; station <= 5; ++station) {
        SCOPED_TRACE(station);
        ProbeRig rig = DefaultRig();
        rig.layout.detectorLengthScale = 0.9f;
        rig.layout.detectorHeightScale = 1.3f;
        CastLog log;
        const TargetColumns columns = ColumnsOf(rig, false, station, 1);
        const auto surface = TargetColumns::Casts(columns.surface, rig.layout);
        const auto point = TargetColumns::Casts(columns.switchPoint, rig.layout);
        const Vector3 top(1.5f, 1.2f, 0.7f);
        log.HitOn(surface[1], HitAt(surface[1].end, Vector3::up()));
        log.HitOn(point[1], HitAt(top, Vector3::up()));
        const auto rungs = RungsOf(rig, false, station, 1);
        const Vector3 wallPoint(1.6f, 0.9f, 1.1f);
        log.HitOn(rungs[1], HitAt({1, 1, 1}, NormalAt(44.9f)));
        log.HitOn(rungs[2], HitAt(wallPoint, wallNormal));
        log.HitOn(rungs[3], HitAt({2, 2, 2}, {0, 0, -1}));
        ProbeSwitchTarget(rig.Pass(), SwitchSide::Right, station);
        EXPECT_TRUE(Found(rig, SwitchSide::Right, 1, station));
        for (int k = 0; k < 8; ++k) EXPECT_EQ(Cast(log.casts, rungs[k]), k <= 2) << "rung " << k + 1;
        const float L = rig.layout.detectorLengthScale;
        const Vector3 expected = Vector3(wallPoint.x, top.y - 1.15f * rig.layout.detectorHeightScale, wallPoint.z) +
                                 wallNormal / (kPush[station - 1] / L);
        EXPECT_TRUE(BitEqual(Hang(rig, SwitchSide::Right, 1, station), expected));
    }
}

// With no wall the hang point is the ledge top set back along the level part of the forward axis
// by 1.1 lengths, lowered by 1.15 heights and raised by a tenth of the hanging height.
TEST(SwitchTargetProbes, AnAllClearLadderSetsTheHangPointBackFromTheTop) {
    Runtime runtime;
    ProbeRig rig;
    rig.body.position = {2.0f, 1.0f, -3.0f};
    rig.body.rotation = Quaternion::Euler(10.0f, 37.0f, 0.0f);
    rig.body.forward = rig.body.rotation * Vector3::forward();
    rig.layout = LayoutFor(rig.body.position, rig.body.rotation);
    CastLog log;
    const auto point = TargetColumns::Casts(ColumnsOf(rig, true, 4, 3).switchPoint, rig.layout);
    const Vector3 T(0.4f, 2.25f, -1.9f);
    log.HitOn(point[1], HitAt(T, Vector3::up()));
    const auto rungs = RungsOf(rig, true, 4, 3);
    log.HitOn(rungs[5], HitAt({5, 5, 5}, NormalAt(30.0f)));  // gentle: passes
    ProbeSwitchTargetLeft4(rig.Pass());
    ASSERT_TRUE(Found(rig, SwitchSide::Left, 3, 4));
    const Vector3& f = rig.body.forward;
    const float L = rig.layout.detectorLengthScale;
    const float H = rig.layout.detectorHeightScale;
    const Vector3 expected(T.x - f.x * L - f.x * L / 10.0f, T.y - 1.15f * H + rig.layout.adjustedOnLedgeHeight / 10.0f,
                           T.z - f.z * L - f.z * L / 10.0f);
    EXPECT_TRUE(BitEqual(Hang(rig, SwitchSide::Left, 3, 4), expected));
    EXPECT_EQ(log.casts.size(), 9u + 3u + 3u + 2u + 8u) << "nine surface casts, two misses, c1 and c2, eight rungs";

    // Next pass the top is gone: not found, and the old point stays.
    CastLog empty;
    ProbeSwitchTargetLeft4(rig.Pass());
    EXPECT_FALSE(Found(rig, SwitchSide::Left, 3, 4));
    EXPECT_TRUE(BitEqual(Hang(rig, SwitchSide::Left, 3, 4), expected));
}

// Mended: geometry that is not finite never reads as a ledge. A non-finite segment is not cast and
// counts as a hit; a non-finite hit counts as a hit; neither passes a slope test; the tier reports
// no ledge and keeps its hang point.
TEST(SwitchTargetProbes, NonFiniteGeometryIsNeverALedge) {
    Runtime runtime;
    const Vector3 mark(4.0f, 5.0f, 6.0f);
    struct Case {
        const char* name;
        void (*spoil)(ProbeRig& rig, CastLog& log);
    };
    const Case cases[] = {
        {"a NaN switch-point column", [](ProbeRig& rig, CastLog&) { rig.layout.firstSwitchPointSideOffset.x = kNaN; }},
        {"an infinite reach",
         [](ProbeRig& rig, CastLog&) { rig.layout.surfaceDetectorLengthOffset.z = engine::Mathf::Infinity; }},
        {"a NaN normal",
         [](ProbeRig& rig, CastLog& log) {
             const auto point = TargetColumns::Casts(ColumnsOf(rig, false, 2, 1).switchPoint, rig.layout);
             log.HitOn(point[1], HitAt(point[1].end, {kNaN, kNaN, kNaN}));
         }},
        {"an infinite ledge top",
         [](ProbeRig& rig, CastLog& log) {
             const auto point = TargetColumns::Casts(ColumnsOf(rig, false, 2, 1).switchPoint, rig.layout);
             log.HitOn(point[1], HitAt({0.0f, engine::Mathf::Infinity, 0.0f}, Vector3::up()));
         }},
        {"a rung hit with a NaN point",
         [](ProbeRig& rig, CastLog& log) {
             log.HitOn(RungsOf(rig, false, 2, 1)[4], HitAt({kNaN, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}));
         }},
        {"a height scale that overflows the hang point",
         [](ProbeRig& rig, CastLog&) { rig.layout.detectorHeightScale = std::numeric_limits<float>::max(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeRig rig = DefaultRig();
        rig.layout.ledgeAngleLimit = 180.0f;  // an empty record's 90 degrees would pass
        CastLog log;
        c.spoil(rig, log);
        const auto point = TargetColumns::Casts(ColumnsOf(rig, false, 2, 1).switchPoint, rig.layout);
        log.HitOn(point[1], HitAt(point[1].end, Vector3::up()));
        Hang(rig, SwitchSide::Right, 1, 2) = mark;
        ProbeSwitchTargetRight2(rig.Pass());
        EXPECT_FALSE(Found(rig, SwitchSide::Right, 1, 2));
        EXPECT_TRUE(BitEqual(Hang(rig, SwitchSide::Right, 1, 2), mark));
        for (const QueryRecord& q : log.casts) {
            EXPECT_TRUE(q.origin.IsFinite() && q.end.IsFinite()) << "a non-finite segment was cast";
        }
    }
}
