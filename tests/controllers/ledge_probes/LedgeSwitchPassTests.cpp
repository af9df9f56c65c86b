/*
 * Checks which linecasts one run of the ledge switch probes makes, in what order, and what it
 * writes back. The helpers rebuild the expected segments from the rig's pose and layout, path
 * casts first and target casts after, each with a text label. A test registers hits with the cast
 * log, runs the pass on the rig, then compares the recorded casts and the flags left in the rig's
 * families. Those families carry over between passes on one rig: path probes run before target
 * probes, so they judge by flags an earlier pass left. The last test covers the rotation timer
 * alone.
 */
#include "game/controllers/ledge_probes/LedgeSwitchProbes.h"

#include "tests/controllers/ledge_probes/SwitchCastTables.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

using namespace controllers;
using namespace controllers::test;
using engine::QueryKind;
using engine::QueryRecord;
using engine::Runtime;

namespace {

// The position, forward and rotation are all off the axes, so swapped components or a wrong sign
// change the segments. Forward is set by itself and does not match the rotation, so using one in
// place of the other shows up too.
ProbeRig DistinctRig() {
    ProbeRig rig;
    rig.layout = DistinctLayout();
    rig.body.position = {3.1f, -1.7f, 12.9f};
    rig.body.forward = Vector3(0.3f, 0.1f, 0.9f).normalized();
    rig.body.rotation = Quaternion::Euler(7.0f, 20.0f, -3.0f);
    return rig;
}

struct Expected {
    Segment segment;
    // More than message text: the tests pick the segments to hit by searching this label for " c3"
    // at its end and " target 3 " inside it, so a change of wording changes which casts hit.
    std::string what;
};

void ExpectCasts(const std::vector<QueryRecord>& casts, const std::vector<Expected>& expected, int mask) {
    // A fatal check, because the loop indexes both lists by the same i. It leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(casts.size(), expected.size());
    for (std::size_t i = 0; i < casts.size(); ++i) {
        const QueryRecord& q = casts[i];
        ASSERT_EQ(q.kind, QueryKind::Linecast) << expected[i].what;
        ASSERT_TRUE(BitEqual(q.origin, expected[i].segment.start) && BitEqual(q.end, expected[i].segment.end))
            << "cast " << i << ", " << expected[i].what << ": " << fmt::format("{} -> {}", q.origin, q.end)
            << " instead of " << fmt::format("{} -> {}", expected[i].segment.start, expected[i].segment.end);
        ASSERT_EQ(q.layerMask, mask) << expected[i].what;
    }
}

// The path probes' segments of one open pass in their order, every cast made.
std::vector<Expected> AllPathCasts(const ProbeRig& rig) {
    std::vector<Expected> out;
    for (bool left : {true, false}) {
        for (int member = 1; member <= 5; ++member) {
            for (int tier = 1; tier <= 3; ++tier) {
                const auto casts = PathCastsOf(rig, left, member, tier);
                // 2 sides x 5 members x 3 tiers x 27 casts = 810 segments. The nesting of the
                // loops is the expected cast order, so it can't be rearranged freely.
                for (int c = 0; c < 27; ++c) {
                    out.push_back({casts[c], fmt::format("{} path {} tier {} cast {}", left ? "left" : "right", member,
                                                         tier, c + 1)});
                }
            }
        }
    }
    return out;
}

void AddColumn(std::vector<Expected>& out, const Vector3& q, const LedgeSwitchLayout& l, const std::string& what) {
    const auto casts = TargetColumns::Casts(q, l);
    for (int c = 0; c < 3; ++c) out.push_back({casts[c], fmt::format("{} c{}", what, c + 1)});
}

// The target probes' segments of one open pass when every c3 hits a flat top (`c3Hits`) or when
// nothing is hit at all.
std::vector<Expected> AllTargetCasts(const ProbeRig& rig, bool c3Hits) {
    std::vector<Expected> out;
    for (bool left : {true, false}) {
        for (int station = 1; station <= 6; ++station) {
            const std::string probe = fmt::format("{} target {}", left ? "left" : "right", station);
            const auto switchPoint = [&](int tier) {
                AddColumn(out, ColumnsOf(rig, left, station, tier).switchPoint, rig.layout,
                          fmt::format("{} tier {} switch point", probe, tier));
                // The eight rungs follow only a switch point whose c3 hit, and station 6 has none
                // even then.
                if (!c3Hits || station == 6) return;
                const auto rungs = RungsOf(rig, left, station, tier);
                for (int k = 0; k < 8; ++k) {
                    out.push_back({rungs[k], fmt::format("{} tier {} rung {}", probe, tier, k + 1)});
                }
            };
            // Station 1 differs in two ways: it casts a tier's switch point only after that tier's
            // surface c3 has hit, and it finishes one tier before starting the next.
            if (station == 1) {
                for (int tier = 1; tier <= 3; ++tier) {
                    AddColumn(out, ColumnsOf(rig, left, station, tier).surface, rig.layout,
                              fmt::format("{} tier {} surface", probe, tier));
                    if (c3Hits) switchPoint(tier);
                }
                continue;
            }
            // From station 2 on, the surface columns of all three tiers come first, then the
            // switch points, which are cast whether or not a surface was hit.
            for (int tier = 1; tier <= 3; ++tier) {
                AddColumn(out, ColumnsOf(rig, left, station, tier).surface, rig.layout,
                          fmt::format("{} tier {} surface", probe, tier));
            }
            for (int tier = 1; tier <= 3; ++tier) switchPoint(tier);
        }
    }
    return out;
}

}  // namespace

// One open pass casts the path probes' 810 segments, then the target probes'; every start, end and
// mask is the restated one, bit for bit.
TEST(LedgeSwitchPass, AnOpenPassCastsTheRestatedSegmentsInOrder) {
    Runtime runtime;
    for (bool c3Hits : {false, true}) {
        SCOPED_TRACE(c3Hits ? "every c3 hits a flat top" : "nothing is hit");
        // A new rig and log for each round, since flags and hits from one round would otherwise
        // reach the next.
        ProbeRig rig = DistinctRig();
        CastLog log;
        std::vector<Expected> expected = AllPathCasts(rig);
        ASSERT_EQ(expected.size(), 810u);
        const std::vector<Expected> targets = AllTargetCasts(rig, c3Hits);
        expected.insert(expected.end(), targets.begin(), targets.end());
        if (c3Hits) {
            for (const Expected& e : targets) {
                // Picks the c3 of surface and switch point columns alike. Rung labels end in a
                // bare number, so rungs stay without a hit.
                if (e.what.ends_with(" c3")) log.HitOn(e.segment, HitAt(e.segment.end, Vector3::up()));
            }
        }
        RunLedgeSwitchProbes(rig.Pass());
        // With hits, each side has 42 casts at station 1 (3 tiers x (3 + 3 + 8)), 42 at each of
        // stations 2 to 5 (9 + 3 x 11) and 18 at station 6: 228, or 456 for both. Without hits it
        // is 9 + 5 x 18 = 99 a side, 198 in all.
        EXPECT_EQ(targets.size(), c3Hits ? 456u : 198u);
        EXPECT_EQ(log.casts.size(), c3Hits ? 1266u : 1008u);
        ExpectCasts(log.casts, expected, rig.layout.collisionLayers);
        for (bool left : {true, false}) {
            const SwitchSide side = left ? SwitchSide::Left : SwitchSide::Right;
            for (int tier = 1; tier <= 3; ++tier) {
                for (int station = 1; station <= 6; ++station) {
                    // Station 6 reports a ledge as well, though it casts no rungs.
                    EXPECT_EQ(SwitchCell(rig.families.switchLedgeFound, side, tier, station), c3Hits);
                    // Station 1 leaves its surface flag false even when its surface column hits.
                    EXPECT_EQ(SwitchCell(rig.families.switchSurfaceSeen, side, tier, station), c3Hits && station > 1);
                }
            }
        }
    }
}

// Each condition of the gate alone stops every probe: nothing is cast, no cell and no hit record
// changes. The next open pass's path probes then judge by the last open pass's target flags.
TEST(LedgeSwitchPass, AClosedGateCastsAndWritesNothing) {
    Runtime runtime;
    struct Case {
        const char* name;
        LedgeSwitchGate gate;
    };
    // Each gate differs from the open one, {true, false, true}, in exactly one field, so every
    // condition is shown to close it by itself.
    const Case cases[] = {
        {"not hanging", {false, false, true}},
        {"switching", {true, true, true}},
        {"switching not allowed", {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeRig rig = DistinctRig();
        CastLog log;
        // Ledges at station 3 only, every tier, both sides: path member 3 has its targets.
        for (const Expected& e : AllTargetCasts(rig, true)) {
            if (e.what.ends_with(" c3") && e.what.find(" target 3 ") != std::string::npos) {
                log.HitOn(e.segment, HitAt(e.segment.end, Vector3::up()));
            }
        }
        // This open pass fills the target flags at station 3. Its own path probes ran before those
        // flags were set.
        RunLedgeSwitchProbes(rig.Pass());
        const LedgeSwitchFamilies before = rig.families;
        const RaycastHit castHit = HitAt({1, 2, 3}, {0, 0, 1});
        const RaycastHit secondary = HitAt({4, 5, 6}, {0, 1, 0});
        // Recognisable values, put in after the open pass, so that any write by the closed pass
        // would show.
        rig.castHit = castHit;
        rig.secondaryCastHit = secondary;
        // Drops the open pass's casts, so the check for an empty log speaks for the closed pass
        // alone.
        log.casts.clear();

        rig.gate = c.gate;
        RunLedgeSwitchProbes(rig.Pass());
        EXPECT_TRUE(log.casts.empty());
        EXPECT_EQ(std::memcmp(&rig.families, &before, sizeof before), 0) << "a family changed";
        EXPECT_TRUE(BitEqual(rig.castHit.point, castHit.point) && BitEqual(rig.castHit.normal, castHit.normal));
        EXPECT_TRUE(BitEqual(rig.secondaryCastHit.point, secondary.point));

        // Open again, the body still: member 3 is clear at once on the targets two passes old.
        rig.gate = {true, false, true};
        // The path probes read the station 3 flags kept from the first pass, before this pass's
        // target probes run. Member 2 stays false because no ledge was found at station 2.
        RunLedgeSwitchProbes(rig.Pass());
        for (SwitchSide side : {SwitchSide::Left, SwitchSide::Right}) {
            for (int tier = 1; tier <= 3; ++tier) {
                EXPECT_TRUE(SwitchCell(rig.families.switchPathClear, side, tier, 3));
                EXPECT_FALSE(SwitchCell(rig.families.switchPathClear, side, tier, 2));
            }
        }
    }
}

TEST(LedgeSwitchPass, TheRotationTimerCountsStillPasses) {
    Quaternion last(0.0f, 0.0f, 0.0f, 0.0f);
    float still = 0.0f;
    const Quaternion q = Quaternion::Euler(0.0f, 30.0f, 0.0f);
    UpdateRotationStillTime(q, last, still);
    EXPECT_EQ(still, 0.0f) << "the all-zero rotation of a new controller equals nothing";
    UpdateRotationStillTime(q, last, still);
    UpdateRotationStillTime(q, last, still);
    // Three calls with the same rotation give two steps: the first only stores it, the next two
    // add 0.01 each. The sum is written as the same float addition, so exact comparison holds.
    EXPECT_EQ(still, 0.01f + 0.01f);
    const Quaternion nearly(q.x, q.y + 1e-4f, q.z, q.w);
    UpdateRotationStillTime(nearly, last, still);
    EXPECT_GT(still, 0.02f) << "nearly equal rotations are equal";
    // One degree of turn is enough to count as a change: the time returns to zero and the new
    // rotation becomes the one to compare with.
    UpdateRotationStillTime(Quaternion::Euler(0.0f, 31.0f, 0.0f), last, still);
    EXPECT_EQ(still, 0.0f);
    EXPECT_TRUE(last == Quaternion::Euler(0.0f, 31.0f, 0.0f));
}
