#pragma once

// The probes' segments restated from the tables of the target and path probes, term by term and
// summed left to right as the tables write them, for comparison bit for bit with what the probes
// cast. Written apart from the probes on purpose: a shared mistake would hide.

#include "tests/controllers/ledge_probes/SwitchProbeRig.h"

#include <array>

namespace controllers::test {

// sigma * v added: the left subtracts.
inline Vector3 Side(const Vector3& point, bool left, const Vector3& v) {
    return left ? point - v : point + v;
}
// A forward term span / k, or none for k == 0.
inline Vector3 Fwd(const Vector3& point, const Vector3& span, float k) {
    return k == 0.0f ? point : point + span / k;
}
// A height term unit * m, or none for m == 0.
inline Vector3 Up(const Vector3& point, const Vector3& unit, float m) {
    return m == 0.0f ? point : point + unit * m;
}

constexpr std::array<float, 8> kHeights = {0.0f, 0.375f, 0.75f, 1.125f, 1.45f, 1.8f, 2.1f, 2.405f};

// The two columns of a target probe (side, station 1–6, tier 1–3) and the test points on them.
struct TargetColumns {
    Vector3 surface;      // QA
    Vector3 switchPoint;  // QB

    // c1, c2, c3 of a column.
    static std::array<Segment, 3> Casts(const Vector3& q, const LedgeSwitchLayout& l) {
        const Vector3 p1 = q + l.scaledUp * 1.5f + l.underPlatformMaxSurfaceLevelHeightOffset;
        const Vector3 p2 = q + l.scaledUp * 2.2f + l.surfaceDetectorHeightOffset;
        const Vector3 p3 = q + l.scaledUp * 0.3f - l.surfaceDetectorHeightOffset;
        const Vector3 p4 = q + l.scaledUp * 0.8f;
        return {{{p1, p2}, {p2, p3}, {p1, p4}}};
    }
};

inline TargetColumns ColumnsOf(const ProbeRig& rig, bool left, int station, int tier) {
    const LedgeSwitchLayout& l = rig.layout;
    constexpr std::array<float, 6> kF = {0.585f, 0.875f, 1.75f, 0.0f, -1.75f, -0.875f};
    const Vector3 D[] = {l.firstSurfaceDetectorWidthOffset, l.secondSurfaceDetectorWidthOffset,
                         l.thirdSurfaceDetectorWidthOffset};
    const Vector3 E[] = {l.firstSwitchPointSideOffset, l.secondSwitchPointSideOffset, l.thirdSwitchPointSideOffset};
    const Vector3 base = Fwd(rig.body.position + l.grabDetectorOrigin + l.surfaceDetectorForwardOffset,
                             l.surfaceDetectorLengthOffset, kF[station - 1]);
    return {Side(base, left, D[tier - 1] + l.scaledRight * 2.0f + l.surfaceDetectorWidthOffset),
            Side(base, left, l.scaledRight * 2.67f + E[tier - 1])};
}

// The eight rungs of the wall ladder of a target probe (stations 1–5).
inline std::array<Segment, 8> RungsOf(const ProbeRig& rig, bool left, int station, int tier) {
    const LedgeSwitchLayout& l = rig.layout;
    // lower start, lower end, upper start, upper end
    constexpr float kTerms[5][4] = {{1.75f, 0.585f, 0.875f, 0.585f},
                                    {0.0f, 0.875f, 1.75f, 0.585f},
                                    {-1.75f, 1.75f, 0.0f, 0.585f},
                                    {-0.875f, 0.0f, -1.75f, 0.585f},
                                    {-0.875f, 1.75f, -0.875f, 0.585f}};
    const Vector3 E[] = {l.firstSwitchPointSideOffset, l.secondSwitchPointSideOffset, l.thirdSwitchPointSideOffset};
    const Vector3 B =
        Side(rig.body.position + l.grabDetectorOrigin + l.wallInFrontDetectorUpOffset + l.surfaceDetectorForwardOffset,
             left, l.scaledRight * 2.67f + E[tier - 1]);
    std::array<Segment, 8> rungs;
    for (int k = 0; k < 8; ++k) {
        const float* t = kTerms[station - 1];
        const Vector3 at = Up(B, l.wallInFrontDetectorHeightOffset, kHeights[k]);
        rungs[k] = {Fwd(at, l.surfaceDetectorLengthOffset, k < 4 ? t[0] : t[2]),
                    Fwd(at, l.surfaceDetectorLengthOffset, k < 4 ? t[1] : t[3])};
    }
    return rungs;
}

// The 27 casts of a path probe tier, numbered as in the cast template (index 0 is cast 1).
inline std::array<Segment, 27> PathCastsOf(const ProbeRig& rig, bool left, int member, int tier) {
    const LedgeSwitchLayout& L = rig.layout;
    struct Row {
        float a, b, d, e0, e1, s;
    };
    constexpr Row kMembers[5] = {{0.875f, 0.585f, 0.875f, 0.875f, 0.585f, 1.33f},
                                 {1.75f, 0.875f, 1.75f, 0.0f, 0.875f, 1.596f},
                                 {0.0f, 1.75f, 0.0f, 0.0f, 1.75f, 1.862f},
                                 {-1.75f, 0.0f, -1.75f, -0.875f, 1.75f, 2.128f},
                                 {-0.875f, -1.75f, -0.875f, -0.875f, 1.75f, 2.394f}};
    const Row& m = kMembers[member - 1];
    const Vector3 t[] = {L.firstSwitchPointSideOffset, L.secondSwitchPointSideOffset, L.thirdSwitchPointSideOffset};
    const Vector3 n[] = {L.firstNoSurfaceDetectorLengthOffset, L.secondNoSurfaceDetectorLengthOffset,
                         L.thirdNoSurfaceDetectorLengthOffset};
    const float w[] = {L.firstNoSurfaceWidth, L.secondNoSurfaceWidth, L.thirdNoSurfaceWidth};
    const Vector3 gl[] = {L.firstLeftSwitchPathOffset, L.secondLeftSwitchPathOffset, L.thirdLeftSwitchPathOffset};
    const Vector3 gr[] = {L.firstRightSwitchPathOffset, L.secondRightSwitchPathOffset, L.thirdRightSwitchPathOffset};
    const Vector3 z[] = {L.firstSurfaceDetectorWidthOffset, L.secondSurfaceDetectorWidthOffset,
                         L.thirdSurfaceDetectorWidthOffset};
    const int i = tier - 1;
    const Vector3& p = rig.body.position;
    const Vector3 l = p + L.grabDetectorOrigin;
    const Vector3& u = L.scaledUp;
    const Vector3& x = L.scaledRight;
    const Vector3& y = L.surfaceDetectorForwardOffset;
    const Vector3& r = L.wallInFrontDetectorHeightOffset;
    const Vector3& g = left ? gl[i] : gr[i];
    const float q = L.noSurfaceWidth + w[i];

    const Vector3 S =
        Side(Side(Fwd(p + L.detectorOrigin, L.surfaceDetectorLengthOffset, m.a) + y, left, x * 2.67f), left, t[i]);
    const Vector3 M = x / 4.0f + L.minDistFromGroundWidthOffset;
    const Vector3 G = (l + Side(Side(Fwd(l, n[i], m.b) + y, left, x * m.s), left, t[i]) * (q + 1.0f)) / (q + 2.0f);
    const Vector3 H = Side(Fwd(l, n[i], m.b), left, g);
    const Vector3 Vp = u * 2.2f + L.noSurfaceDetectorHeightOffset;
    const Vector3 Vm = u * 0.3f - L.noSurfaceDetectorHeightOffset;
    const Vector3 K =
        Side(Side(Side(Fwd(l + L.wallInFrontDetectorUpOffset + y, L.surfaceDetectorLengthOffset, m.d), left, x * 2.0f),
                  left, L.surfaceDetectorWidthOffset),
             left, z[i]);
    const Vector3 Q = Side(l + L.wallInFrontDetectorUpOffset, left, g);
    const Vector3& start = left ? L.leftWallInFrontDetectorStart : L.rightWallInFrontDetectorStart;

    std::array<Segment, 27> c;
    c[0] = {S + u, S - u / 3.0f + L.minDistFromGroundHeightOffset};
    c[1] = {S - M + u, S - M - u / 3.0f + L.minDistFromGroundHeightOffset};
    c[2] = {S + M + u, S + M - u / 3.0f + L.minDistFromGroundHeightOffset};
    c[3] = {G + Vp, G + Vm};
    c[4] = {G + Vm, G + Vp};
    c[5] = {H + Vp, H + Vm};
    c[6] = {H + Vm, H + Vp};
    for (int k = 0; k < 4; ++k) c[7 + k] = {Up(start, r, kHeights[k]), Up(K, r, kHeights[k])};
    const Vector3 rear = Fwd(Q, n[i], m.e0);
    const Vector3 front = Fwd(Q, n[i], m.e1);
    for (int k = 0; k < 8; ++k) {
        c[11 + k] = {Up(rear, r, kHeights[k]), Up(front, r, kHeights[k])};
        c[19 + k] = {Up(front, r, kHeights[k]), Up(rear, r, kHeights[k])};
    }
    return c;
}

}  // namespace controllers::test
