#pragma once

#include "engine/math/Vector3.h"

namespace controllers {

// The five vectors that set one tier's switch rays apart (the ledge controller's tier fields).
struct SwitchRayTier {
    engine::Vector3 noSurfaceSpan;         // N: the tier's no-surface length offset
    engine::Vector3 noSurfaceLeftOffset;   // NL: the tier's left switch-path offset
    engine::Vector3 noSurfaceRightOffset;  // NR: the tier's right switch-path offset
    engine::Vector3 surfaceSideOffset;     // D: the tier's surface detector width offset
    engine::Vector3 switchPointOffset;     // E: the tier's switch-point side offset
};

// The ledge controller's vectors that every tier shares, under its field names; world offsets in
// metres from the body's position.
struct SwitchRayVectors {
    engine::Vector3 grabDetectorOrigin;                        // with the body position, the base point P
    engine::Vector3 scaledUp;                                  // U
    engine::Vector3 scaledRight;                               // R
    engine::Vector3 surfaceDetectorLengthOffset;               // S
    engine::Vector3 surfaceDetectorForwardOffset;              // F
    engine::Vector3 surfaceDetectorHeightOffset;               // Su
    engine::Vector3 surfaceDetectorWidthOffset;                // Ss
    engine::Vector3 underPlatformMaxSurfaceLevelHeightOffset;  // Pu
    engine::Vector3 noSurfaceDetectorHeightOffset;             // Nu
    engine::Vector3 wallInFrontDetectorUpOffset;               // Wu
    engine::Vector3 wallInFrontDetectorHeightOffset;           // Wh
};

// The four settings that decide what is drawn; all off by default.
struct SwitchRaySwitches {
    bool showMainRaysOnly = false;  // suppresses every tier
    bool showFirstLedgeSwitchingRays = false;
    bool showSecondLedgeSwitchingRays = false;
    bool showThirdLedgeSwitchingRays = false;
};

// Draws one tier's 204 one-frame, depth-tested lines (84 red, 20 cyan, 100 blue) unless
// `showMainRaysOnly` is set or the tier's own switch is off. `tier` is 1, 2 or 3; any other number
// has no switch and draws nothing. The body's position is read once: nothing moves it during a call.
void DrawSwitchRays(int tier, const SwitchRayTier& rays, const SwitchRaySwitches& switches,
                    const engine::Vector3& bodyPosition, const SwitchRayVectors& vectors);

// The four groups in the drawer's order; each draws its lines at once, in its own order.
// Red verticals of the no-surface columns, seq 1–20.
void DrawNoSurfaceVerticals(const SwitchRayTier& rays, const engine::Vector3& bodyPosition,
                            const SwitchRayVectors& vectors);
// Cyan surface and blue switch-point verticals, seq 21–60.
void DrawSwitchTargetVerticals(const SwitchRayTier& rays, const engine::Vector3& bodyPosition,
                               const SwitchRayVectors& vectors);
// Red wall rows along the no-surface columns, seq 61–124.
void DrawNoSurfaceWallRows(const SwitchRayTier& rays, const engine::Vector3& bodyPosition,
                           const SwitchRayVectors& vectors);
// Blue wall rows along the switch-point columns, seq 125–204.
void DrawSwitchPointWallRows(const SwitchRayTier& rays, const engine::Vector3& bodyPosition,
                             const SwitchRayVectors& vectors);

}  // namespace controllers
