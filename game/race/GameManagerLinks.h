#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace game {

class Controller;
class Level;

// The race flow's calls into the season keeper, the stopwatch, themes, the developer panel, the
// ranking, the race camera, the coins and the small race timer, in one place. Each call is skipped
// when the component it goes to does not exist in the scene.
namespace flowlinks {

// Season keeper and stored progress.
void InitSeasons();
int CurrentSeason();
int CurrentStage();

// Race stopwatch and the small timer marker.
void TickRecordTimer();
void StartRecordTimer();
void SubmitFinish(int mapIndex, bool finished);
void StartTimerMarker();
void EndTimerMarker();

// Themes and backgrounds.
void NextTheme(bool newTheme);
void ChangeBackgroundType(int type);

// Developer settings panel: whether it exists, and its switches (false without it).
bool DeveloperPanelExists();
bool UseCustomMap();
bool UseCustomTheme();
bool UseProps();
bool IsOnePlayer();

// Ranking display and the level's rank computation.
void ResetRanking();
void SetRanking();
void EliminatePlayer();
void InitNavMesh(Level& level, const std::vector<engine::Ref<Controller>>& racers, const engine::Vector3& finish);
void UpdateRanks(Level& level);

// Race camera and coins.
void ChangeCameraDistance(float distance);
void SetCamera();
void AnimateCamera();
void WinCam(Controller* racer);
void CreateLevelCoins();

}  // namespace flowlinks
}  // namespace game
