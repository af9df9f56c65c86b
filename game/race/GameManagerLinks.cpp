/*
 * Forwards the race flow's requests to the managers for seasons, records, themes, ranking,
 * navigation, camera and coins, so that the caller needs only these plain functions. No state is
 * kept here: each call looks its target up again. Where the target is an optional scene object, a
 * missing one turns the call into a no-op, or a false answer for the developer switches.
 */
#include "game/race/GameManagerLinks.h"

#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "game/obstacles/CoinManager.h"
#include "game/progress/MapRecordManager.h"
#include "game/progress/SeasonManager.h"
#include "game/race/CameraFollower.h"
#include "game/race/Level.h"
#include "game/race/NavMeshManager.h"
#include "game/race/RankingManager.h"
#include "game/race/SettingsManager.h"
#include "game/race/ThemeManager.h"
#include "game/race/TimerMarker.h"
#include "game/runner/Controller.h"

namespace game::flowlinks {

namespace {

// The race camera: the follower on the main camera, else the first one in the scene.
CameraFollower* RaceCamera() {
    // The main camera is asked first because a scene may hold several followers. The result is
    // null when there is none at all, so each caller tests it.
    if (engine::Camera* main = engine::Camera::main()) {
        if (auto* follower = main->GetComponent<CameraFollower>()) return follower;
    }
    return engine::FindObjectOfType<CameraFollower>();
}

// A null panel means there are no developer settings, and the switches below then read as false
// and the normal race rules apply.
SettingsManager* Panel() {
    return SettingsManager::instance;
}

}  // namespace

void InitSeasons() {
    SeasonManager::Instance().Init();
}

int CurrentSeason() {
    return SeasonManager::GetCurrentSeason();
}

int CurrentStage() {
    return SeasonManager::GetCurrentStage();
}

void TickRecordTimer() {
    MapRecordManager::Instance().Tick();
}

void StartRecordTimer() {
    MapRecordManager::Instance().StartRecordTimer();
}

void SubmitFinish(int mapIndex, bool finished) {
    MapRecordManager::Instance().SubmitFinish(mapIndex, finished);
}

void StartTimerMarker() {
    if (TimerMarker::instance) TimerMarker::instance->StartTimer();
}

void EndTimerMarker() {
    if (TimerMarker::instance) TimerMarker::instance->EndTimer();
}

void NextTheme(bool newTheme) {
    if (ThemeManager* themes = ThemeManager::instance) {
        // The flag selects between two theme changes; one of them runs whenever a theme manager
        // exists.
        if (newTheme) {
            themes->ChangeNewTheme();
        } else {
            themes->ChangeTheme();
        }
    }
}

void ChangeBackgroundType(int type) {
    if (ThemeManager* themes = ThemeManager::instance) themes->ChangeBackgroundType(type);
}

bool DeveloperPanelExists() {
    return Panel() != nullptr;
}

bool UseCustomMap() {
    return Panel() && Panel()->useCustomMap;
}

bool UseCustomTheme() {
    return Panel() && Panel()->useCustomTheme;
}

bool UseProps() {
    return Panel() && Panel()->useProps;
}

bool IsOnePlayer() {
    return Panel() && Panel()->isOnePlayer;
}

void ResetRanking() {
    if (RankingManager::Instance()) RankingManager::Instance()->ResetRanking();
}

void SetRanking() {
    if (RankingManager::Instance()) RankingManager::Instance()->SetRanking();
}

void EliminatePlayer() {
    if (RankingManager::Instance()) RankingManager::Instance()->EliminatePlayer();
}

void InitNavMesh(Level& level, const std::vector<engine::Ref<Controller>>& racers, const engine::Vector3& finish) {
    // Navigation belongs to the level, not to a shared instance, so a course without it skips both
    // this set-up and the rank updates.
    if (level.navMesh) level.navMesh->InitNavNesh(racers, finish);
}

void UpdateRanks(Level& level) {
    if (level.navMesh) level.navMesh->UpdateRanks();
}

void ChangeCameraDistance(float distance) {
    if (CameraFollower* camera = RaceCamera()) camera->ChangeZDistance(distance);
}

void SetCamera() {
    if (CameraFollower* camera = RaceCamera()) camera->SetCamera();
}

void AnimateCamera() {
    if (CameraFollower* camera = RaceCamera()) camera->AnimateCamera();
}

void WinCam(Controller* racer) {
    if (CameraFollower* camera = RaceCamera()) camera->WinCam(racer);
}

void CreateLevelCoins() {
    // Called from the countdown after the end of the frame, when the previous course is gone from
    // the scene.
    if (CoinManager::instance) CoinManager::instance->CreateLevelCoins();
}

}  // namespace game::flowlinks
