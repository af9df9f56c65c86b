/*
 * Decides whether a tier's switch rays are drawn and then runs the four drawing groups in a fixed
 * order, handing each the same vectors and body position.
 */
#include "game/controllers/debug_rays/SwitchRays.h"

#include "engine/core/DebugDraw.h"

namespace controllers {

void DrawSwitchRays(int tier, const SwitchRayTier& rays, const SwitchRaySwitches& switches,
                    const engine::Vector3& bodyPosition, const SwitchRayVectors& vectors) {
    if (switches.showMainRaysOnly) return;
    // A tier answers to its own switch alone: tier 2 stays dark when just the first tier's switch
    // is set.
    const bool on = (tier == 1 && switches.showFirstLedgeSwitchingRays) ||
                    (tier == 2 && switches.showSecondLedgeSwitchingRays) ||
                    (tier == 3 && switches.showThirdLedgeSwitchingRays);
    // Lines are recorded only while something watches; building them for nobody would cost 204 lines.
    if (!on || !engine::DebugDrawRecorder::Watching()) return;
    // This call order gives the lines their sequence numbers, 1 to 204.
    DrawNoSurfaceVerticals(rays, bodyPosition, vectors);
    DrawSwitchTargetVerticals(rays, bodyPosition, vectors);
    DrawNoSurfaceWallRows(rays, bodyPosition, vectors);
    DrawSwitchPointWallRows(rays, bodyPosition, vectors);
}

}  // namespace controllers
