#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "game/common/RaceEvents.h"
#include "game/common/RaceServices.h"
#include "game/common/RaceTypes.h"
#include "game/progress/WorldRecordData.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Light;
class ParticleSystem;
class TextMesh;
}  // namespace engine

namespace game {

class Controller;
class Level;

// Per-level lap settings read from level data; no race rule reads the two lap values.
struct LevelPlayerInfo {
    int levelID = 0;
    int battleLap = 0;
    int classicLap = 0;

    LevelPlayerInfo() = default;
    LevelPlayerInfo(int level, int battle, int classic) : levelID(level), battleLap(battle), classicLap(classic) {}
    void Describe(engine::FieldVisitor& v);
};

// The single instance that owns the race flow: the runners, the level templates, the map order,
// the current race's mode and laps, the gold count and the race events everything listens to.
class GameManager : public engine::Script, public RaceFlowApi {
    ENGINE_COMPONENT(GameManager)

public:
    // The race events, declared below the layers that listen to them (game/common/RaceEvents.h).
    static inline auto& StartSearchingEvent = RaceEvents::StartSearchingEvent;
    static inline auto& LevelCreatedEvent = RaceEvents::LevelCreatedEvent;
    static inline auto& GameStartedEvent = RaceEvents::GameStartedEvent;
    static inline auto& GameFinishedEvent = RaceEvents::GameFinishedEvent;
    static inline auto& LoadingFinishedEvent = RaceEvents::LoadingFinishedEvent;
    static inline auto& GoldCountChanged = RaceEvents::GoldCountChanged;

    static GameManager* Instance() { return instance_; }

    // Laps of every normal race, in both modes (a battle royale ends earlier, one runner out a lap).
    static constexpr int kNormalLapCount = 3;

    // Scene data and state, in declaration order.
    GameMode gameMode = GameMode::battleRoyale;
    int lapCount = 3;
    std::vector<engine::Ref<Level>> levels;
    engine::Ref<Level> currentLevel;
    int selectedMapIndex = 0;
    bool raceDecided = false;
    std::vector<engine::Ref<Controller>> players;
    std::vector<engine::Ref<Controller>> finishedPlayers;
    engine::Ref<engine::GameObject> countDownImage;
    engine::Ref<engine::GameObject> count3;
    engine::Ref<engine::GameObject> count2;
    engine::Ref<engine::GameObject> count1;
    engine::Ref<engine::GameObject> countGO;
    bool showMapPopup = false;
    int currentMapIndex = 0;
    int activePlayerCount = 0;
    engine::Ref<engine::ParticleSystem> finishFx;
    std::vector<LevelPlayerInfo> levelPlayerInfos;
    std::vector<int> levelWinPoints;
    std::vector<int> mapList;
    engine::Ref<engine::Light> lightSource;
    WorldRecordData worldRecord;  // loaded from data at creation
    int goldCount = 0;
    bool bonusMode = false;
    bool recordMode = false;
    GameMode defaultGameMode = GameMode::battleRoyale;
    bool bonusRetry = false;
    engine::Ref<engine::TextMesh> mapID;
    bool dev_mode = false;
    FinishAction userActionOnFinish = FinishAction::Nothing;

    void Describe(engine::FieldVisitor& v) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Start-up and race set-up.
    void LoadingFinished();
    void InitGame();
    void StartSearching();
    void StartGame(int mapIndex, bool explicitMap);
    // False (one error line, nothing created) when there is no level template.
    bool CreateLevel(int mapIndex, bool explicitMap);

    // Gold and player name.
    int GoldCount() const override { return goldCount; }
    int LevelCount() const override { return static_cast<int>(levels.size()); }
    void SetGoldCount(int value) override;
    void AddGoldForSettings();
    std::string GetPlayerName() const;
    void SavePlayerName(const std::string& name);

    // Queries.
    const std::vector<engine::Ref<Controller>>& GetAllPlayers() const { return players; }
    std::vector<Controller*> GetActivePlayers() const;
    int GetActivePlayerOnGame() const;
    int GetActivePlayerCount() const { return activePlayerCount; }
    int GetLivePlayerCount() const override;
    const std::vector<engine::Ref<Controller>>& GetFinishedPlayers() const { return finishedPlayers; }
    int GetCurrentLevelID() const override { return currentMapIndex; }
    // The index in `levels` of the template the current race's course was copied from (a bonus
    // race plays the stored bonus map, whatever the current map is).
    int GetCreatedLevelIndex() const { return createdLevelIndex_; }
    GameMode GetCurrentGameMode() const override { return gameMode; }
    int GetLapTotal() const override { return lapCount; }
    bool IsInBonusMode() const override { return bonusMode; }
    bool IsInRecordMode() const override { return recordMode; }
    FinishAction UserActionOnFinish() const override { return userActionOnFinish; }
    int GetCurrentMapID() const;
    const LevelPlayerInfo* GetLevelPlayerInfo(int levelID) const;
    static bool DEVELOPMENT_MODE() { return false; }
    // Every T on the roots of the active scene and their descendants, inactive ones included,
    // root by root in scene order.
    template <class T>
    static std::vector<T*> FindObjectsOfTypeAll();

    // Stored map progress.
    static int LastCompletedMapID();
    static int GetLastBonusLevelID();
    static void SetLastBonusLevelID(int mapIndex);
    static int GetLastPlayedBonusLevelID();
    static void SetLastPlayedBonusLevelID(int value);
    // Wins needed in a season: the 1-based position of the first threshold ≥ season; 3 past them all.
    int GetWinCount(int season) const override;

    // Developer and menu actions.
    void GoToNextMap();
    void GoToPreviousMap();
    void ChangeScene(int buildIndex);
    void GoToPP();

    // Lap rules, finish and after-race actions.
    void OnLapFinished(Controller* racer);
    void OnLapFinishedBattleRoyale(Controller* racer);
    void OnLapFinishedFixedLap(Controller* racer);
    void AddFinishedPlayer(Controller* racer);
    engine::Routine FinishSequence(Controller* racer, bool won, int rank);
    void SetUserActionOnFinish(FinishAction action) override;
    bool ShouldGoBonusMode() const;
    void StartBonusLevel();
    void RestartBonusLevel();
    void ExitOnBonus();
    void StartGameToWorldRecord(int mapIndex);

private:
    engine::Routine CountdownRoutine();
    void ActivatePlayers();
    // The template of the race's map; sets currentMapIndex (and the stored map) as the rules say.
    Level* ChooseLevelTemplate(int mapIndex, bool explicitMap);
    Level* TemplateAt(int index, const char* what) const;
    void HumanWins(Controller* racer);
    // (season − 1) mod BonusModeFrequency; a frequency of 0 leaves season − 1.
    static int BonusRemainder(int season);
    void ApplyMapList();
    void ApplyWinPoints();

    int createdLevelIndex_ = 0;
    bool loggedSingleEntryDraw_ = false;
    bool loggedEmptyMapList_ = false;

    static inline GameManager* instance_ = nullptr;
};

template <class T>
std::vector<T*> GameManager::FindObjectsOfTypeAll() {
    std::vector<T*> found;
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    }
    return found;
}

}  // namespace game
