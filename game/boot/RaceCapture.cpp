/*
 * Builds a runner's path as separate polylines, one position at a time.
 */
#include "game/boot/RaceCapture.h"

#include <cmath>

namespace game {

void RaceCapture::AddPoint(std::size_t index, float x, float y, float breakDistance) {
    if (index >= runners.size()) return;
    auto& segments = runners[index].segments;
    if (!segments.empty() && !segments.back().empty()) {
        const Point& last = segments.back().back();
        if (last.x == x && last.y == y) return;
        // A gap of exactly breakDistance still joins; at the default, 4.0 extends the line and 4.1
        // breaks it.
        if (std::hypot(x - last.x, y - last.y) > breakDistance) segments.emplace_back();
    }
    if (segments.empty()) segments.emplace_back();
    segments.back().push_back({x, y});
}

}  // namespace game
