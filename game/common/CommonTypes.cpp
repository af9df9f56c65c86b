/*
 * Enters TuningController in the engine's type registry, which must precede loading it.
 */
#include "game/common/CommonTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/common/TuningController.h"

namespace game {

void RegisterCommonTypes() {
    engine::TypeRegistry::Register<TuningController>();
}

}  // namespace game
