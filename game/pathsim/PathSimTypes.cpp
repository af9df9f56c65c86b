/*
 * Puts the path simulator's component types into the engine's type registry, once
 * RegisterPathSimTypes is called.
 */
#include "game/pathsim/PathSimTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/pathsim/CollisionCheck.h"
#include "game/pathsim/PhysicsSimulation.h"

namespace game {

void RegisterPathSimTypes() {
    engine::TypeRegistry::Register<PhysicsSimulation>();
    engine::TypeRegistry::Register<CollisionCheck>();
}

}  // namespace game
