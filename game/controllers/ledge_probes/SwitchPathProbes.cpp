#include "game/controllers/ledge_probes/SwitchPathProbes.h"

#include "game/controllers/ledge_probes/SwitchCast.h"

#include <array>

namespace controllers {

namespace {

using engine::Vector3;

// One member's forward terms, as divisors (0: no term): a and d of surfaceDetectorLengthOffset, b,
// e0 and e1 of the tier's no-surface length offset; s is the side factor of the gap point, in units
// of scaledRight.
struct Member {
    float a;
    float b;
    float d;
    float e0;
    float e1;
    float s;
};
constexpr std::array<Member, 5> kMembers = {{
    {0.875f, 0.585f, 0.875f, 0.875f, 0.585f, 1.33f},
    {1.75f, 0.875f, 1.75f, 0.0f, 0.875f, 1.596f},
    {0.0f, 1.75f, 0.0f, 0.0f, 1.75f, 1.862f},
    {-1.75f, 0.0f, -1.75f, -0.875f, 1.75f, 2.128f},
    {-0.875f, -1.75f, -0.875f, -0.875f, 1.75f, 2.394f},
}};

// Heights of the wall rows in units of wallInFrontDetectorHeightOffset (0: no term); the rows
// toward the surface column use the first four.
constexpr std::array<float, 8> kRowFactor = {0.0f, 0.375f, 0.75f, 1.125f, 1.45f, 1.8f, 2.1f, 2.405f};
constexpr int kWallRows = 4;

constexpr float kClearStep = 0.01f;  // added to the clear time per successful pass
constexpr float kClearAfter = 0.1f;  // clear time beyond which the flag sets

// One lateral term on the side: the left subtracts what the right adds.
Vector3 Aside(const Vector3& point, SwitchSide side, const Vector3& term) {
    return side == SwitchSide::Left ? point - term : point + term;
}

struct TierFields {
    const Vector3& switchSide;      // the tier's switchPointSideOffset
    const Vector3& noSurfaceReach;  // the tier's no-surface length offset
    float noSurfaceWidth;           // the tier's no-surface width
    const Vector3& gap;             // the side's switch-path offset of the tier
    const Vector3& surfaceSide;     // the tier's surfaceDetectorWidthOffset
};

TierFields Tier(const LedgeSwitchLayout& layout, SwitchSide side, int tier) {
    const bool left = side == SwitchSide::Left;
    switch (tier) {
        case 1:
            return {layout.firstSwitchPointSideOffset, layout.firstNoSurfaceDetectorLengthOffset,
                    layout.firstNoSurfaceWidth,
                    left ? layout.firstLeftSwitchPathOffset : layout.firstRightSwitchPathOffset,
                    layout.firstSurfaceDetectorWidthOffset};
        case 2:
            return {layout.secondSwitchPointSideOffset, layout.secondNoSurfaceDetectorLengthOffset,
                    layout.secondNoSurfaceWidth,
                    left ? layout.secondLeftSwitchPathOffset : layout.secondRightSwitchPathOffset,
                    layout.secondSurfaceDetectorWidthOffset};
        default:
            return {layout.thirdSwitchPointSideOffset, layout.thirdNoSurfaceDetectorLengthOffset,
                    layout.thirdNoSurfaceWidth,
                    left ? layout.thirdLeftSwitchPathOffset : layout.thirdRightSwitchPathOffset,
                    layout.thirdSurfaceDetectorWidthOffset};
    }
}

class PathProbe {
public:
    PathProbe(const LedgeSwitchPass& pass, SwitchSide side, int member)
        : pass_(pass), layout_(pass.layout), side_(side), member_(member), m_(kMembers[member - 1]) {}

    void Run() {
        for (int tier = 1; tier <= kSwitchTiers; ++tier) {
            const bool success = WayClear(tier) && TargetsAsNeeded(tier);
            float& time = SwitchCell(pass_.families.switchPathClearTime, side_, tier, member_);
            bool& clear = SwitchCell(pass_.families.switchPathClear, side_, tier, member_);
            if (success) {
                time += kClearStep;
                clear = time > kClearAfter || pass_.rotationStillTime > 0.0f;
            } else {
                time = 0.0f;
                clear = false;
            }
        }
    }

private:
    bool Blocks(const Vector3& from, const Vector3& to) const {
        return Blocked(SwitchLinecast(from, to, pass_.castHit, layout_.collisionLayers));
    }

    // The 27 casts of a tier in their order; false at the first that meets something.
    bool WayClear(int tier) const {
        const TierFields t = Tier(layout_, side_, tier);
        const Vector3& up = layout_.scaledUp;
        const Vector3& right = layout_.scaledRight;
        const Vector3& forward = layout_.surfaceDetectorForwardOffset;
        const Vector3& reach = layout_.surfaceDetectorLengthOffset;
        const Vector3& rise = layout_.wallInFrontDetectorHeightOffset;
        const Vector3& lift = layout_.wallInFrontDetectorUpOffset;
        const Vector3 low = pass_.body.position + layout_.grabDetectorOrigin;
        const float q = layout_.noSurfaceWidth + t.noSurfaceWidth;

        // A: three downward segments at the switch point and a lateral step either side of it.
        const Vector3 point =
            Aside(Aside(AddStation(pass_.body.position + layout_.detectorOrigin, reach, m_.a) + forward, side_,
                        right * 2.67f),
                  side_, t.switchSide);
        const Vector3 step = right / 4.0f + layout_.minDistFromGroundWidthOffset;
        const Vector3 drop = up / 3.0f;
        for (const Vector3& at : {point, point - step, point + step}) {
            if (Blocks(at + up, at - drop + layout_.minDistFromGroundHeightOffset)) return false;
        }

        // B and C: the no-surface verticals, down then up, part of the way out and at the gap offset.
        const Vector3 over = up * 2.2f + layout_.noSurfaceDetectorHeightOffset;
        const Vector3 under = up * 0.3f - layout_.noSurfaceDetectorHeightOffset;
        const Vector3 toward =
            Aside(Aside(AddStation(low, t.noSurfaceReach, m_.b) + forward, side_, right * m_.s), side_, t.switchSide);
        const Vector3 gap = (low + toward * (q + 1.0f)) / (q + 2.0f);
        const Vector3 gapOffset = Aside(AddStation(low, t.noSurfaceReach, m_.b), side_, t.gap);
        for (const Vector3& at : {gap, gapOffset}) {
            if (Blocks(at + over, at + under) || Blocks(at + under, at + over)) return false;
        }

        // D: rows from beside the body to the surface column, at the lower four heights.
        const Vector3& start =
            side_ == SwitchSide::Left ? layout_.leftWallInFrontDetectorStart : layout_.rightWallInFrontDetectorStart;
        const Vector3 wallEnd = Aside(Aside(Aside(AddStation(low + lift + forward, reach, m_.d), side_, right * 2.0f),
                                            side_, layout_.surfaceDetectorWidthOffset),
                                      side_, t.surfaceSide);
        for (int row = 0; row < kWallRows; ++row) {
            if (Blocks(AddRow(start, rise, kRowFactor[row]), AddRow(wallEnd, rise, kRowFactor[row]))) return false;
        }

        // E then F: forward rows through the gap offset at eight heights, rear to front, then back.
        const Vector3 base = Aside(low + lift, side_, t.gap);
        const Vector3 rear = AddStation(base, t.noSurfaceReach, m_.e0);
        const Vector3 front = AddStation(base, t.noSurfaceReach, m_.e1);
        for (float factor : kRowFactor) {
            if (Blocks(AddRow(rear, rise, factor), AddRow(front, rise, factor))) return false;
        }
        for (float factor : kRowFactor) {
            if (Blocks(AddRow(front, rise, factor), AddRow(rear, rise, factor))) return false;
        }
        return true;
    }

    // Target k found a ledge (and, from 2 on, a surface) in the previous pass; target k + 1 nothing.
    bool TargetsAsNeeded(int tier) const {
        const LedgeSwitchFamilies& f = pass_.families;
        const int next = member_ + 1;
        if (!SwitchCell(f.switchLedgeFound, side_, tier, member_)) return false;
        if (member_ >= 2 && !SwitchCell(f.switchSurfaceSeen, side_, tier, member_)) return false;
        return !SwitchCell(f.switchSurfaceSeen, side_, tier, next) &&
               !SwitchCell(f.switchLedgeFound, side_, tier, next);
    }

    const LedgeSwitchPass& pass_;
    const LedgeSwitchLayout& layout_;
    SwitchSide side_;
    int member_;
    const Member& m_;
};

}  // namespace

void ProbeSwitchPath(const LedgeSwitchPass& pass, SwitchSide side, int member) {
    if (!pass.gate.Open()) return;
    PathProbe(pass, side, member).Run();
}

void ProbeSwitchPathLeft1(const LedgeSwitchPass& pass) {
    ProbeSwitchPath(pass, SwitchSide::Left, 1);
}
void ProbeSwitchPathLeft2(const LedgeSwitchPass& pass) {
    ProbeSwitchPath(pass, SwitchSide::Left, 2);
}
void ProbeSwitchPathLeft3(const LedgeSwitchPass& pass) {
    ProbeSwitchPath(pass, SwitchSide::Left, 3);
}
void ProbeSwitchPathLeft4(const LedgeSwitchPass& pass) {
    ProbeSwitchPath(pass, SwitchSide::Left, 4);
}
void ProbeSwitchPathLeft5(const LedgeSwitchPass& pass) {
    ProbeSwitchPath(pass, SwitchSide::Left, 5);
}
void ProbeSwitchPathRight1(const LedgeSwitchPass& pass) {
    ProbeSwitchPath(pass, SwitchSide::Right, 1);
}
void ProbeSwitchPathRight2(const LedgeSwitchPass& pass) {
    ProbeSwitchPath(pass, SwitchSide::Right, 2);
}
void ProbeSwitchPathRight3(const LedgeSwitchPass& pass) {
    ProbeSwitchPath(pass, SwitchSide::Right, 3);
}
void ProbeSwitchPathRight4(const LedgeSwitchPass& pass) {
    ProbeSwitchPath(pass, SwitchSide::Right, 4);
}
void ProbeSwitchPathRight5(const LedgeSwitchPass& pass) {
    ProbeSwitchPath(pass, SwitchSide::Right, 5);
}

}  // namespace controllers
