#pragma once

#include "engine/core/Ref.h"
#include "game/common/RaceServices.h"
#include "game/common/RaceTypes.h"
#include "game/ui/LeaderboardPanel.h"
#include "game/ui/UiPanelBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ProgressBarScript;

// The panel after a normal race: the leaderboard, the best time against the world record and the
// season bar; once the bar's fill is over, the one button that fits the season result.
class FinishUi : public UiPanelBase, public FinishLeaderboardApi {
    ENGINE_COMPONENT(FinishUi)

public:
    engine::Ref<ProgressBarScript> progressBarScript;
    LeaderboardPanel leaderBoardPanel;
    engine::Ref<engine::Button> returnToMainMenuButton, tryAgainWithoutVideoButton, tryAgainVideoButton,
        seasonCompletedButton, nextMatchButton;
    engine::Ref<engine::GameObject> triangle;  // the marker under the bar's end
    engine::Ref<engine::GameObject> recordPanel;
    engine::Ref<engine::Text> percentageText, worldRecordSec, personalRecordSec;

    FinishUi() = default;
    FinishUi(const FinishUi&) = default;

    void UpdateFinishUi(GameMode mode, int rank);
    // The scene's try-again control: an interstitial first, then TryAgain.
    void tryagain();
    // The game manager's lap rules refresh the board while a race is decided.
    void ShowEliminationOrder() override { leaderBoardPanel.ShowEliminationResults(); }
    void ShowLapOrder() override { leaderBoardPanel.ShowLapRaceResults(); }

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FillRecords();
    void OnBarDone();
    void BindReturn(FinishAction action);
};

}  // namespace game
