/*
 * Brings the game up in steps that each stop at their first error and leave the earlier work in
 * place. Start must come first, since it registers the component types and makes the runtime;
 * LoadScene then finds the manager that LoadLevels fills. Settings, statics and language are
 * process-wide, so two live boots would disturb each other.
 */
#include "game/boot/GameBoot.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/resources/SceneLoader.h"
#include "engine/storage/Settings.h"
#include "game/boot/GameStatics.h"
#include "game/common/TuningController.h"
#include "game/localisation/LocalisationTypes.h"
#include "game/race/GameManager.h"
#include "game/race/GameTypes.h"
#include "game/ui/UiTypes.h"

#include <fmt/format.h>

namespace game {

GameBoot::~GameBoot() {
    // Start sets this flag before anything can fail, so a boot that stopped halfway is undone too.
    if (!started_) return;
    runtime_.reset();
    library_ = {};
    engine::Settings::UseMemory();
    ResetGameStatics();
    // Start leaves this switch alone; without this line, a race that turned logging off would
    // silence the next boot.
    engine::Debug::SetLogEnabled(true);
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
}

engine::Status GameBoot::Start(const BootOptions& options) {
    started_ = true;
    ResetGameStatics();
    engine::Random::InitState(options.seed);
    if (options.settingsPath.empty()) {
        engine::Settings::UseMemory();
    } else {
        persistent_ = engine::Settings::OpenFile(options.settingsPath).persistent();
    }
    if (options.fresh) engine::Settings::DeleteAll();
    engine::Application::SetSystemLanguage(options.systemLanguage);
    RegisterGameTypes();
    RegisterLocalisationTypes();
    RegisterUiTypes();
    if (options.loadTuning) {
        if (engine::Status tuning = TuningController::LoadFromData(); !tuning.ok()) return tuning;
    }
    // Made last: after a tuning error it is still null, and runtime() must not be called.
    runtime_ = std::make_unique<engine::Runtime>();
    return {};
}

engine::Status GameBoot::LoadScene(const std::string& scene) {
    if (engine::Status loaded = engine::LoadSceneInto(engine::SceneManager::GetActiveScene(), scene); !loaded.ok()) {
        return loaded;
    }
    manager_ = GameManager::Instance();
    if (!manager_) return engine::Error{fmt::format("{}: the scene has no GameManager", scene)};
    return {};
}

engine::Status GameBoot::LoadLevels(const std::string& levelList) {
    auto library = LevelLibrary::Load(levelList);
    if (!library.ok()) return engine::Error{library.error().message};
    library_ = std::move(*library);
    // With no manager yet, the templates just stay in library_; LoadScene does not assign them
    // later, so the caller must.
    if (manager_) library_.AssignTo(*manager_);
    return {};
}

void TakeGameProblems(engine::LogCapture& log, std::vector<std::string>& problems) {
    for (const engine::LogEntry& entry : log.entries()) {
        if (entry.type == engine::LogType::Error) problems.push_back(entry.message);
        if (entry.type == engine::LogType::Warning) problems.push_back("warning: " + entry.message);
    }
    // Entries of other types are dropped here uncopied.
    log.Clear();
}

}  // namespace game
