/*
 * Prepares races and starts them, and keeps the stored gold, player name and map progress.
 * LoadingFinished runs InitGame, which turns the tuning values into mode, map list and computer
 * skill. StartSearching then picks a bonus or a normal race, and StartGame builds the course
 * through CreateLevel and runs the countdown, which ends by raising GameStartedEvent. InitGame has
 * to come before a search, because the search reads defaultGameMode and the map choice reads
 * mapList. One instance holds this state and is also published through RaceFlowApi; outside
 * systems are reached mostly through flowlinks.
 */
#include "game/race/GameManager.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/services/ServiceConfig.h"
#include "engine/storage/Settings.h"
#include "game/common/RaceServices.h"
#include "game/common/TuningController.h"
#include "game/progress/AILevels.h"
#include "game/progress/ProgressPrefs.h"
#include "game/progress/StoredValues.h"
#include "game/race/GameManagerLinks.h"
#include "game/race/Level.h"
#include "game/runner/Controller.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

namespace {

// Used only when no gold count has been stored yet.
constexpr int kDefaultGold = 350;
// InitGame sets this count for classic mode; StartSearching replaces it with
// kFixedLapSearchPlayerCount when a normal fixed-lap race is searched.
constexpr int kClassicPlayerCount = 5;
constexpr int kFixedLapSearchPlayerCount = 4;
constexpr const char* kWorldRecordFile = "config/worldrecords.json";

// Accepts every parsed number, since the win thresholds have no range of their own.
bool AnyInteger(int) {
    return true;
}
// Map identifiers count from 1 while level indexes count from 0, so 0 and negative numbers are
// refused. The upper limit depends on the level list and is tested in ApplyMapList.
bool MapIdentifier(int id) {
    return id >= 1;
}

}  // namespace

void LevelPlayerInfo::Describe(engine::FieldVisitor& v) {
    v.Field("levelID", levelID);
    v.Field("battleLap", battleLap);
    v.Field("classicLap", classicLap);
}

// The strings are the names the fields go by in data, so renaming a member must not change its
// string. The world record table is left out because Awake loads it from its own file, and the
// private members are left out as run-time state.
void GameManager::Describe(engine::FieldVisitor& v) {
    v.Field("gameMode", gameMode);
    v.Field("lapCount", lapCount);
    v.Field("levels", levels);
    v.Field("currentLevel", currentLevel);
    v.Field("selectedMapIndex", selectedMapIndex);
    v.Field("raceDecided", raceDecided);
    v.Field("players", players);
    v.Field("finishedPlayers", finishedPlayers);
    v.Field("countDownImage", countDownImage);
    v.Field("count3", count3);
    v.Field("count2", count2);
    v.Field("count1", count1);
    v.Field("countGO", countGO);
    v.Field("showMapPopup", showMapPopup);
    v.Field("currentMapIndex", currentMapIndex);
    v.Field("activePlayerCount", activePlayerCount);
    v.Field("finishFx", finishFx);
    v.Field("levelPlayerInfos", levelPlayerInfos);
    v.Field("levelWinPoints", levelWinPoints);
    v.Field("mapList", mapList);
    v.Field("lightSource", lightSource);
    v.Field("goldCount", goldCount);
    v.Field("bonusMode", bonusMode);
    v.Field("recordMode", recordMode);
    v.Field("defaultGameMode", defaultGameMode);
    v.Field("bonusRetry", bonusRetry);
    v.Field("mapID", mapID);
    v.Field("dev_mode", dev_mode);
    v.Field("userActionOnFinish", userActionOnFinish);
}

// ---- Life cycle -------------------------------------------------------------------------------

void GameManager::Awake() {
    // A second manager destroys itself and must touch nothing shared. Destroy only takes effect at
    // the end of the frame, so Start and Update repeat the instance test.
    if (instance_ != nullptr && instance_ != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    RaceFlowApi::SetInstance(this);
    engine::Application::SetTargetFrameRate(60);
    // Goes through SetGoldCount, so a loaded value that differs from goldCount is also written
    // back and announced; an equal one does neither.
    SetGoldCount(
        StoredValues::AtLeast("PlayerGoldCount", engine::Settings::GetInt("PlayerGoldCount", kDefaultGold), 0));

    // A missing file is an accepted case and is only logged, while a file that fails to load is an
    // error. In both cases the table keeps its initial content and start-up goes on.
    if (engine::Resources::Exists(kWorldRecordFile)) {
        auto table = WorldRecordData::LoadFromData(kWorldRecordFile);
        if (table.ok()) {
            worldRecord = std::move(*table);
        } else {
            engine::Debug::LogError(table.error().message);
        }
    } else {
        engine::Debug::Logf("world records: no {}; the table stays empty", kWorldRecordFile);
    }
}

void GameManager::Start() {
    if (instance_ != this) return;
    // Awake has already run by now, so its messages about the world records come before logging is
    // switched off.
    engine::Debug::SetLogEnabled(false);
    flowlinks::InitSeasons();
    Controller::LapFinishedEvent.Add(this, [this](Controller* racer) { OnLapFinished(racer); });
    selectedMapIndex = 0;
    if (mapID) mapID->text = "Map 0";
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (Controller* runner = players[i].get()) {
            // The ID is the position in the list from 0 and the rank starts at 1, so the first
            // runner has ID 0 and rank 1. An empty slot still uses up its number.
            runner->playerID = static_cast<int>(i);
            runner->SetPlayerRank(static_cast<int>(i) + 1);
        }
    }
}

void GameManager::Update() {
    if (instance_ != this) return;
    flowlinks::TickRecordTimer();
}

void GameManager::OnDestroy() {
    // Only the manager that owns the pointers clears them. Without the two tests, the end of a
    // duplicate would unhook the one still running.
    if (instance_ == this) instance_ = nullptr;
    if (RaceFlowApi::Instance() == this) RaceFlowApi::SetInstance(nullptr);
}

// ---- Loading and search -----------------------------------------------------------------------

void GameManager::LoadingFinished() {
    // Set-up comes before the event, so listeners already find the mode, map list and skill in
    // place.
    InitGame();
    if (LoadingFinishedEvent.HasSubscribers()) LoadingFinishedEvent.Raise();
}

void GameManager::ApplyWinPoints() {
    // The default is written into the shared tuning value itself, so later readers of that value
    // see it as well.
    if (TuningController::levelWinPoints.empty()) {
        TuningController::levelWinPoints = std::string(TuningController::kDefaultLevelWinPoints);
    }
    levelWinPoints = TuningController::ReadList("levelWinPoints", TuningController::levelWinPoints,
                                                TuningController::kDefaultLevelWinPoints, AnyInteger, "a whole number");
}

void GameManager::ApplyMapList() {
    if (TuningController::MapIDList.empty()) {
        TuningController::MapIDList = std::string(TuningController::kDefaultMapIDList);
    }
    const std::vector<int> identifiers =
        TuningController::ReadList("MapIDList", TuningController::MapIDList, TuningController::kDefaultMapIDList,
                                   MapIdentifier, "a map identifier (a whole number from 1)");
    // Cleared first, so that another InitGame replaces the list instead of adding to it.
    mapList.clear();
    for (int id : identifiers) {
        // An identifier equal to the level count is still valid, as it stands for the last index.
        // With 3 levels, 3 is kept as index 2 and 4 is dropped; the remaining entries keep their
        // order.
        if (id > static_cast<int>(levels.size())) {
            engine::Debug::Logf("map id limit exceeded: {}", id);
            continue;
        }
        mapList.push_back(id);
    }
}

void GameManager::InitGame() {
    // 1. Mode and runner count.
    if (TuningController::ClassicModeOn) {
        gameMode = GameMode::fixedLap;
        activePlayerCount = kClassicPlayerCount;
    } else {
        gameMode = GameMode::battleRoyale;
        activePlayerCount = TuningController::BattleRoyalePlayerCount;
    }
    // Remembered because StartSearching restores gameMode from it before each normal race.
    defaultGameMode = gameMode;

    // 2. Shadows.
    if (lightSource) {
        lightSource->shadows =
            TuningController::ShadowOnStatus ? engine::LightShadows::Soft : engine::LightShadows::None;
    }

    // 3. Laps.
    lapCount = kNormalLapCount;
    engine::Debug::Logf("lap count: {} --- {}", lapCount, GameModeName(gameMode));

    // 4. Race camera distance.
    flowlinks::ChangeCameraDistance(TuningController::CameraDistance);

    // 5 and 6. The two tuning lists.
    ApplyWinPoints();
    ApplyMapList();

    // 7. Old players: the maps of the seasons already played count as completed, once.
    if (!ProgressPrefs::IsOldUserMigrationDone()) {
        const int season = flowlinks::CurrentSeason();
        // Needs the map list from step 6. In season 4 the first three entries are marked, each as
        // identifier minus 1; in season 1 none are. The stored flag is set even when nothing was
        // marked, so the step is not repeated.
        for (int i = 0; i < season - 1 && i < static_cast<int>(mapList.size()); ++i) {
            ProgressPrefs::AddCompletedMapIDsToPrefs(mapList[static_cast<std::size_t>(i)] - 1);
        }
        ProgressPrefs::SetOldUserMigrationDone(1);
    }

    // 8. Computer skill.
    AILevels& ai = AILevels::Instance();
    // The start value is applied once, and only when ValueTaken is set. Until then the stored flag
    // stays clear, so a later start can still apply it.
    if (!ai.IsStartValueTaken() && TuningController::ValueTaken) {
        ai.SetCurrentAILevel(TuningController::AIStartValue);
        ai.SetStartValueTaken(1);
    }
    ai.SetIncreaseAmount(TuningController::AIIncreaseValue);
    ai.SetDecreaseAmount(TuningController::AIDecreaseValue);
    // Each InitGame after the first played game lowers the skill by the session amount: a level of
    // 20 with an amount of 3 is set to 17. A player without a finished count keeps the start
    // value.
    if (ProgressPrefs::GetGameCount() > 0) {
        ai.SetCurrentAILevel(ai.CurrentAILevel() - TuningController::AISessionDecreaseValue);
    }
    engine::Debug::Logf("AILevels.Instance().CurrentAILevel: {}", ai.CurrentAILevel());

    // 9. Background.
    flowlinks::ChangeBackgroundType(TuningController::BackgroundType);

    // 10. The main menu's bonus title.
    if (MainMenuApi* menu = MainMenuApi::Instance()) menu->CheckForBonusLevel();
}

void GameManager::StartSearching() {
    if (AdManagerApi* ads = AdManagerApi::Instance()) ads->ShowInterstitial();
    recordMode = false;
    engine::Debug::Logf("current season: {}", flowlinks::CurrentSeason());

    // A bonus race has a single runner and skips StartSearchingEvent. The bonus screen's loading
    // callback starts the level.
    if (ShouldGoBonusMode()) {
        engine::Debug::Log("go to bonus mode");
        bonusMode = true;
        activePlayerCount = 1;
        if (PanelManagerApi* panels = PanelManagerApi::Instance()) panels->ShowPanel(PanelType::Empty);
        if (BonusScreensApi* bonus = BonusScreensApi::Instance()) {
            // The callback may run later, so it holds a Ref and tests it instead of keeping a bare
            // pointer to a manager that could be gone by then.
            engine::Ref<GameManager> self(this);
            bonus->StartLoading([self] {
                if (self) self->StartBonusLevel();
            });
        }
        return;
    }

    // With no listener nobody would carry the search on, so the race settings below are left
    // untouched.
    if (!StartSearchingEvent.HasSubscribers()) return;
    engine::Debug::Log("go to normal mode");
    gameMode = defaultGameMode;
    if (flowlinks::DeveloperPanelExists() && flowlinks::IsOnePlayer()) {
        activePlayerCount = 1;
    } else if (gameMode == GameMode::fixedLap) {
        activePlayerCount = kFixedLapSearchPlayerCount;
    } else {
        activePlayerCount = TuningController::BattleRoyalePlayerCount;
    }
    lapCount = kNormalLapCount;
    bonusMode = false;
    // Raised last, so listeners read the mode, runner count and lap count of the new race.
    StartSearchingEvent.Raise();
}

void GameManager::StartGame(int mapIndex, bool explicitMap) {
    if (!flowlinks::UseCustomTheme()) flowlinks::NextTheme(TuningController::NewTheme);
    flowlinks::ChangeBackgroundType(TuningController::BackgroundType);
    // Results and ranking of the previous race are emptied before CreateLevel, which sets up the
    // ranking for the new one.
    finishedPlayers.clear();
    flowlinks::ResetRanking();
    // Without a level there is nothing to count down to: the game stays where it is.
    if (!CreateLevel(mapIndex, explicitMap)) return;
    StartRoutine(CountdownRoutine());
}

void GameManager::ActivatePlayers() {
    for (std::size_t i = 0; i < players.size(); ++i) {
        Controller* runner = players[i].get();
        if (!runner) continue;
        // The first activePlayerCount slots run, in list order. With 5 runners and a count of 4,
        // slots 0 to 3 are activated and slot 4 is switched off.
        if (static_cast<int>(i) < activePlayerCount) {
            runner->SetActivePlayer();
        } else {
            runner->DeActivePlayer();
        }
    }
}

// Turns an index into a level template. An index outside the list is reported and replaced by 0,
// so the result is null only for an empty list or an empty slot; what names the index in the error
// line.
Level* GameManager::TemplateAt(int index, const char* what) const {
    const int count = static_cast<int>(levels.size());
    if (count == 0) return nullptr;  // the caller says so
    if (index < 0 || index >= count) {
        engine::Debug::LogErrorf("game manager: {} {} is outside the level list (0 … {}); map 0 is used", what, index,
                                 count - 1);
        index = 0;
    }
    return levels[static_cast<std::size_t>(index)].get();
}

// The first rule that applies wins: the developer panel's map, the caller's explicit map, the
// stored bonus map, the first open entry of the map list, and last a random map. The bonus rule
// leaves currentMapIndex as it was, which is why CreateLevel records the template's index
// separately.
Level* GameManager::ChooseLevelTemplate(int mapIndex, bool explicitMap) {
    const int levelCount = static_cast<int>(levels.size());
    if (flowlinks::UseCustomMap()) {
        currentMapIndex = selectedMapIndex;
        return TemplateAt(currentMapIndex, "selected map");
    }
    if (explicitMap) {
        selectedMapIndex = currentMapIndex = mapIndex;
        return TemplateAt(mapIndex, "map index");
    }
    if (bonusMode) {
        const int stored = GetLastBonusLevelID();
        engine::Debug::Logf("LastBonusLevelID: {}", stored);
        // A stored map beyond the level list plays map 0; the stored value stays as it is.
        return TemplateAt(stored, "stored \"LastBonusLevelID\"");
    }

    if (!TuningController::RandomMap) {
        const std::vector<int> completed = ProgressPrefs::GetCompletedMapIDs();
        const auto isCompleted = [&](int index) {
            return std::find(completed.begin(), completed.end(), index) != completed.end();
        };
        // Completed maps are stored as indexes, so each identifier is compared minus 1. With the
        // list 3, 1, 2 and index 2 completed, entry 3 is passed over and entry 1 gives index 0.
        // The value -1 means no open map was found.
        int chosen = -1;
        int templateIndex = 0;
        for (int id : mapList) {
            if (!isCompleted(id - 1)) {
                chosen = id - 1;
                // The test for an empty level list avoids a remainder by zero.
                templateIndex = levelCount > 0 ? chosen % levelCount : 0;
                break;
            }
        }
        if (chosen < 0) {
            // Every map is done: any entry but the first. A single entry is the only choice and an
            // empty list falls back to map 0.
            const int count = static_cast<int>(mapList.size());
            if (count >= 2) {
                // With four entries the draw is a position from 1 to 3, so the first entry is not
                // drawn; the identifier found there is again lowered by 1.
                chosen = mapList[static_cast<std::size_t>(engine::Random::RangeInclusive(1, count - 1))] - 1;
            } else if (count == 1) {
                if (!loggedSingleEntryDraw_) {
                    engine::Debug::LogWarning(
                        "game manager: every map is completed and the map list has one entry; it is played again");
                    loggedSingleEntryDraw_ = true;
                }
                chosen = mapList.front() - 1;
            } else {
                if (!loggedEmptyMapList_) {
                    engine::Debug::LogWarning("game manager: the map list is empty; map 0 is played");
                    loggedEmptyMapList_ = true;
                }
                chosen = 0;
            }
            templateIndex = chosen;
        }
        currentMapIndex = chosen;
        // The chosen map is stored so that a later bonus race is run on it.
        SetLastBonusLevelID(currentMapIndex);
        return TemplateAt(templateIndex, "map index");
    }

    // The very first game is played on map 0, and later ones draw from the whole level list. The
    // next line keeps a negative index from being stored.
    currentMapIndex = ProgressPrefs::GetGameCount() > 0 ? engine::Random::RangeInclusive(0, levelCount - 1) : 0;
    if (currentMapIndex < 0) currentMapIndex = 0;
    SetLastBonusLevelID(currentMapIndex);
    return TemplateAt(currentMapIndex, "map index");
}

bool GameManager::CreateLevel(int mapIndex, bool explicitMap) {
    ActivatePlayers();
    // Destroy takes effect at the end of the frame; switched off first, the old course is found by
    // no scene search of this frame (the coins are laid at the countdown's end of frame).
    if (Level* previous = currentLevel.get()) {
        previous->gameObject()->SetActive(false);
        engine::Destroy(previous->gameObject());
    }
    // Cleared before the choice, so when no template is found the manager does not go on pointing
    // at the course being destroyed.
    currentLevel = nullptr;

    Level* levelTemplate = ChooseLevelTemplate(mapIndex, explicitMap);
    if (!levelTemplate) {
        engine::Debug::LogError("game manager: no level template for the race; check the level list");
        return false;
    }
    createdLevelIndex_ = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Compares template pointers, as the chosen index may have been replaced by 0 in
        // TemplateAt. If a template is listed twice, the later position is kept.
        if (levels[i].get() == levelTemplate) createdLevelIndex_ = static_cast<int>(i);
    }
    engine::GameObject* copy = engine::Instantiate(*levelTemplate->gameObject());
    // The template may be kept inactive, and its copy would then be inactive too.
    if (!copy->activeSelf()) copy->SetActive(true);
    Level* level = copy->GetComponent<Level>();
    currentLevel = level;
    // Listeners get the level when currentLevel is already set, but before the runners are moved
    // to its start.
    LevelCreatedEvent.Raise(level);

    const int skill = AILevels::Instance().CurrentAILevel();
    for (const engine::Ref<Controller>& ref : players) {
        Controller* runner = ref.get();
        if (!runner) continue;
        runner->transform()->SetPosition(level->GetStartPosition());
        runner->SetStartDirection(level->GetStartDirection());
        // Spreads the computer runners around the current skill with whole-number division: skill
        // 20 draws from 16 to 24, and skill 4 from 4 to 8.
        if (runner->isAIPlayer) runner->SetAIHardness(engine::Random::RangeInclusive(skill - skill / 5, skill + 4));
    }

    // Ranking and camera follow the loop above, so they are set up with the runners at the new
    // start.
    flowlinks::SetRanking();
    flowlinks::SetCamera();

    // A bonus race has its own gold type even when in-game gold is switched off in the tuning.
    if (bonusMode) {
        level->SetGoldType(GoldType::Bonus);
    } else if (TuningController::InGameGold) {
        level->SetGoldType(GoldType::Normal);
    } else {
        level->SetGoldType(GoldType::None);
    }
    return true;
}

engine::Routine GameManager::CountdownRoutine() {
    co_await engine::WaitForEndOfFrame{};
    flowlinks::CreateLevelCoins();
    flowlinks::AnimateCamera();
    if (countDownImage) countDownImage->SetActive(true);

    const engine::Ref<engine::GameObject> frames[] = {count3, count2, count1, countGO};
    const float waits[] = {1.0f, 1.0f, 1.0f, 0.5f};
    // Each pass shows one picture and hides the other three. They appear 0, 1, 2 and 3 seconds in,
    // and the last stays for half a second, so the race starts about 3.5 seconds after the
    // countdown begins.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (frames[j]) frames[j]->SetActive(i == j);
        }
        co_await engine::WaitForSeconds(waits[i]);
    }

    if (countDownImage) countDownImage->SetActive(false);
    // Reset before GameStartedEvent, so no listener sees the previous race's decision. The timers
    // start after the listeners have run.
    raceDecided = false;
    GameStartedEvent.Raise(currentLevel.get());
    flowlinks::StartTimerMarker();
    flowlinks::StartRecordTimer();
}

// ---- Gold and player name ---------------------------------------------------------------------

void GameManager::SetGoldCount(int value) {
    // An unchanged value is neither stored nor announced. A new one is stored before the event, so
    // listeners find the field and the setting in agreement.
    if (value == goldCount) return;
    goldCount = value;
    engine::Settings::SetInt("PlayerGoldCount", value);
    if (GoldCountChanged.HasSubscribers()) GoldCountChanged.Raise(value);
}

void GameManager::AddGoldForSettings() {
    SetGoldCount(GoldCount() + 500);
}

std::string GameManager::GetPlayerName() const {
    return engine::Settings::GetString("nickname", "Player1");
}

void GameManager::SavePlayerName(const std::string& name) {
    engine::Settings::SetString("nickname", name);
}

// ---- Queries ----------------------------------------------------------------------------------

std::vector<Controller*> GameManager::GetActivePlayers() const {
    // Asks each runner for its present state, so the result can differ from activePlayerCount,
    // which is the number planned for the race. The pointers are borrowed from the runner list.
    std::vector<Controller*> active;
    for (const engine::Ref<Controller>& ref : players) {
        if (Controller* runner = ref.get(); runner && runner->PlayerIsActive()) active.push_back(runner);
    }
    return active;
}

int GameManager::GetActivePlayerOnGame() const {
    return static_cast<int>(GetActivePlayers().size());
}

int GameManager::GetLivePlayerCount() const {
    int alive = 0;
    for (const engine::Ref<Controller>& ref : players) {
        if (Controller* runner = ref.get(); runner && runner->IsPlayerAlive()) ++alive;
    }
    return alive;
}

// Looks up the first map list entry not yet completed and returns it as an index from 0, changing
// nothing. The result is also 0 when the list is empty or fully completed, so 0 alone does not
// show that map 0 is open.
int GameManager::GetCurrentMapID() const {
    const std::vector<int> completed = ProgressPrefs::GetCompletedMapIDs();
    for (int id : mapList) {
        if (std::find(completed.begin(), completed.end(), id - 1) == completed.end()) return id - 1;
    }
    return 0;
}

const LevelPlayerInfo* GameManager::GetLevelPlayerInfo(int levelID) const {
    for (const LevelPlayerInfo& info : levelPlayerInfos) {
        // The first match wins. The pointer leads into levelPlayerInfos and is valid only until
        // that list changes.
        if (info.levelID == levelID) return &info;
    }
    return nullptr;
}

// ---- Stored map progress ----------------------------------------------------------------------

int GameManager::LastCompletedMapID() {
    return engine::Settings::GetInt("LastCompletedMapID", 0);
}

int GameManager::GetLastBonusLevelID() {
    return engine::Settings::GetInt("LastBonusLevelID", 0);
}

void GameManager::SetLastBonusLevelID(int mapIndex) {
    engine::Settings::SetInt("LastBonusLevelID", mapIndex);
}

int GameManager::GetLastPlayedBonusLevelID() {
    return engine::Settings::GetInt("LastPlayedBonusLevelID", 0);
}

void GameManager::SetLastPlayedBonusLevelID(int value) {
    engine::Settings::SetInt("LastPlayedBonusLevelID", value);
}

int GameManager::GetWinCount(int season) const {
    for (std::size_t i = 0; i < levelWinPoints.size(); ++i) {
        // With thresholds 3, 6 and 10, season 3 gives 1, season 4 gives 2 and season 10 gives 3.
        // The scan takes the first match in list order, so the thresholds are expected to rise.
        if (levelWinPoints[i] >= season) return static_cast<int>(i) + 1;
    }
    return 3;
}

// ---- Developer and menu actions ---------------------------------------------------------------

void GameManager::GoToNextMap() {
    const int count = static_cast<int>(levels.size());
    // The selection stops at the last map instead of wrapping round. ChooseLevelTemplate reads it
    // when the developer panel's custom map is on.
    if (selectedMapIndex < count - 1) {
        ++selectedMapIndex;
        if (mapID) mapID->text = fmt::format("Map {}", selectedMapIndex % count);
    }
}

void GameManager::GoToPreviousMap() {
    const int count = static_cast<int>(levels.size());
    if (selectedMapIndex > 0) {
        --selectedMapIndex;
        // Unlike in GoToNextMap, the level list can be empty here, so the count is tested before
        // the remainder is taken.
        if (mapID) mapID->text = fmt::format("Map {}", count > 0 ? selectedMapIndex % count : selectedMapIndex);
    }
}

void GameManager::ChangeScene(int buildIndex) {
    engine::SceneManager::LoadScene(buildIndex);
}

void GameManager::GoToPP() {
    auto config = engine::ServiceConfig::Load();
    // If the configuration cannot be loaded, the error is logged and no page is opened.
    if (!config.ok()) {
        engine::Debug::LogError(config.error().message);
        return;
    }
    engine::Application::OpenURL(config->links.privacyPolicy);
}

}  // namespace game
