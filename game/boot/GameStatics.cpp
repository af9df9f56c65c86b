#include "game/boot/GameStatics.h"

#include "engine/input/Input.h"
#include "game/common/RaceEvents.h"
#include "game/common/TuningController.h"
#include "game/localisation/MultiLanguageControl.h"
#include "game/progress/MapRecordManager.h"
#include "game/progress/ProgressPrefs.h"
#include "game/progress/SeasonManager.h"
#include "game/progress/StoredValues.h"
#include "game/runner/Controller.h"

namespace game {

void ResetGameStatics() {
    TuningController::ResetToDefaults();
    SeasonManager::Instance().Reset();
    MapRecordManager::Instance().Reset();
    ProgressPrefs::tapMinScreenY = 0.0f;
    StoredValues::ResetWarnings();
    // Handlers bound to components leave with them; these drop the free-standing ones too.
    RaceEvents::StartSearchingEvent.Clear();
    RaceEvents::LevelCreatedEvent.Clear();
    RaceEvents::GameStartedEvent.Clear();
    RaceEvents::GameFinishedEvent.Clear();
    RaceEvents::LoadingFinishedEvent.Clear();
    RaceEvents::GoldCountChanged.Clear();
    Controller::LapFinishedEvent.Clear();
    engine::Input::Reset();
    // The text table belongs to the class and would outlive the scene.
    MultiLanguageControl::ResetTable();
}

}  // namespace game
