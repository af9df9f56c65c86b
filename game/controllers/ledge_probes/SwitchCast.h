#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace controllers {

// What a probe's line cast found. Unsound is a hit no test may trust: the segment was not finite
// (so it was not cast), or the hit's point or normal is not finite.
enum class SwitchCastOutcome { Miss, Hit, Unsound };

// A line cast from `start` to `end` against `layers`, into `record`. The engine misses a segment
// with a NaN or infinite end, which would read as a clear way; such a segment is not cast, the
// record is emptied and the outcome is Unsound, which every caller counts as a hit.
SwitchCastOutcome SwitchLinecast(const engine::Vector3& start, const engine::Vector3& end, engine::RaycastHit& record,
                                 int layers);

inline bool Blocked(SwitchCastOutcome outcome) {
    return outcome != SwitchCastOutcome::Miss;
}

// The slope of a hit normal in degrees from level, with the detectors' own constant (57.2958, not
// Rad2Deg) so that limits compare bit for bit.
float SwitchSlope(const engine::Vector3& normal);

// A slope equal to the limit passes; a NaN slope never does.
inline bool SlopeWithin(const engine::Vector3& normal, float limitDegrees) {
    return SwitchSlope(normal) <= limitDegrees;
}

// `point` plus `span` / `divisor`, or `point` unchanged for a divisor of 0: a station without a
// forward term adds nothing, not the span times zero (which an infinite span would make NaN).
inline engine::Vector3 AddStation(const engine::Vector3& point, const engine::Vector3& span, float divisor) {
    return divisor == 0.0f ? point : point + span / divisor;
}

// The same for a height factor of a wall row: 0 means no term.
inline engine::Vector3 AddRow(const engine::Vector3& point, const engine::Vector3& unit, float factor) {
    return factor == 0.0f ? point : point + unit * factor;
}

}  // namespace controllers
