#include "game/controllers/ledge_probes/SwitchTargetProbes.h"

#include "game/controllers/ledge_probes/SwitchCast.h"

#include <array>

namespace controllers {

namespace {

using engine::RaycastHit;
using engine::Vector3;

// Forward term of each station: surfaceDetectorLengthOffset divided by this (0: no term).
constexpr std::array<float, kSwitchPositions> kStationDivisor = {0.585f, 0.875f, 1.75f, 0.0f, -1.75f, -0.875f};

// The wall ladder of stations 1–5: the forward terms of its lower (rungs 1–4) and upper rungs, as
// divisors of surfaceDetectorLengthOffset (0: no term), and the divisor of the wall push.
struct LadderStation {
    float lowerStart;
    float lowerEnd;
    float upperStart;
    float upperEnd;
    float wallPush;
};
constexpr std::array<LadderStation, 5> kLadder = {{
    {1.75f, 0.585f, 0.875f, 0.585f, 6.5f},
    {0.0f, 0.875f, 1.75f, 0.585f, 5.5f},
    {-1.75f, 1.75f, 0.0f, 0.585f, 3.8f},
    {-0.875f, 0.0f, -1.75f, 0.585f, 2.9f},
    {-0.875f, 1.75f, -0.875f, 0.585f, 2.6f},
}};

// Rung heights in units of wallInFrontDetectorHeightOffset (0: no term); rungs 1–4 are the lower.
constexpr std::array<float, 8> kRungFactor = {0.0f, 0.375f, 0.75f, 1.125f, 1.45f, 1.8f, 2.1f, 2.405f};
constexpr int kLowerRungs = 4;
constexpr float kWallSlope = 45.0f;  // degrees: a rung hit this steep is a wall

// A lateral bracket on the side: the left subtracts what the right adds.
Vector3 Aside(const Vector3& point, SwitchSide side, const Vector3& bracket) {
    return side == SwitchSide::Left ? point - bracket : point + bracket;
}

struct TierOffsets {
    const Vector3& surfaceWidth;  // the tier's surfaceDetectorWidthOffset
    const Vector3& switchPoint;   // the tier's switchPointSideOffset
};

TierOffsets Tier(const LedgeSwitchLayout& layout, int tier) {
    switch (tier) {
        case 1:
            return {layout.firstSurfaceDetectorWidthOffset, layout.firstSwitchPointSideOffset};
        case 2:
            return {layout.secondSurfaceDetectorWidthOffset, layout.secondSwitchPointSideOffset};
        default:
            return {layout.thirdSurfaceDetectorWidthOffset, layout.thirdSwitchPointSideOffset};
    }
}

// The three-cast test on a column: (c1 misses and c2 hits) or c3 hits, with short circuit. An
// unsound cast counts as a hit and is remembered.
struct ColumnResult {
    bool found = false;
    bool unsound = false;
};

ColumnResult TestColumn(const Vector3& column, const LedgeSwitchLayout& layout, RaycastHit& record) {
    const Vector3 start = column + layout.scaledUp * 1.5f + layout.underPlatformMaxSurfaceLevelHeightOffset;
    const Vector3 top = column + layout.scaledUp * 2.2f + layout.surfaceDetectorHeightOffset;
    const Vector3 bottom = column + layout.scaledUp * 0.3f - layout.surfaceDetectorHeightOffset;
    const Vector3 middle = column + layout.scaledUp * 0.8f;
    ColumnResult result;
    const auto cast = [&](const Vector3& from, const Vector3& to) {
        const SwitchCastOutcome outcome = SwitchLinecast(from, to, record, layout.collisionLayers);
        if (outcome == SwitchCastOutcome::Unsound) result.unsound = true;
        return Blocked(outcome);
    };
    if (!cast(start, top) && cast(top, bottom)) {
        result.found = true;
        return result;
    }
    result.found = cast(start, middle);
    return result;
}

class TargetProbe {
public:
    TargetProbe(const LedgeSwitchPass& pass, SwitchSide side, int station)
        : pass_(pass), layout_(pass.layout), side_(side), station_(station) {
        // Every column starts from the body, the lowered origin and the surface detectors' forward
        // offset; the ladder adds its lift before that offset.
        const Vector3 grab = pass.body.position + layout_.grabDetectorOrigin;
        columnBase_ = AddStation(grab + layout_.surfaceDetectorForwardOffset, layout_.surfaceDetectorLengthOffset,
                                 kStationDivisor[station - 1]);
        ladderBase_ = grab + layout_.wallInFrontDetectorUpOffset + layout_.surfaceDetectorForwardOffset;
    }

    void Run() {
        if (station_ == 1) {
            // Station 1 has no surface cells: its surface test only lets the switch-point test run.
            for (int tier = 1; tier <= kSwitchTiers; ++tier) {
                if (!TestColumn(SurfaceColumn(tier), layout_, pass_.castHit).found) {
                    Found(tier) = false;
                    continue;
                }
                ProbeSwitchPoint(tier);
            }
            return;
        }
        for (int tier = 1; tier <= kSwitchTiers; ++tier) {
            SwitchCell(pass_.families.switchSurfaceSeen, side_, tier, station_) =
                TestColumn(SurfaceColumn(tier), layout_, pass_.castHit).found;
        }
        for (int tier = 1; tier <= kSwitchTiers; ++tier) ProbeSwitchPoint(tier);
    }

private:
    Vector3 SurfaceColumn(int tier) const {
        const Vector3 bracket =
            Tier(layout_, tier).surfaceWidth + layout_.scaledRight * 2.0f + layout_.surfaceDetectorWidthOffset;
        return Aside(columnBase_, side_, bracket);
    }
    Vector3 SwitchPointBracket(int tier) const { return layout_.scaledRight * 2.67f + Tier(layout_, tier).switchPoint; }

    bool& Found(int tier) { return SwitchCell(pass_.families.switchLedgeFound, side_, tier, station_); }

    void ProbeSwitchPoint(int tier) {
        const ColumnResult test =
            TestColumn(Aside(columnBase_, side_, SwitchPointBracket(tier)), layout_, pass_.secondaryCastHit);
        bool found = test.found && !test.unsound && SlopeWithin(pass_.secondaryCastHit.normal, layout_.ledgeAngleLimit);
        if (found && station_ < kSwitchPositions) {
            Vector3 hang;
            found = PlaceHangPoint(tier, hang);
            if (found) SwitchCell(pass_.families.switchHangPoint, side_, tier, station_) = hang;
        }
        Found(tier) = found;
    }

    // The wall ladder in front of the switch point, then the hang point: against the first wall a
    // rung meets, else set back from the ledge top. False when either cannot be trusted.
    bool PlaceHangPoint(int tier, Vector3& hang) {
        const LadderStation& ladder = kLadder[station_ - 1];
        const Vector3 base = Aside(ladderBase_, side_, SwitchPointBracket(tier));
        const Vector3& reach = layout_.surfaceDetectorLengthOffset;
        const Vector3 top = pass_.secondaryCastHit.point;
        const float length = layout_.detectorLengthScale;
        const float lowered = top.y - 1.15f * layout_.detectorHeightScale;
        for (int rung = 0; rung < static_cast<int>(kRungFactor.size()); ++rung) {
            const bool lower = rung < kLowerRungs;
            const Vector3 level = AddRow(base, layout_.wallInFrontDetectorHeightOffset, kRungFactor[rung]);
            const Vector3 start = AddStation(level, reach, lower ? ladder.lowerStart : ladder.upperStart);
            const Vector3 end = AddStation(level, reach, lower ? ladder.lowerEnd : ladder.upperEnd);
            const SwitchCastOutcome outcome = SwitchLinecast(start, end, pass_.castHit, layout_.collisionLayers);
            if (outcome == SwitchCastOutcome::Unsound) return false;
            if (outcome == SwitchCastOutcome::Miss || SwitchSlope(pass_.castHit.normal) < kWallSlope) continue;
            const RaycastHit& wall = pass_.castHit;
            hang = Vector3(wall.point.x, lowered, wall.point.z) + wall.normal / (ladder.wallPush / length);
            return hang.IsFinite();
        }
        const Vector3& f = pass_.body.forward;
        const Vector3 setBack(top.x - f.x * length, lowered, top.z - f.z * length);
        const Vector3 adjustment(-(f.x * length) / 10.0f, layout_.adjustedOnLedgeHeight / 10.0f,
                                 -(f.z * length) / 10.0f);
        hang = setBack + adjustment;
        return hang.IsFinite();
    }

    const LedgeSwitchPass& pass_;
    const LedgeSwitchLayout& layout_;
    SwitchSide side_;
    int station_;
    Vector3 columnBase_;
    Vector3 ladderBase_;
};

}  // namespace

void ProbeSwitchTarget(const LedgeSwitchPass& pass, SwitchSide side, int station) {
    if (!pass.gate.Open()) return;
    TargetProbe(pass, side, station).Run();
}

void ProbeSwitchTargetLeft1(const LedgeSwitchPass& pass) {
    ProbeSwitchTarget(pass, SwitchSide::Left, 1);
}
void ProbeSwitchTargetLeft2(const LedgeSwitchPass& pass) {
    ProbeSwitchTarget(pass, SwitchSide::Left, 2);
}
void ProbeSwitchTargetLeft3(const LedgeSwitchPass& pass) {
    ProbeSwitchTarget(pass, SwitchSide::Left, 3);
}
void ProbeSwitchTargetLeft4(const LedgeSwitchPass& pass) {
    ProbeSwitchTarget(pass, SwitchSide::Left, 4);
}
void ProbeSwitchTargetLeft5(const LedgeSwitchPass& pass) {
    ProbeSwitchTarget(pass, SwitchSide::Left, 5);
}
void ProbeSwitchTargetLeft6(const LedgeSwitchPass& pass) {
    ProbeSwitchTarget(pass, SwitchSide::Left, 6);
}
void ProbeSwitchTargetRight1(const LedgeSwitchPass& pass) {
    ProbeSwitchTarget(pass, SwitchSide::Right, 1);
}
void ProbeSwitchTargetRight2(const LedgeSwitchPass& pass) {
    ProbeSwitchTarget(pass, SwitchSide::Right, 2);
}
void ProbeSwitchTargetRight3(const LedgeSwitchPass& pass) {
    ProbeSwitchTarget(pass, SwitchSide::Right, 3);
}
void ProbeSwitchTargetRight4(const LedgeSwitchPass& pass) {
    ProbeSwitchTarget(pass, SwitchSide::Right, 4);
}
void ProbeSwitchTargetRight5(const LedgeSwitchPass& pass) {
    ProbeSwitchTarget(pass, SwitchSide::Right, 5);
}
void ProbeSwitchTargetRight6(const LedgeSwitchPass& pass) {
    ProbeSwitchTarget(pass, SwitchSide::Right, 6);
}

}  // namespace controllers
