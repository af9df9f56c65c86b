#include "game/race/GameManagerLinks.h"

#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/storage/Settings.h"
#include "game/race/Controller.h"
#include "game/race/Level.h"

// Collaborators that are built beside the race flow; until one is part of the build its calls
// are skipped (the season queries then read the stored keys directly).
#if __has_include("game/race/SeasonManager.h")
#include "game/race/SeasonManager.h"
#define FLOW_HAS_SEASONS 1
#endif
#if __has_include("game/race/MapRecordManager.h")
#include "game/race/MapRecordManager.h"
#define FLOW_HAS_RECORDS 1
#endif
#if __has_include("game/race/TimerMarker.h")
#include "game/race/TimerMarker.h"
#define FLOW_HAS_TIMER_MARKER 1
#endif
#if __has_include("game/race/ThemeManager.h")
#include "game/race/ThemeManager.h"
#define FLOW_HAS_THEMES 1
#endif
#if __has_include("game/race/SettingsManager.h")
#include "game/race/SettingsManager.h"
#define FLOW_HAS_SETTINGS_PANEL 1
#endif
#if __has_include("game/race/RankingManager.h")
#include "game/race/RankingManager.h"
#define FLOW_HAS_RANKING 1
#endif
#if __has_include("game/race/NavMeshManager.h")
#include "game/race/NavMeshManager.h"
#define FLOW_HAS_NAVMESH 1
#endif
#if __has_include("game/race/CameraFollower.h")
#include "game/race/CameraFollower.h"
#define FLOW_HAS_CAMERA 1
#endif
#if __has_include("game/race/CoinManager.h")
#include "game/race/CoinManager.h"
#define FLOW_HAS_COINS 1
#endif

namespace game::flowlinks {

namespace {

#ifdef FLOW_HAS_CAMERA
// The race camera: the follower on the main camera, else the first one in the scene.
CameraFollower* RaceCamera() {
    if (engine::Camera* main = engine::Camera::main()) {
        if (auto* follower = main->GetComponent<CameraFollower>()) return follower;
    }
    return engine::FindObjectOfType<CameraFollower>();
}
#endif

#ifdef FLOW_HAS_SETTINGS_PANEL
SettingsManager* Panel() { return SettingsManager::instance; }
#endif

}  // namespace

void InitSeasons() {
#ifdef FLOW_HAS_SEASONS
    SeasonManager::Instance().Init();
#endif
}

int CurrentSeason() {
#ifdef FLOW_HAS_SEASONS
    return SeasonManager::GetCurrentSeason();
#else
    return engine::Settings::GetInt("CurrentSeason", 1);
#endif
}

int CurrentStage() {
#ifdef FLOW_HAS_SEASONS
    return SeasonManager::GetCurrentStage();
#else
    return engine::Settings::GetInt("CurrentStage", 0);
#endif
}

void TickRecordTimer() {
#ifdef FLOW_HAS_RECORDS
    MapRecordManager::Instance().Tick();
#endif
}

void StartRecordTimer() {
#ifdef FLOW_HAS_RECORDS
    MapRecordManager::Instance().StartRecordTimer();
#endif
}

void SubmitFinish([[maybe_unused]] int mapIndex, [[maybe_unused]] bool finished) {
#ifdef FLOW_HAS_RECORDS
    MapRecordManager::Instance().SubmitFinish(mapIndex, finished);
#endif
}

void StartTimerMarker() {
#ifdef FLOW_HAS_TIMER_MARKER
    if (TimerMarker::instance) TimerMarker::instance->StartTimer();
#endif
}

void EndTimerMarker() {
#ifdef FLOW_HAS_TIMER_MARKER
    if (TimerMarker::instance) TimerMarker::instance->EndTimer();
#endif
}

void NextTheme([[maybe_unused]] bool newTheme) {
#ifdef FLOW_HAS_THEMES
    if (ThemeManager* themes = ThemeManager::instance) {
        if (newTheme) {
            themes->ChangeNewTheme();
        } else {
            themes->ChangeTheme();
        }
    }
#endif
}

void ChangeBackgroundType([[maybe_unused]] int type) {
#ifdef FLOW_HAS_THEMES
    if (ThemeManager* themes = ThemeManager::instance) themes->ChangeBackgroundType(type);
#endif
}

bool DeveloperPanelExists() {
#ifdef FLOW_HAS_SETTINGS_PANEL
    return Panel() != nullptr;
#else
    return false;
#endif
}

bool UseCustomMap() {
#ifdef FLOW_HAS_SETTINGS_PANEL
    return Panel() && Panel()->useCustomMap;
#else
    return false;
#endif
}

bool UseCustomTheme() {
#ifdef FLOW_HAS_SETTINGS_PANEL
    return Panel() && Panel()->useCustomTheme;
#else
    return false;
#endif
}

bool UseProps() {
#ifdef FLOW_HAS_SETTINGS_PANEL
    return Panel() && Panel()->useProps;
#else
    return false;
#endif
}

bool IsOnePlayer() {
#ifdef FLOW_HAS_SETTINGS_PANEL
    return Panel() && Panel()->isOnePlayer;
#else
    return false;
#endif
}

void ResetRanking() {
#ifdef FLOW_HAS_RANKING
    if (RankingManager::Instance()) RankingManager::Instance()->ResetRanking();
#endif
}

void SetRanking() {
#ifdef FLOW_HAS_RANKING
    if (RankingManager::Instance()) RankingManager::Instance()->SetRanking();
#endif
}

void EliminatePlayer() {
#ifdef FLOW_HAS_RANKING
    if (RankingManager::Instance()) RankingManager::Instance()->EliminatePlayer();
#endif
}

void InitNavMesh([[maybe_unused]] Level& level, [[maybe_unused]] const std::vector<engine::Ref<Controller>>& racers,
                 [[maybe_unused]] const engine::Vector3& finish) {
#ifdef FLOW_HAS_NAVMESH
    if (level.navMesh) level.navMesh->InitNavNesh(racers, finish);
#endif
}

void UpdateRanks([[maybe_unused]] Level& level) {
#ifdef FLOW_HAS_NAVMESH
    if (level.navMesh) level.navMesh->UpdateRanks();
#endif
}

void ChangeCameraDistance([[maybe_unused]] float distance) {
#ifdef FLOW_HAS_CAMERA
    if (CameraFollower* camera = RaceCamera()) camera->ChangeZDistance(distance);
#endif
}

void SetCamera() {
#ifdef FLOW_HAS_CAMERA
    if (CameraFollower* camera = RaceCamera()) camera->SetCamera();
#endif
}

void AnimateCamera() {
#ifdef FLOW_HAS_CAMERA
    if (CameraFollower* camera = RaceCamera()) camera->AnimateCamera();
#endif
}

void WinCam([[maybe_unused]] Controller* racer) {
#ifdef FLOW_HAS_CAMERA
    if (CameraFollower* camera = RaceCamera()) camera->WinCam(racer);
#endif
}

void CreateLevelCoins() {
#ifdef FLOW_HAS_COINS
    if (CoinManager::instance) CoinManager::instance->CreateLevelCoins();
#endif
}

}  // namespace game::flowlinks
