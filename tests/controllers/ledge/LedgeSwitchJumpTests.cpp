#include "tests/controllers/ledge/LedgeFixture.h"

#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

namespace controllers::test {
namespace {

using engine::Vector3;

// The other wording of the target rule: stations 1 to 5 in turn, the first whose ledge is found,
// surface seen (from station 2), path clear, and after which no station up to 6 has anything.
bool FirstQualifyingStation(const LedgeSwitchFamilies& f, SwitchSide side, int tier, int& station) {
    for (int s = 1; s <= 5; ++s) {
        if (!SwitchCell(f.switchLedgeFound, side, tier, s)) continue;
        if (s >= 2 && !SwitchCell(f.switchSurfaceSeen, side, tier, s)) continue;
        if (!SwitchCell(f.switchPathClear, side, tier, s)) continue;
        bool later = false;
        for (int t = s + 1; t <= 6; ++t) {
            later = later || SwitchCell(f.switchSurfaceSeen, side, tier, t) ||
                    SwitchCell(f.switchLedgeFound, side, tier, t);
        }
        if (later) continue;
        station = s;
        return true;
    }
    return false;
}

// Every combination of one tier's cells: both wordings choose the same station, or none.
TEST(LedgeSwitchTarget, BothWordingsOfTheRuleAgree) {
    LedgeSwitchFamilies f{};
    for (int bits = 0; bits < (1 << 16); ++bits) {
        for (int k = 1; k <= 6; ++k) SwitchCell(f.switchLedgeFound, SwitchSide::Right, 2, k) = (bits >> (k - 1)) & 1;
        for (int k = 2; k <= 6; ++k) SwitchCell(f.switchSurfaceSeen, SwitchSide::Right, 2, k) = (bits >> (k + 4)) & 1;
        for (int k = 1; k <= 5; ++k) SwitchCell(f.switchPathClear, SwitchSide::Right, 2, k) = (bits >> (k + 10)) & 1;
        int a = 0;
        int b = 0;
        const bool chosen = LedgeSwitchTargetIn(f, SwitchSide::Right, 2, a);
        ASSERT_EQ(chosen, FirstQualifyingStation(f, SwitchSide::Right, 2, b)) << bits;
        if (chosen) {
            ASSERT_EQ(a, b) << bits;
        }
    }
}

class SwitchJump : public LedgeWorld {
protected:
    LedgeClimbController* Hang() {
        Platform();
        LedgeClimbController* ledge = Spawn(Body::Mover, {0.0f, 0.006f, 0.09f});
        ledge->grabbedOn = true;
        Step(2);
        return ledge;
    }
    // A ledge found at the second position of the first right tier, `offset` from the body.
    static void Offer(LedgeClimbController& ledge, const Vector3& offset) {
        ledge.switchLedgeFound = {};
        ledge.switchSurfaceSeen = {};
        ledge.switchPathClear = {};
        SwitchCell(ledge.switchLedgeFound, SwitchSide::Right, 1, 2) = true;
        SwitchCell(ledge.switchSurfaceSeen, SwitchSide::Right, 1, 2) = true;
        SwitchCell(ledge.switchPathClear, SwitchSide::Right, 1, 2) = true;
        SwitchCell(ledge.switchHangPoint, SwitchSide::Right, 1, 2) = ledge.transform()->position() + offset;
    }
};

TEST_F(SwitchJump, OnlyAnAlmostFullStickStartsAJump) {
    LedgeClimbController* ledge = Hang();
    Offer(*ledge, {2.0f, 0.0f, 0.0f});
    Stick(0.6f, 0.0f);
    Step();
    ledge->ChooseRightSwitchTarget();
    EXPECT_FALSE(ledge->switchingLedge);
    Stick(1.0f, 0.0f);
    Step();
    Offer(*ledge, {2.0f, 0.0f, 0.0f});
    ledge->ChooseLeftSwitchTarget();
    EXPECT_FALSE(ledge->switchingLedge) << "the left chooser reads the left side";
    ledge->ChooseRightSwitchTarget();
    EXPECT_TRUE(ledge->switchingLedge);
}

// Up over the arc, past its apex, down to the target's height and in within 0.3 of it.
TEST_F(SwitchJump, TheArc) {
    LedgeClimbController* ledge = Hang();
    Stick(1.0f, 0.0f);
    Step();
    const Vector3 start = ledge->transform()->position();
    Offer(*ledge, {2.0f, 0.0f, 0.0f});
    ledge->ChooseRightSwitchTarget();
    ASSERT_TRUE(ledge->switchingLedge);
    const Vector3 target = ledge->switchTarget;
    float highest = start.y;
    bool pastApex = false;
    int steps = 0;
    while (ledge->switchingLedge && steps < 200) {
        ledge->MoveSwitchJump();
        highest = std::max(highest, ledge->transform()->position().y);
        pastApex = pastApex || ledge->switchPastApex;
        ++steps;
    }
    EXPECT_FALSE(ledge->switchingLedge);
    EXPECT_TRUE(pastApex);
    EXPECT_GT(highest, target.y + 0.2f);
    EXPECT_LT(Vector3::Distance(ledge->transform()->position(), target), 0.3f);
    EXPECT_EQ(ledge->GetComponent<engine::Animator>()->GetFloat("ledgeSpeed"), 0.0f);
}

// With switching disallowed a started jump is dropped at the step's end, the body unmoved.
TEST_F(SwitchJump, DisallowedIsDroppedAtTheStepsEnd) {
    LedgeClimbController* ledge = Hang();
    Stick(1.0f, 0.0f);
    Step();
    ledge->ledgeSwitchingDetectors.allowLedgeSwitching = false;
    Offer(*ledge, {2.0f, 0.0f, 0.0f});
    ledge->ChooseRightSwitchTarget();
    EXPECT_TRUE(ledge->switchingLedge);
    const Vector3 before = ledge->transform()->position();
    ledge->MoveSwitchJump();
    EXPECT_FALSE(ledge->switchingLedge);
    EXPECT_EQ(ledge->transform()->position(), before);
}

// Mended: a target at the body would make the arc rate infinite; the jump arrives at once.
TEST_F(SwitchJump, ATargetAtTheBodyArrivesAtOnce) {
    LedgeClimbController* ledge = Hang();
    Stick(1.0f, 0.0f);
    Step();
    Offer(*ledge, {0.0f, -ledge->adjustedOnLedgeHeight / 10.0f, 0.0f});
    ledge->ChooseRightSwitchTarget();
    EXPECT_FALSE(ledge->switchingLedge);
    const Vector3 p = ledge->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_LT(Vector3::Distance(p, ledge->switchTarget), 1e-4f);
}

}  // namespace
}  // namespace controllers::test
