#pragma once

// The terms every switch ray is built from: forward stations, row heights and the line itself.
// Internal to the drawers.

#include "engine/core/Debug.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <array>

namespace controllers::switch_rays {

// Forward term of stations 1–6: the span divided by this; station 4 has no term (0).
constexpr std::array<float, 6> kStationDivisor = {0.585f, 0.875f, 1.75f, 0.0f, -1.75f, -0.875f};
// Row heights 0–7 in units of the wall-in-front height span; row 0 has no term (0).
constexpr std::array<float, 8> kRowFactor = {0.0f, 0.375f, 0.75f, 1.125f, 1.45f, 1.8f, 2.1f, 2.405f};

// `point` plus the station's forward term along `span`.
inline engine::Vector3 AtStation(const engine::Vector3& point, const engine::Vector3& span, int station) {
    const float divisor = kStationDivisor[station - 1];
    return divisor == 0.0f ? point : point + span / divisor;
}

// `point` at row height h: + Wu, then + Wh × m except at h = 0.
inline engine::Vector3 AtRow(const engine::Vector3& point, const engine::Vector3& up, const engine::Vector3& span,
                             int h) {
    const engine::Vector3 lifted = point + up;
    return kRowFactor[h] == 0.0f ? lifted : lifted + span * kRowFactor[h];
}

// A lateral term on the side: the left subtracts what the right adds.
inline engine::Vector3 Aside(const engine::Vector3& point, bool left, const engine::Vector3& term) {
    return left ? point - term : point + term;
}

// One frame, depth-tested.
inline void Line(const engine::Vector3& start, const engine::Vector3& end, const engine::Color& color) {
    engine::Debug::DrawLine(start, end, color, 0.0f, true);
}

}  // namespace controllers::switch_rays
