/*
 * Makes AIPlayerNew and TriggerInfo known to the engine's type registry when RegisterAiTypes is
 * called.
 */
#include "game/race/AiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/race/AIPlayerNew.h"
#include "game/race/TriggerInfo.h"

namespace game {

void RegisterAiTypes() {
    engine::TypeRegistry::Register<AIPlayerNew>();
    engine::TypeRegistry::Register<TriggerInfo>();
}

}  // namespace game
