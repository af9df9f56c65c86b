#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

#include <array>
#include <functional>

namespace controllers {

// The walk-off search that surface climbing and ledge climbing share: the side tiers that find an
// edge behind the body, and the two rays that find the wall face under it. The climbers differ in
// their geometry, their counting rule and their layers, so those come in as arguments.

// One tier of a side search, world points: the forward cast (and its reverse) and the backward cast.
struct WalkOffTier {
    engine::Vector3 forwardFrom, forwardTo;
    engine::Vector3 backFrom, backTo;
};

// A line cast whose hit counts for the climber; false on a miss or a hit it ignores.
using WalkOffCast = std::function<bool(const engine::Vector3& from, const engine::Vector3& to)>;

// Tier 1 matches when its forward and then its reverse cast count; tiers 2 and 3 need the forward,
// the backward and the reverse cast, in that order. The first matching tier is confirmed by
// tier 1's backward cast, whichever tier matched.
bool WalkOffSideSearch(const std::array<WalkOffTier, 3>& tiers, const WalkOffCast& counts);

// Two rays along `direction`, `length` m, from `base` − `up` / 9, then from `base` − `up` / 20: the
// first hit leaning at least 45 degrees from world up is the face. `last` is what the last ray cast
// reported (a zero normal on a miss). True when a face was found.
bool WallFaceBehind(const engine::Vector3& base, const engine::Vector3& up, const engine::Vector3& direction,
                    float length, int layers, engine::RaycastHit& last);

}  // namespace controllers
