#include "game/controllers/ledge_probes/SwitchPathProbes.h"

#include "tests/controllers/ledge_probes/SwitchCastTables.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace controllers;
using namespace controllers::test;
using engine::QueryRecord;
using engine::Runtime;

namespace {

ProbeRig DefaultRig() {
    ProbeRig rig;
    rig.layout = LayoutFor(rig.body.position, rig.body.rotation);
    return rig;
}

// The target flags that let member k of a tier succeed: a ledge (and from 2 on a surface) at k.
void OfferTarget(ProbeRig& rig, SwitchSide side, int tier, int member) {
    SwitchCell(rig.families.switchLedgeFound, side, tier, member) = true;
    if (member >= 2) SwitchCell(rig.families.switchSurfaceSeen, side, tier, member) = true;
}

bool Clear(const ProbeRig& rig, SwitchSide side, int tier, int member) {
    return SwitchCell(rig.families.switchPathClear, side, tier, member);
}
float ClearTime(const ProbeRig& rig, SwitchSide side, int tier, int member) {
    return SwitchCell(rig.families.switchPathClearTime, side, tier, member);
}

}  // namespace

// A body that turns every pass needs eleven consecutive successes (ten additions of 0.01 stay just
// below 0.1); a still body is clear on its first. A failure starts the count again.
TEST(SwitchPathProbes, TheClearFlagIsDebounced) {
    Runtime runtime;
    CastLog log;
    ProbeRig rig = DefaultRig();
    OfferTarget(rig, SwitchSide::Right, 2, 3);
    float expected = 0.0f;
    for (int pass = 1; pass <= 11; ++pass) {
        ProbeSwitchPathRight3(rig.Pass());
        expected += 0.01f;
        EXPECT_EQ(ClearTime(rig, SwitchSide::Right, 2, 3), expected) << "pass " << pass;
        EXPECT_EQ(Clear(rig, SwitchSide::Right, 2, 3), pass == 11) << "pass " << pass;
    }
    EXPECT_EQ(expected - 0.01f, 0.0999999866f);

    SwitchCell(rig.families.switchLedgeFound, SwitchSide::Right, 2, 3) = false;
    ProbeSwitchPathRight3(rig.Pass());
    EXPECT_EQ(ClearTime(rig, SwitchSide::Right, 2, 3), 0.0f);
    EXPECT_FALSE(Clear(rig, SwitchSide::Right, 2, 3));

    OfferTarget(rig, SwitchSide::Right, 2, 3);
    ProbeSwitchPathRight3(rig.Pass());
    EXPECT_FALSE(Clear(rig, SwitchSide::Right, 2, 3)) << "the count starts again";
    rig.rotationStillTime = 0.01f;
    ProbeSwitchPathRight3(rig.Pass());
    EXPECT_TRUE(Clear(rig, SwitchSide::Right, 2, 3)) << "a still body is clear at once";
    EXPECT_EQ(ClearTime(rig, SwitchSide::Right, 2, 3), 0.02f);
}

// A hit ends its tier at once; the other tiers of the call are cast and judged as usual.
TEST(SwitchPathProbes, AHitEndsItsTierOnly) {
    Runtime runtime;
    ProbeRig rig = DefaultRig();
    rig.rotationStillTime = 0.01f;
    for (int tier = 1; tier <= 3; ++tier) OfferTarget(rig, SwitchSide::Left, tier, 4);
    CastLog log;
    log.HitOn(PathCastsOf(rig, true, 4, 2)[13], HitAt({}, {0, 0, -1}));
    ProbeSwitchPathLeft4(rig.Pass());
    EXPECT_EQ(log.casts.size(), 27u + 14u + 27u);
    EXPECT_TRUE(Clear(rig, SwitchSide::Left, 1, 4));
    EXPECT_FALSE(Clear(rig, SwitchSide::Left, 2, 4));
    EXPECT_EQ(ClearTime(rig, SwitchSide::Left, 2, 4), 0.0f);
    EXPECT_TRUE(Clear(rig, SwitchSide::Left, 3, 4));
}

// The target flags are read after the 27 casts: wrong flags fail the tier with every cast made.
// Member 1 reads no surface flag at position 1; member 5 needs position 6 clear.
TEST(SwitchPathProbes, TheTargetFlagsDecideAfterTheCasts) {
    Runtime runtime;
    enum Family { Found, Seen };
    struct Cell {
        Family family;
        int position;
    };
    struct Case {
        const char* name;
        int member;
        std::vector<Cell> set;
        bool clear;
    };
    const Case cases[] = {
        {"as needed", 3, {{Found, 3}, {Seen, 3}}, true},
        {"no ledge at k", 3, {{Seen, 3}}, false},
        {"no surface at k", 3, {{Found, 3}}, false},
        {"a surface at k + 1", 3, {{Found, 3}, {Seen, 3}, {Seen, 4}}, false},
        {"a ledge at k + 1", 3, {{Found, 3}, {Seen, 3}, {Found, 4}}, false},
        {"member 1: a ledge, no surface cell", 1, {{Found, 1}}, true},
        {"member 1: a surface cell set anyway", 1, {{Found, 1}, {Seen, 1}}, true},
        {"member 1: a surface at 2", 1, {{Found, 1}, {Seen, 2}}, false},
        {"member 5: a ledge at 6", 5, {{Found, 5}, {Seen, 5}, {Found, 6}}, false},
        {"member 5: a surface at 6", 5, {{Found, 5}, {Seen, 5}, {Seen, 6}}, false},
        {"member 5: 6 clear", 5, {{Found, 5}, {Seen, 5}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeRig rig = DefaultRig();
        rig.rotationStillTime = 0.01f;
        for (const Cell& cell : c.set) {
            auto& family = cell.family == Found ? rig.families.switchLedgeFound : rig.families.switchSurfaceSeen;
            SwitchCell(family, SwitchSide::Right, 1, cell.position) = true;
        }
        CastLog log;
        ProbeSwitchPath(rig.Pass(), SwitchSide::Right, c.member);
        EXPECT_EQ(Clear(rig, SwitchSide::Right, 1, c.member), c.clear);
        EXPECT_EQ(log.casts.size(), 81u) << "every tier casts all 27";
    }
}

// Mended: settings that leave a switch-path offset or the gap point non-finite (a ratio whose
// divisor is zero) fail the tier instead of casting nothing and calling the way clear.
TEST(SwitchPathProbes, NonFiniteGeometryFailsItsTier) {
    Runtime runtime;
    struct Case {
        const char* name;
        void (*spoil)(LedgeSwitchLayout& layout);
        std::size_t castsOfTierOne;
    };
    const Case cases[] = {
        {"a NaN switch-path offset",
         [](LedgeSwitchLayout& l) {
             l.firstLeftSwitchPathOffset = Vector3(std::numeric_limits<float>::quiet_NaN(), 0, 0);
         },
         5},
        {"the gap ratio divides by zero",
         [](LedgeSwitchLayout& l) { l.noSurfaceWidth = -2.0f - l.firstNoSurfaceWidth; }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeRig rig = DefaultRig();
        rig.rotationStillTime = 0.01f;
        c.spoil(rig.layout);
        for (int tier = 1; tier <= 3; ++tier) OfferTarget(rig, SwitchSide::Left, tier, 2);
        CastLog log;
        ProbeSwitchPathLeft2(rig.Pass());
        EXPECT_FALSE(Clear(rig, SwitchSide::Left, 1, 2));
        EXPECT_TRUE(Clear(rig, SwitchSide::Left, 2, 2));
        EXPECT_TRUE(Clear(rig, SwitchSide::Left, 3, 2));
        EXPECT_EQ(log.casts.size(), c.castsOfTierOne + 27u + 27u);
        for (const QueryRecord& q : log.casts) {
            EXPECT_TRUE(q.origin.IsFinite() && q.end.IsFinite()) << "a non-finite segment was cast";
        }
    }
}
