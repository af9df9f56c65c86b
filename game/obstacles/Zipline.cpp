/*
 * Answers where a cable runs, which way it points and where it ends, and checks the level data
 * behind those answers. The geometry queries fall back to a neutral value when a marker is
 * missing, while the ride-time action first asks the data check and logs the problem instead of
 * computing.
 */
#include "game/obstacles/Zipline.h"

#include "engine/core/Debug.h"
#include "game/obstacles/ObstacleLine.h"

#include <fmt/format.h>

namespace game {

void Zipline::Describe(engine::FieldVisitor& v) {
    PlatformBase::Describe(v);
    v.Field("startPosition", startPosition);
    v.Field("finishPosition", finishPosition);
    v.Field("speedMultiplier", speedMultiplier);
}

void Zipline::Awake() {
    ReportObstacleDataOnLoad(*this, *this);
}

std::optional<ObstacleDataProblem> Zipline::FindDataProblem() const {
    if (!startPosition) return ObstacleDataProblem{"startPosition", "the start marker is missing"};
    if (!finishPosition) return ObstacleDataProblem{"finishPosition", "the finish marker is missing"};
    if (speedMultiplier == 0.0f) {
        return ObstacleDataProblem{"speedMultiplier", "must not be 0 (the ride time and the dismount divide by it)"};
    }
    return std::nullopt;
}

engine::Vector3 Zipline::GetClosestPoint(const engine::Vector3& point) const {
    if (!startPosition || !finishPosition) return point;
    return ClosestPointOnLineXY(startPosition->position(), finishPosition->position(), point);
}

engine::Vector3 Zipline::GetZiplineDirection() const {
    if (!startPosition || !finishPosition) return engine::Vector3::zero();
    // Normalised before z is dropped, so a cable offset of (3, 0, 4) gives (0.6, 0, 0), which is
    // shorter than 1.
    engine::Vector3 direction = engine::Vector3::Normalize(finishPosition->position() - startPosition->position());
    direction.z = 0.0f;
    return direction;
}

engine::Vector3 Zipline::GetFinishPosition() const {
    return finishPosition ? finishPosition->position() : transform()->position();
}

void Zipline::CalculateFullTime() const {
    // Passing this check guarantees both markers and a nonzero multiplier, which the lines below
    // use unchecked.
    if (const auto problem = FindDataProblem()) {
        engine::Debug::LogError(
            DescribeObstacleDataProblem(*this, *problem, ObstacleDataSource::Current(gameObject())));
        return;
    }
    const float length = (finishPosition->position() - startPosition->position()).magnitude();
    // A cable 95 long with multiplier 2 logs 95 / (2 * 9.5) = 5.
    engine::Debug::Log(fmt::format("{}", length / (speedMultiplier * 9.5f)));
}

}  // namespace game
