/*
 * Registers seven component types so that scene data can create them by name, then makes the
 * developer panel's controls available to UI events. Run it before loading scene data that uses
 * either, since both are found by name.
 */
#include "game/race/SeasonTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/race/LoadingPanel.h"
#include "game/race/PathTest.h"
#include "game/race/SettingsManager.h"
#include "game/race/StartSceneLoader.h"
#include "game/race/ThemeManager.h"
#include "game/race/TimerMarker.h"
#include "game/race/TuningController.h"

namespace game {

void RegisterSeasonTypes() {
    engine::TypeRegistry::Register<TuningController>();
    engine::TypeRegistry::Register<ThemeManager>();
    engine::TypeRegistry::Register<SettingsManager>();
    engine::TypeRegistry::Register<LoadingPanel>();
    engine::TypeRegistry::Register<TimerMarker>();
    engine::TypeRegistry::Register<StartSceneLoader>();
    engine::TypeRegistry::Register<test>();
    SettingsManager::RegisterControls();
}

}  // namespace game
