/*
 * Supplies the geometry of a climb from its two end markers: the point on the line nearest a
 * runner and the direction upwards. The data check covers the markers and the exit factor.
 */
#include "game/obstacles/LadderPlatform.h"

#include "game/obstacles/ObstacleLine.h"

namespace game {

void LadderPlatform::Describe(engine::FieldVisitor& v) {
    PlatformBase::Describe(v);
    v.Field("startPosition", startPosition);
    v.Field("finishPosition", finishPosition);
    v.Field("ladderMultiplier", ladderMultiplier);
}

void LadderPlatform::Awake() {
    ReportObstacleDataOnLoad(*this, *this);
}

std::optional<ObstacleDataProblem> LadderPlatform::FindDataProblem() const {
    if (!startPosition) return ObstacleDataProblem{"startPosition", "the lower end marker is missing"};
    if (!finishPosition) return ObstacleDataProblem{"finishPosition", "the upper end marker is missing"};
    if (ladderMultiplier == 0.0f) {
        return ObstacleDataProblem{"ladderMultiplier", "must not be 0 (leaving the ladder divides by it)"};
    }
    return std::nullopt;
}

engine::Vector3 LadderPlatform::GetClosestPoint(const engine::Vector3& point) const {
    if (!startPosition || !finishPosition) return point;
    // The line runs on past both markers: from (0,0) to (0,4), the point (1,6) gives (0,6), above
    // the upper end.
    return ClosestPointOnLineXY(startPosition->position(), finishPosition->position(), point);
}

engine::Vector3 LadderPlatform::GetLadderDirection() const {
    if (!startPosition || !finishPosition) return engine::Vector3::zero();
    // Unit length and pointing from the lower to the upper marker, with any difference in z
    // included, unlike the closest point's x-y line.
    return engine::Vector3::Normalize(finishPosition->position() - startPosition->position());
}

}  // namespace game
