/*
 * Enters a single component type, MultiLanguageControl, in the engine's type registry under its
 * class.
 */
#include "game/localisation/LocalisationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/localisation/MultiLanguageControl.h"

namespace game {

void RegisterLocalisationTypes() {
    engine::TypeRegistry::Register<MultiLanguageControl>();
}

}  // namespace game
