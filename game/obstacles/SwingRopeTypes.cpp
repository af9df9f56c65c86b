/*
 * Puts the six component types of swings and ropes into the engine's type registry with one call,
 * so a new component type for either belongs in this list as well.
 */
#include "game/obstacles/SwingRopeTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/obstacles/Rope.h"
#include "game/obstacles/RopeControl.h"
#include "game/obstacles/RopeSpawn.h"
#include "game/obstacles/Swing.h"
#include "game/obstacles/SwingControl.h"
#include "game/obstacles/SwingRotate.h"

namespace game {

void RegisterSwingRopeTypes() {
    engine::TypeRegistry::Register<SwingRotate>();
    engine::TypeRegistry::Register<Swing>();
    engine::TypeRegistry::Register<SwingControl>();
    engine::TypeRegistry::Register<RopeSpawn>();
    engine::TypeRegistry::Register<Rope>();
    engine::TypeRegistry::Register<RopeControl>();
}

}  // namespace game
