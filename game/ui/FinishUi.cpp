/*
 * Fills the panel after a race and offers the button that fits its result. UpdateFinishUi writes
 * the leaderboard and the records at once, hides the buttons that depend on the result and waits
 * for the progress bar; OnBarDone then reads the season result and shows the matching button. The
 * buttons carry nothing out themselves: a click hands a FinishAction to the game manager. The
 * panel also registers as the shared leaderboard interface, through which the board can be
 * refreshed during a race.
 */
#include "game/ui/FinishUi.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/TuningController.h"
#include "game/progress/MapRecordManager.h"
#include "game/progress/SeasonManager.h"
#include "game/race/GameManager.h"
#include "game/services/AdPlacements.h"
#include "game/ui/ProgressBarScript.h"
#include "game/ui/UiTexts.h"

#include <fmt/format.h>

namespace game {

namespace {

// What the record fields show on a map without a time of the player's.
constexpr std::string_view kNoTime = "-";

// Without a game manager the choice is dropped.
void SetAction(FinishAction action) {
    if (GameManager* manager = GameManager::Instance()) manager->SetUserActionOnFinish(action);
}

// The action is captured by value, since the listener outlives this call.
void Bind(engine::Button* button, const engine::Object* owner, FinishAction action) {
    if (button) button->onClick.AddListener(owner, [action] { SetAction(action); });
}

void SetShown(engine::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void FinishUi::Describe(engine::FieldVisitor& v) {
    v.Field("progressBarScript", progressBarScript);
    v.Field("leaderBoardPanel", leaderBoardPanel);
    v.Field("returnToMainMenuButton", returnToMainMenuButton);
    v.Field("tryAgainWithoutVideoButton", tryAgainWithoutVideoButton);
    v.Field("tryAgainVideoButton", tryAgainVideoButton);
    v.Field("seasonCompletedButton", seasonCompletedButton);
    v.Field("nextMatchButton", nextMatchButton);
    v.Field("triangle", triangle);
    v.Field("recordPanel", recordPanel);
    v.Field("percentageText", percentageText);
    v.Field("worldRecordSec", worldRecordSec);
    v.Field("personalRecordSec", personalRecordSec);
}

// The first panel to wake keeps the registration; a later one leaves it alone.
void FinishUi::Awake() {
    if (FinishLeaderboardApi::Instance() == nullptr) FinishLeaderboardApi::SetInstance(this);
}

// Only the registered panel clears the entry, so destroying a second one does not unregister the
// first.
void FinishUi::OnDestroy() {
    if (FinishLeaderboardApi::Instance() == this) FinishLeaderboardApi::SetInstance(nullptr);
}

void FinishUi::Start() {
    Bind(returnToMainMenuButton.get(), this, FinishAction::Exit);
    Bind(tryAgainWithoutVideoButton.get(), this, FinishAction::TryAgain);
    Bind(tryAgainVideoButton.get(), this, FinishAction::TryAgain);
    Bind(seasonCompletedButton.get(), this, FinishAction::CompleteSeason);
    Bind(nextMatchButton.get(), this, FinishAction::NextLevel);
}

void FinishUi::tryagain() {
    AdPlacements::FinishPanelTryAgain();
}

// The old listeners have to go first, or one click would send both the old and the new action.
// Listeners added from elsewhere go too.
void FinishUi::BindReturn(FinishAction action) {
    if (!returnToMainMenuButton) return;
    returnToMainMenuButton->onClick.RemoveAllListeners();
    Bind(returnToMainMenuButton.get(), this, action);
}

void FinishUi::UpdateFinishUi(GameMode mode, int) {
    if (mode == GameMode::battleRoyale) {
        leaderBoardPanel.ShowEliminationResults();
    } else {
        leaderBoardPanel.ShowLapRaceResults();
    }
    if (TuningController::ShowRecordOnFinishUi) {
        FillRecords();
    } else if (recordPanel) {
        recordPanel->SetActive(false);
    }
    // The choice stays closed until the bar is done. The return button is not in this list, so it
    // is left as it was.
    for (engine::Button* button : {tryAgainWithoutVideoButton.get(), tryAgainVideoButton.get(),
                                   seasonCompletedButton.get(), nextMatchButton.get()}) {
        SetShown(button, false);
    }
    if (triangle) triangle->SetActive(false);
    // The condition is evaluated anew at each check. Without a progress bar it is false from the
    // start, and OnBarDone does not wait for a fill.
    engine::Timers::WaitWhile([this] { return progressBarScript && progressBarScript->FillAnimRunning(); },
                              [this] { OnBarDone(); }, this);
}

void FinishUi::FillRecords() {
    const GameManager* manager = GameManager::Instance();
    // Without a manager the fields keep their previous texts.
    if (!manager) return;
    const int map = manager->currentMapIndex;
    const float best = MapRecordManager::Instance().GetRecords().GetBestTime(map);
    const float world = manager->worldRecord.GetWorldRecord(map);
    const float behind = manager->worldRecord.GetPercentBehindRecord(map, best);
    if (worldRecordSec) worldRecordSec->text = FormatOptionalDigits(world);
    // A best time of zero or less means that the player has none on this map. The world record
    // above is shown regardless, while the percentage worked out from that time is discarded.
    if (best <= 0.0f) {
        const std::string none(kNoTime);
        if (personalRecordSec) personalRecordSec->text.assign(none);
        if (percentageText) percentageText->text.assign(none);
        return;
    }
    if (personalRecordSec) personalRecordSec->text = FormatSeconds(best);
    if (!percentageText) return;
    // The two sentences count from opposite ends: with a value of 12 behind the record, the
    // English one says 88, while the localised one gets 12 in place of "*" and the best time in
    // place of "#".
    if (UiIsEnglish()) {
        percentageText->text =
            fmt::format("Your Score is Better Than {}% of Racers", FormatOptionalDigits(100.0f - behind));
    } else {
        percentageText->text = ReplaceAll(ReplaceAll(UiText("percentSentence"), "*", FormatOptionalDigits(behind)), "#",
                                          FormatSeconds(best));
    }
}

void FinishUi::OnBarDone() {
    const SeasonResult result = SeasonManager::Instance().lastResult;
    if (result == SeasonResult::Failed && SeasonManager::GetCurrentStage() > 0)
        SetShown(tryAgainWithoutVideoButton.get(), true);
    if (triangle) triangle->SetActive(true);
    // Set back on every showing, because an earlier one may have left the button completing the
    // season.
    BindReturn(FinishAction::Exit);
    switch (result) {
        case SeasonResult::SeasonCompleted:
            SetShown(seasonCompletedButton.get(), true);
            // Leaving the panel completes the season as well.
            BindReturn(FinishAction::CompleteSeason);
            break;
        case SeasonResult::LevelCompleted:
            SetShown(nextMatchButton.get(), true);
            break;
        case SeasonResult::Failed:
            SetShown(tryAgainWithoutVideoButton.get(), true);
            break;
    }
    if (triangle && progressBarScript) {
        // Only x follows the bar's end; the marker keeps its height and depth. Moving it here,
        // after the fill, means that one placement is enough.
        engine::Transform* t = triangle->transform();
        const engine::Vector3 p = t->position();
        t->SetPosition({progressBarScript->GetCurrentBarPosition().x, p.y, p.z});
    }
}

}  // namespace game
