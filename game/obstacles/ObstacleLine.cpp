#include "game/obstacles/ObstacleLine.h"

#include <cmath>

namespace game {

engine::Vector3 ClosestPointOnLineXY(const engine::Vector3& start, const engine::Vector3& finish,
                                     const engine::Vector3& point) {
    const engine::Vector3 along{finish.x - start.x, finish.y - start.y, 0.0f};
    const engine::Vector3 toPoint{point.x - start.x, point.y - start.y, 0.0f};
    // Angle gives 0 when either vector is about zero; the degrees go back to radians at this rate.
    const float angle = engine::Vector3::Angle(along, toPoint);
    const float reach = toPoint.magnitude() * std::cos(angle * 0.017453292f);
    return start + engine::Vector3::Normalize(along) * reach;
}

}  // namespace game
