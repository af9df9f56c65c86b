/*
 * Wraps the engine's line cast so that non-finite input or output gets its own outcome, and turns
 * hit normals into slopes.
 */
#include "game/controllers/ledge_probes/SwitchCast.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

namespace controllers {

namespace {

constexpr float kSlopeDegreesPerRadian = 57.2958f;

}  // namespace

SwitchCastOutcome SwitchLinecast(const engine::Vector3& start, const engine::Vector3& end, engine::RaycastHit& record,
                                 int layers) {
    if (!start.IsFinite() || !end.IsFinite()) {
        // Emptied so that no caller reads the previous cast's hit from the shared record.
        record = engine::RaycastHit{};
        return SwitchCastOutcome::Unsound;
    }
    if (!engine::Physics::Linecast(start, end, record, layers)) return SwitchCastOutcome::Miss;
    if (!record.point.IsFinite() || !record.normal.IsFinite()) return SwitchCastOutcome::Unsound;
    return SwitchCastOutcome::Hit;
}

float SwitchSlope(const engine::Vector3& normal) {
    // Rounding can push a unit normal's y just past 1, where Acos gives NaN; y = 0.5 gives about
    // 60 degrees.
    return engine::Mathf::Acos(engine::Mathf::Clamp(normal.y, -1.0f, 1.0f)) * kSlopeDegreesPerRadian;
}

}  // namespace controllers
