#pragma once

#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshSourceGeometry.h"

namespace engine {

// Navigation source geometry from a level's colliders: every enabled, solid (not trigger) box and
// triangle-mesh collider under `root` (itself included) that is active in the hierarchy and on a
// layer of `walkableLayers`. Spheres and capsules (runners, props) are not ground and are left out.
NavMeshSourceGeometry GatherColliderGeometry(const Transform& root, int walkableLayers = ~0);

}  // namespace engine
