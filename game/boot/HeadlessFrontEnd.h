#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "game/common/RaceServices.h"
#include "game/common/RaceTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// What the headless screens were asked to do, for the program's report and for tests.
struct FrontEndLog {
    std::vector<PanelType> panels;  // every ShowPanel, in order
    int interstitials = 0;
    int rateUsPanels = 0;
    int bonusLoadings = 0;
    int bonusFinishes = 0;
    int bonusGold = 0;  // the gold the bonus finish screen last showed
    int mainMenuBonusChecks = 0;
    int eliminationOrders = 0;
    int lapOrders = 0;
    int eliminateMarkersHidden = 0;
    int lap = 0;  // the race screen's lap counter
    int lapTotal = 0;
    std::vector<std::string> lapTexts;  // the lap line's texts in the current race
    int searches = 0;
};

// The headless program's presentation layer: the screens and services the race flow calls
// (game/race/RaceServices.h), without pictures. It switches screens as the panel manager does
// (main menu at start; search on a started search, the race screen at GO, the finish panel, the
// bonus finish screen or the record screen after a race), runs the search screen's timing and
// then starts the race as the panel manager's search completion does (StartGame(0, false)), runs
// the bonus loading screen's two seconds, counts advertisement requests, and lets the program
// press buttons inside a frame, as a touch would.
class HeadlessFrontEnd : public engine::Script,
                         public PanelManagerApi,
                         public AdManagerApi,
                         public BonusScreensApi,
                         public MainMenuApi,
                         public FinishLeaderboardApi,
                         public RaceHudApi,
                         public StoreApi {
    ENGINE_COMPONENT(HeadlessFrontEnd)

public:
    // Seconds of the bonus loading screen.
    static constexpr float kBonusLoadingSeconds = 2.0f;
    // The search screen: each further slot fills after 0.3 to 0.5 s, the race starts 1 s after the last.
    static constexpr float kSlotSecondsMin = 0.3f;
    static constexpr float kSlotSecondsMax = 0.5f;
    static constexpr float kSearchEndSeconds = 1.0f;

    FrontEndLog log;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Runs `action` in the next frame's Update, as a button handler would.
    void Press(std::function<void()> action);
    PanelType CurrentPanel() const;

    // Panel manager.
    void ShowPanel(PanelType type) override;
    void ShowRateUsPanel() override;
    void SetLapCount(int lap, int lapTotal) override;
    // Ads.
    void ShowInterstitial() override;
    // Bonus screens.
    void StartLoading(std::function<void()> onFinished) override;
    void HideLoading() override;
    void HideFinish() override;
    // Main menu.
    void CheckForBonusLevel() override;
    // Finish leaderboard.
    void ShowEliminationOrder() override;
    void ShowLapOrder() override;
    // Race screen.
    void HideEliminateMarker() override;
    // Store: the default items are equipped.
    static constexpr const char* kDefaultShirt = "shirt_blue";
    int CharacterInUse() const override { return 0; }
    std::string TshirtInUse() const override { return kDefaultShirt; }
    int AnimationInUse() const override { return 0; }

private:
    void OnSearchStarted();
    void OnSearchCompleted();
    void OnGameFinished(GameMode mode, int rank);
    engine::Routine SearchRoutine();
    void Register(bool on);

    std::vector<std::function<void()>> pressed_;
};

}  // namespace game
