/*
 * Supplies inputs and expected lines for tests of DrawSwitchRays. Distinct fills the shared
 * vectors and one tier's offsets with made-up values, RaysFrom takes them from a ledge-switch
 * layout instead, and RestatedLine works out from such inputs the colour and ends of one line,
 * named by its seq, its 1-based place in the tier's drawing order. The results are compared bit
 * for bit, so the order in which terms are added must stay as it is: regrouping a sum can change
 * the last bit.
 */
#pragma once

// Test inputs for the switch rays: distinct vectors, the restated layout of every seq, and the
// rays' inputs taken from a ledge-switch probe layout.

#include "engine/core/DebugDraw.h"
#include "engine/math/Color.h"
#include "game/controllers/debug_rays/SwitchRays.h"
#include "game/controllers/ledge_probes/LedgeSwitchPass.h"
#include "tests/controllers/ledge_probes/SwitchProbeRig.h"

#include <cstring>

namespace controllers::test {

using engine::Color;

// Compares the bytes, so there is no tolerance, and 0 and -0 count as different.
inline bool BitEqual(const Color& a, const Color& b) {
    return std::memcmp(&a, &b, sizeof(Color)) == 0;
}

// Every vector different, non-zero and off the axes.
inline void Distinct(SwitchRayVectors& v, SwitchRayTier& t, float seed = 0.0f) {
    int n = 0;
    const auto next = [&]() {
        ++n;
        // x and y are linear in n; without the n % 3 part z would be too, and the vectors' end
        // points would lie on one straight line. At seed 0 the first vector is (0.147, 1.01,
        // -0.24).
        return Vector3(0.13f * n + 0.017f + seed, -0.09f * n + 1.1f, 0.07f * n - 0.31f * (n % 3) + seed * 0.5f);
    };
    for (Vector3* x : {&v.grabDetectorOrigin, &v.scaledUp, &v.scaledRight, &v.surfaceDetectorLengthOffset,
                       &v.surfaceDetectorForwardOffset, &v.surfaceDetectorHeightOffset, &v.surfaceDetectorWidthOffset,
                       &v.underPlatformMaxSurfaceLevelHeightOffset, &v.noSurfaceDetectorHeightOffset,
                       &v.wallInFrontDetectorUpOffset, &v.wallInFrontDetectorHeightOffset, &t.noSurfaceSpan,
                       &t.noSurfaceLeftOffset, &t.noSurfaceRightOffset, &t.surfaceSideOffset, &t.switchPointOffset}) {
        *x = next();
    }
}

struct RayLine {
    Color color;
    Vector3 start;
    Vector3 end;
};

// Seq 1–204 restated from the drawing tables: P, then the station's forward term, the column's
// terms and the height terms, left to right.
inline RayLine RestatedLine(int seq, const SwitchRayTier& t, const Vector3& body, const SwitchRayVectors& v) {
    const Vector3 P = body + v.grabDetectorOrigin;
    // Counts stations from front to back along the span: a span of 1.75 gives about 2.99, 2, 1, 0,
    // -1 and -2. Station 4 returns p untouched, since adding a zero multiple of an infinite span
    // would give NaN.
    const auto fwd = [](const Vector3& p, const Vector3& span, int station) {
        switch (station) {
            case 1:
                return p + span / 0.585f;
            case 2:
                return p + span / 0.875f;
            case 3:
                return p + span / 1.75f;
            case 4:
                return p;
            case 5:
                return p - span / 1.75f;
            default:
                return p - span / 0.875f;
        }
    };
    // Row 0 has the up offset alone; rows 1 to 7 add a multiple of the height offset. The first
    // entry of m only keeps the index equal to h.
    const auto row = [&v](const Vector3& p, int h) {
        const float m[] = {0.0f, 0.375f, 0.75f, 1.125f, 1.45f, 1.8f, 2.1f, 2.405f};
        return h == 0 ? p + v.wallInFrontDetectorUpOffset
                      : p + v.wallInFrontDetectorUpOffset + v.wallInFrontDetectorHeightOffset * m[h];
    };
    // Each side has its own offset here, so the columns mirror each other only when the left and
    // right offsets are equal.
    const auto noSurface = [&](bool left, int station) {
        return left ? fwd(P, t.noSurfaceSpan, station) - t.noSurfaceLeftOffset
                    : fwd(P, t.noSurfaceSpan, station) + t.noSurfaceRightOffset;
    };
    // The forward term comes from the shared length offset, not from the tier's noSurfaceSpan. The
    // sideways terms change sign with the side, the forward offset does not.
    const auto surface = [&](bool left, int station) {
        const Vector3 a = fwd(P, v.surfaceDetectorLengthOffset, station);
        return left ? a - v.scaledRight * 2.0f - v.surfaceDetectorWidthOffset - t.surfaceSideOffset +
                          v.surfaceDetectorForwardOffset
                    : a + v.scaledRight * 2.0f + v.surfaceDetectorWidthOffset + t.surfaceSideOffset +
                          v.surfaceDetectorForwardOffset;
    };
    const auto switchPoint = [&](bool left, int station) {
        const Vector3 a = fwd(P, v.surfaceDetectorLengthOffset, station);
        return left ? a - v.scaledRight * 2.67f - t.switchPointOffset + v.surfaceDetectorForwardOffset
                    : a + v.scaledRight * 2.67f + t.switchPointOffset + v.surfaceDetectorForwardOffset;
    };
    // Ten lines a side, two at each of stations 1 to 5. Seq 20 gives i = 19: right side, station
    // 5, odd, so it runs from bottom to top.
    if (seq <= 20) {
        const int i = seq - 1;
        const Vector3 c = noSurface(i / 10 == 0, (i % 10) / 2 + 1);
        const Vector3 top = c + v.scaledUp * 2.2f + v.noSurfaceDetectorHeightOffset;
        const Vector3 bottom = c + v.scaledUp * 0.3f - v.noSurfaceDetectorHeightOffset;
        return i % 2 == 0 ? RayLine{Color::red(), top, bottom} : RayLine{Color::red(), bottom, top};
    }
    // Twenty lines a side, four per station. Seq 60 gives i = 39: right side, station 5, k = 3, so
    // a blue line on the switch point from middle to top.
    if (seq <= 60) {
        const int i = seq - 21;
        const bool left = i / 20 == 0;
        const int station = (i % 20) / 4 + 1;
        const int k = i % 4;
        const Vector3 c = k < 2 ? surface(left, station) : switchPoint(left, station);
        const Color color = k < 2 ? Color::cyan() : Color::blue();
        const Vector3 top = c + v.scaledUp * 2.2f + v.surfaceDetectorHeightOffset;
        const Vector3 bottom = c + v.scaledUp * 0.3f - v.surfaceDetectorHeightOffset;
        const Vector3 middle = c + v.scaledUp * 1.5f + v.underPlatformMaxSurfaceLevelHeightOffset;
        return k % 2 == 0 ? RayLine{color, top, bottom} : RayLine{color, middle, top};
    }
    // Four segments of eight rows a side, each running forward from one station to the one before
    // it. Seq 76 gives i = 15: left side, row 7, from station 3 to station 2.
    if (seq <= 124) {
        const int i = seq - 61;
        const bool left = i / 32 == 0;
        const int segment = (i % 32) / 8 + 1;
        const int h = i % 8;
        return {Color::red(), row(noSurface(left, segment + 1), h), row(noSurface(left, segment), h)};
    }
    // Eight rows from each of stations 2 to 6, all ending at station 1. Seq 204 gives i = 79:
    // right side, station 6, row 7.
    const int i = seq - 125;
    const bool left = i / 40 == 0;
    const int start = (i % 40) / 8 + 2;
    const int h = i % 8;
    return {Color::blue(), row(switchPoint(left, start), h), row(switchPoint(left, 1), h)};
}

// The rays' inputs for a tier, from the ledge controller's fields as the probes read them.
inline void RaysFrom(const LedgeSwitchLayout& l, int tier, SwitchRayVectors& v, SwitchRayTier& t) {
    v.grabDetectorOrigin = l.grabDetectorOrigin;
    v.scaledUp = l.scaledUp;
    v.scaledRight = l.scaledRight;
    v.surfaceDetectorLengthOffset = l.surfaceDetectorLengthOffset;
    v.surfaceDetectorForwardOffset = l.surfaceDetectorForwardOffset;
    v.surfaceDetectorHeightOffset = l.surfaceDetectorHeightOffset;
    v.surfaceDetectorWidthOffset = l.surfaceDetectorWidthOffset;
    v.underPlatformMaxSurfaceLevelHeightOffset = l.underPlatformMaxSurfaceLevelHeightOffset;
    v.noSurfaceDetectorHeightOffset = l.noSurfaceDetectorHeightOffset;
    v.wallInFrontDetectorUpOffset = l.wallInFrontDetectorUpOffset;
    v.wallInFrontDetectorHeightOffset = l.wallInFrontDetectorHeightOffset;
    // The braces fill SwitchRayTier in its declaration order, so the order of the five values
    // matters. A tier other than 1 or 2 gets the third set.
    switch (tier) {
        case 1:
            t = {l.firstNoSurfaceDetectorLengthOffset, l.firstLeftSwitchPathOffset, l.firstRightSwitchPathOffset,
                 l.firstSurfaceDetectorWidthOffset, l.firstSwitchPointSideOffset};
            break;
        case 2:
            t = {l.secondNoSurfaceDetectorLengthOffset, l.secondLeftSwitchPathOffset, l.secondRightSwitchPathOffset,
                 l.secondSurfaceDetectorWidthOffset, l.secondSwitchPointSideOffset};
            break;
        default:
            t = {l.thirdNoSurfaceDetectorLengthOffset, l.thirdLeftSwitchPathOffset, l.thirdRightSwitchPathOffset,
                 l.thirdSurfaceDetectorWidthOffset, l.thirdSwitchPointSideOffset};
            break;
    }
}

}  // namespace controllers::test
