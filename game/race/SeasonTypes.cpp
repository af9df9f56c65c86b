#include "game/race/SeasonTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/race/SettingsManager.h"
#include "game/race/ThemeManager.h"
#include "game/race/TuningController.h"

namespace game {

void RegisterSeasonTypes() {
    engine::TypeRegistry::Register<TuningController>();
    engine::TypeRegistry::Register<ThemeManager>();
    engine::TypeRegistry::Register<SettingsManager>();
    SettingsManager::RegisterControls();
}

}  // namespace game
