#pragma once

#include "engine/math/Vector3.h"
#include "game/common/RaceTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// Screens of the race side, in the panel manager's order; Empty hides them all.
enum class PanelType { MainMenu = 0, Finish = 1, Search = 2, GamePlay = 3, WorldRecord = 4, Empty = 5 };

// The race flow's view of the menus, screens and services that are their own components. Each
// implementing component registers itself as the instance while it lives (SetInstance(this) when
// created, SetInstance(nullptr) when destroyed); while none is registered the call is skipped.
template <class Api>
class SingleInstance {
public:
    static Api* Instance() { return instance_; }
    static void SetInstance(Api* api) { instance_ = api; }

protected:
    ~SingleInstance() = default;

private:
    static inline Api* instance_ = nullptr;
};

// The panel manager: switches screens and shows the lap counter of the race screen.
class PanelManagerApi : public SingleInstance<PanelManagerApi> {
public:
    virtual void ShowPanel(PanelType type) = 0;
    virtual void ShowRateUsPanel() = 0;
    virtual void SetLapCount(int lap, int lapTotal) = 0;

protected:
    ~PanelManagerApi() = default;
};

// The advertisement placements the race flow asks for.
class AdManagerApi : public SingleInstance<AdManagerApi> {
public:
    virtual void ShowInterstitial() = 0;

protected:
    ~AdManagerApi() = default;
};

// The bonus race's loading and finish screens.
class BonusScreensApi : public SingleInstance<BonusScreensApi> {
public:
    virtual void StartLoading(std::function<void()> onFinished) = 0;
    virtual void HideLoading() = 0;
    // Shows the bonus finish screen with the gold collected in the race.
    virtual void SetupFinish(int gold) = 0;
    virtual void HideFinish() = 0;

protected:
    ~BonusScreensApi() = default;
};

// The main menu's bonus-level check.
class MainMenuApi : public SingleInstance<MainMenuApi> {
public:
    virtual void CheckForBonusLevel() = 0;

protected:
    ~MainMenuApi() = default;
};

// The finish leaderboard: re-shows the order in which runners finished or were eliminated.
class FinishLeaderboardApi : public SingleInstance<FinishLeaderboardApi> {
public:
    virtual void ShowEliminationOrder() = 0;
    virtual void ShowLapOrder() = 0;

protected:
    ~FinishLeaderboardApi() = default;
};

// The in-race display's elimination marker.
class RaceHudApi : public SingleInstance<RaceHudApi> {
public:
    virtual void HideEliminateMarker() = 0;

protected:
    ~RaceHudApi() = default;
};

// What the store has equipped on the human's runner.
class StoreApi : public SingleInstance<StoreApi> {
public:
    virtual int CharacterInUse() const = 0;
    virtual std::string TshirtInUse() const = 0;  // the shirt texture's name
    virtual int AnimationInUse() const = 0;

protected:
    ~StoreApi() = default;
};

class Level;

// The race flow as the layers below it ask for it: the current race's mode and laps, the live
// runners, the gold count and the after-race choice. The game manager registers itself while it
// lives; without it each caller keeps its own default.
class RaceFlowApi : public SingleInstance<RaceFlowApi> {
public:
    virtual GameMode GetCurrentGameMode() const = 0;
    virtual int GetLapTotal() const = 0;
    virtual int GetLivePlayerCount() const = 0;
    virtual int GetCurrentLevelID() const = 0;
    virtual bool IsInBonusMode() const = 0;
    virtual bool IsInRecordMode() const = 0;
    virtual int GetWinCount(int season) const = 0;
    // How many maps the level list has (map indices run from 0 below it).
    virtual int LevelCount() const = 0;
    virtual FinishAction UserActionOnFinish() const = 0;
    virtual void SetUserActionOnFinish(FinishAction action) = 0;
    virtual int GoldCount() const = 0;
    virtual void SetGoldCount(int value) = 0;

protected:
    ~RaceFlowApi() = default;
};

// The direction runners face at a level's start. The level type lives above the runners, so the
// race installs the reader when it registers its types.
struct LevelQuery {
    static inline engine::Vector3 (*startDirection)(const Level& level) = nullptr;
};

// The developer panel's switches that the runners read while the panel exists.
class DeveloperPanelApi : public SingleInstance<DeveloperPanelApi> {
public:
    virtual bool ShowIndicator() const = 0;

protected:
    ~DeveloperPanelApi() = default;
};

// The direction-arrow pictures of the current theme, by colour (0 green, 1 blue, 2 red).
class ThemeArrowsApi : public SingleInstance<ThemeArrowsApi> {
public:
    virtual const std::vector<std::string>& ArrowSprites(int colour) const = 0;

protected:
    ~ThemeArrowsApi() = default;
};

}  // namespace game
