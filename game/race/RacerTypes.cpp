/*
 * Registers five runner component types with the engine's type registry in a single call, which
 * has to run before a loader looks any of them up by name.
 */
#include "game/race/RacerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/obstacles/JumpManager.h"
#include "game/race/AiSkinManager.h"
#include "game/race/CharacterBase.h"
#include "game/race/Controller.h"
#include "game/race/StateManager.h"

namespace game {

void RegisterRacerTypes() {
    engine::TypeRegistry::Register<Controller>();
    engine::TypeRegistry::Register<StateManager>();
    engine::TypeRegistry::Register<JumpManager>();
    engine::TypeRegistry::Register<CharacterBase>();
    engine::TypeRegistry::Register<AiSkinManager>();
}

}  // namespace game
