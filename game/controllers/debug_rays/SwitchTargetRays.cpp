// The cyan and blue lines: the surface and switch-point columns of the switch-target probes, and
// the wall rows in the switch-point columns.
#include "game/controllers/debug_rays/SwitchRayFrame.h"
#include "game/controllers/debug_rays/SwitchRays.h"

namespace controllers {

using engine::Color;
using engine::Vector3;
using namespace switch_rays;

namespace {

// P + forward term − R × 2 − Ss − D + F (left) or + R × 2 + Ss + D + F (right).
Vector3 SurfaceColumn(const Vector3& base, const SwitchRayTier& rays, const SwitchRayVectors& v, bool left,
                      int station) {
    const Vector3 at = AtStation(base, v.surfaceDetectorLengthOffset, station);
    return Aside(Aside(Aside(at, left, v.scaledRight * 2.0f), left, v.surfaceDetectorWidthOffset), left,
                 rays.surfaceSideOffset) +
           v.surfaceDetectorForwardOffset;
}

// P + forward term − R × 2.67 − E + F (left) or + R × 2.67 + E + F (right).
Vector3 SwitchPointColumn(const Vector3& base, const SwitchRayTier& rays, const SwitchRayVectors& v, bool left,
                          int station) {
    const Vector3 at = AtStation(base, v.surfaceDetectorLengthOffset, station);
    return Aside(Aside(at, left, v.scaledRight * 2.67f), left, rays.switchPointOffset) + v.surfaceDetectorForwardOffset;
}

// The two segments of a column: top to bottom, then middle to top.
void ColumnPair(const Vector3& column, const SwitchRayVectors& v, const Color& color) {
    const Vector3 top = column + v.scaledUp * 2.2f + v.surfaceDetectorHeightOffset;
    const Vector3 bottom = column + v.scaledUp * 0.3f - v.surfaceDetectorHeightOffset;
    const Vector3 middle = column + v.scaledUp * 1.5f + v.underPlatformMaxSurfaceLevelHeightOffset;
    Line(top, bottom, color);
    Line(middle, top, color);
}

}  // namespace

void DrawSwitchTargetVerticals(const SwitchRayTier& rays, const Vector3& bodyPosition, const SwitchRayVectors& v) {
    const Vector3 base = bodyPosition + v.grabDetectorOrigin;
    for (bool left : {true, false}) {
        for (int station = 1; station <= 5; ++station) {
            ColumnPair(SurfaceColumn(base, rays, v, left, station), v, Color::cyan());
            ColumnPair(SwitchPointColumn(base, rays, v, left, station), v, Color::blue());
        }
    }
}

void DrawSwitchPointWallRows(const SwitchRayTier& rays, const Vector3& bodyPosition, const SwitchRayVectors& v) {
    const Vector3 base = bodyPosition + v.grabDetectorOrigin;
    for (bool left : {true, false}) {
        // Every row runs from its start station to station 1.
        const Vector3 to = SwitchPointColumn(base, rays, v, left, 1);
        for (int start = 2; start <= 6; ++start) {
            const Vector3 from = SwitchPointColumn(base, rays, v, left, start);
            for (int h = 0; h < static_cast<int>(kRowFactor.size()); ++h) {
                Line(AtRow(from, v.wallInFrontDetectorUpOffset, v.wallInFrontDetectorHeightOffset, h),
                     AtRow(to, v.wallInFrontDetectorUpOffset, v.wallInFrontDetectorHeightOffset, h), Color::blue());
            }
        }
    }
}

}  // namespace controllers
