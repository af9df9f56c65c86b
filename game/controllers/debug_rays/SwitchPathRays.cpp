// The red lines: the no-surface columns of the switch-path probes, verticals and wall rows.
#include "game/controllers/debug_rays/SwitchRayFrame.h"
#include "game/controllers/debug_rays/SwitchRays.h"

namespace controllers {

using engine::Color;
using engine::Vector3;
using namespace switch_rays;

namespace {

// The side's no-surface column at a station: P + forward term − NL (left) or + NR (right).
Vector3 NoSurfaceColumn(const Vector3& base, const SwitchRayTier& rays, bool left, int station) {
    const Vector3 at = AtStation(base, rays.noSurfaceSpan, station);
    return left ? at - rays.noSurfaceLeftOffset : at + rays.noSurfaceRightOffset;
}

}  // namespace

void DrawNoSurfaceVerticals(const SwitchRayTier& rays, const Vector3& bodyPosition, const SwitchRayVectors& v) {
    const Vector3 base = bodyPosition + v.grabDetectorOrigin;
    for (bool left : {true, false}) {
        for (int station = 1; station <= 5; ++station) {
            const Vector3 column = NoSurfaceColumn(base, rays, left, station);
            const Vector3 top = column + v.scaledUp * 2.2f + v.noSurfaceDetectorHeightOffset;
            const Vector3 bottom = column + v.scaledUp * 0.3f - v.noSurfaceDetectorHeightOffset;
            Line(top, bottom, Color::red());
            Line(bottom, top, Color::red());
        }
    }
}

void DrawNoSurfaceWallRows(const SwitchRayTier& rays, const Vector3& bodyPosition, const SwitchRayVectors& v) {
    const Vector3 base = bodyPosition + v.grabDetectorOrigin;
    for (bool left : {true, false}) {
        // Segment s joins station s + 1 to station s, the frontmost first.
        for (int segment = 1; segment <= 4; ++segment) {
            const Vector3 from = NoSurfaceColumn(base, rays, left, segment + 1);
            const Vector3 to = NoSurfaceColumn(base, rays, left, segment);
            for (int h = 0; h < static_cast<int>(kRowFactor.size()); ++h) {
                Line(AtRow(from, v.wallInFrontDetectorUpOffset, v.wallInFrontDetectorHeightOffset, h),
                     AtRow(to, v.wallInFrontDetectorUpOffset, v.wallInFrontDetectorHeightOffset, h), Color::red());
            }
        }
    }
}

}  // namespace controllers
