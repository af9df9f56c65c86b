#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A jump the walkable surface does not show: up a wall, across a gap, down a drop. Both ends must
// lie on the mesh: within `radius` horizontally and the agent's climb height vertically of a
// walkable polygon. One-way links are travelled from start to end only.
struct OffMeshLink {
    Vector3 start;
    Vector3 end;
    float radius = 0.5f;
    bool bidirectional = false;
};

}  // namespace engine
