/*
 * Fills the type registry that loaders use to create components by name. The engine's types go
 * first, then the common, obstacle, runner and race types, and the field rules follow once these
 * are registered. The race step also installs the hook through which runner code asks a level for
 * its start direction, so the runner code need not include the level type.
 */
#include "game/race/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"
#include "game/common/CommonTypes.h"
#include "game/common/RaceServices.h"
#include "game/obstacles/ObstacleTypes.h"
#include "game/race/CameraFollower.h"
#include "game/race/GameFieldRules.h"
#include "game/race/GameManager.h"
#include "game/race/Level.h"
#include "game/race/LoadingPanel.h"
#include "game/race/NavMeshManager.h"
#include "game/race/PathTest.h"
#include "game/race/RankItem.h"
#include "game/race/RankingManager.h"
#include "game/race/SettingsManager.h"
#include "game/race/StartSceneLoader.h"
#include "game/race/ThemeManager.h"
#include "game/race/TimerMarker.h"
#include "game/runner/RunnerTypes.h"

namespace game {

namespace {

// A new race component needs a line here; otherwise a scene, prefab or level that names it cannot
// be loaded with it.
void RegisterRaceTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<GameManager>();
    TypeRegistry::Register<Level>();
    TypeRegistry::Register<NavMeshManager>();
    TypeRegistry::Register<RankingManager>();
    TypeRegistry::Register<RankItem>();
    TypeRegistry::Register<CameraFollower>();
    TypeRegistry::Register<ThemeManager>();
    TypeRegistry::Register<SettingsManager>();
    TypeRegistry::Register<LoadingPanel>();
    TypeRegistry::Register<TimerMarker>();
    TypeRegistry::Register<StartSceneLoader>();
    TypeRegistry::Register<test>();
    SettingsManager::RegisterControls();
    // The runners read a level's start direction through this; the level type lives up here.
    LevelQuery::startDirection = [](const Level& level) { return level.GetStartDirection(); };
}

}  // namespace

void RegisterGameTypes() {
    engine::RegisterEngineTypes();
    RegisterCommonTypes();
    RegisterObstacleTypes();
    RegisterRunnerTypes();
    RegisterRaceTypes();
    RegisterGameFieldRules();
}

}  // namespace game
