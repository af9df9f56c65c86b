/*
 * Searches for an edge beside the body and a wall face under it, using casts only; no state
 * survives a call.
 */
#include "game/controllers/climbing/WalkOffSearch.h"

#include "game/controllers/climbing/ClimbingRules.h"

#include "engine/physics/Physics.h"

namespace controllers {

using engine::Vector3;

bool WalkOffSideSearch(const std::array<WalkOffTier, 3>& tiers, const WalkOffCast& counts) {
    bool matched = false;
    for (std::size_t k = 0; k < tiers.size() && !matched; ++k) {
        const WalkOffTier& t = tiers[k];
        if (!counts(t.forwardFrom, t.forwardTo)) continue;
        // A failed cast moves on to the next tier, so later casts are skipped.
        if (k > 0 && !counts(t.backFrom, t.backTo)) continue;
        matched = counts(t.forwardTo, t.forwardFrom);
    }
    return matched && counts(tiers[0].backFrom, tiers[0].backTo);
}

// Clearing `last` per ray drops a too flat first hit, but a too flat second hit stays in it, so
// only the return value proves a face.
bool WallFaceBehind(const Vector3& base, const Vector3& up, const Vector3& direction, float length, int layers,
                    engine::RaycastHit& last) {
    for (float drop : {1.0f / 9.0f, 1.0f / 20.0f}) {
        last = {};
        if (engine::Physics::Raycast(base - up * drop, direction, last, length, layers) &&
            HitSlope(last.normal) >= 45.0f) {
            return true;
        }
    }
    return false;
}

}  // namespace controllers
