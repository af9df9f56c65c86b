/*
 * Enters the game manager, level and finish line components in the engine's type registry, in one
 * call.
 */
#include "game/race/FlowTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/race/GameManager.h"
#include "game/race/Level.h"

namespace game {

void RegisterFlowTypes() {
    engine::TypeRegistry::Register<GameManager>();
    engine::TypeRegistry::Register<Level>();
    engine::TypeRegistry::Register<LevelFinish>();
}

}  // namespace game
