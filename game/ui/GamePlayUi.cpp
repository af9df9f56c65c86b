/*
 * Keeps the race display in step with the race. Show sets every panel up for the current mode and
 * puts the counters at their starting values; after that, gold and stopwatch changes arrive as
 * events, and laps and eliminations as direct calls. Gold is followed while the object is enabled,
 * the stopwatch only after a Show in record mode. The object also registers as the shared race
 * display if none is registered yet.
 */
#include "game/ui/GamePlayUi.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/TuningController.h"
#include "game/progress/MapRecordManager.h"
#include "game/race/GameManager.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlacements.h"
#include "game/ui/UiTexts.h"

#include <fmt/format.h>

namespace game {

void GamePlayUi::Describe(engine::FieldVisitor& v) {
    v.Field("lapGo", lapGo);
    v.Field("lapText", lapText);
    v.Field("eliminateGo", eliminateGo);
    v.Field("eliminateText", eliminateText);
    v.Field("goldPanel", goldPanel);
    v.Field("goldText", goldText);
    v.Field("timePanel", timePanel);
    v.Field("timeText", timeText);
    v.Field("finalLapTextAnim", finalLapTextAnim);
    v.Field("bannerBackgroundGo", bannerBackgroundGo);
}

void GamePlayUi::Start() {
    if (AdManager* ads = AdManager::instance; ads && bannerBackgroundGo) ads->bannerBackgroundGo = bannerBackgroundGo;
    AdPlacements::RaceHudFirstFrame();
}

void GamePlayUi::Awake() {
    if (RaceHudApi::Instance() == nullptr) RaceHudApi::SetInstance(this);
}

void GamePlayUi::OnDestroy() {
    if (RaceHudApi::Instance() == this) RaceHudApi::SetInstance(nullptr);
    // The stopwatch event belongs to the record manager and its handler holds this object, so the
    // subscription must end here.
    if (!timeToken_.IsNull()) MapRecordManager::Instance().onTimeChanged.Remove(timeToken_);
}

// Changes made while the object is disabled are missed; Show reads the count afresh.
void GamePlayUi::OnEnable() {
    GameManager::GoldCountChanged.Add(this, [this](int gold) {
        if (goldText) goldText->text = std::to_string(gold);
    });
}

void GamePlayUi::OnDisable() {
    GameManager::GoldCountChanged.RemoveAll(this);
}

// With a single lap the first lap is also the last, so the counter is hidden and the final-lap
// title is not played right at the start.
bool GamePlayUi::BonusWithOneLap() const {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->IsInBonusMode() && TuningController::LapCountOnBonus <= 1;
}

void GamePlayUi::Show(bool show) {
    UiPanelBase::Show(show);
    const GameManager* manager = GameManager::Instance();
    // Without a manager the race is treated as a fixed-lap one.
    const bool classic = !manager || manager->GetCurrentGameMode() == GameMode::fixedLap;
    if (lapGo) lapGo->SetActive((classic || TuningController::ShowLapOnBR) && !BonusWithOneLap());
    // No laps completed shows as "1/3" in a race of three.
    SetLapCount(0, manager ? manager->lapCount : GameManager::kNormalLapCount);
    if (eliminateGo) eliminateGo->SetActive(false);

    const bool bonus = manager && manager->IsInBonusMode();
    if (goldText) goldText->text = std::to_string(manager ? manager->GoldCount() : 0);
    if (goldPanel) goldPanel->SetActive(TuningController::InGameGold || bonus);

    const bool record = manager && manager->IsInRecordMode();
    if (timePanel) timePanel->SetActive(record);
    engine::Event<float>& stopwatch = MapRecordManager::Instance().onTimeChanged;
    // Dropped before subscribing again, or a repeated Show would leave two handlers on the
    // stopwatch. Outside record mode the token stays null.
    if (!timeToken_.IsNull()) stopwatch.Remove(timeToken_);
    timeToken_ = {};
    if (record) {
        if (timeText) timeText->text = FormatSeconds(0.0f);
        timeToken_ = stopwatch.Add(this, [this](float seconds) { OnTimeChanged(seconds); });
    }
}

void GamePlayUi::OnTimeChanged(float seconds) {
    if (timeText) timeText->text = FormatSeconds(seconds);
}

// In a race of three, one completed lap shows "2/3", two show the final-lap text and start its
// title, and three give lap 4, which is ignored.
void GamePlayUi::SetLapCount(int completedLaps, int totalLaps) {
    const int lap = completedLaps + 1;
    if (lap > totalLaps) return;  // after the last lap the counter stays as it was
    if (lapText) lapText->text = fmt::format("{}/{}", lap, totalLaps);
    if (lap == totalLaps) {
        if (lapText) lapText->text = UiText("finalLap");
        if (!BonusWithOneLap() && finalLapTextAnim) finalLapTextAnim->StartAnimation();
    }
}

void GamePlayUi::SetEliminateInfo(int, const std::string& playerName, const engine::Color& color) {
    if (eliminateGo) eliminateGo->SetActive(true);
    // The name is escaped before the colour tag is put round it, so markup inside a name shows as
    // plain text while the tag still works.
    const std::string marked = fmt::format("<color=#{}>{}</color>", color.ToHexRGB(), EscapeRichText(playerName));
    if (eliminateText) eliminateText->text = ReplaceAll(UiText("eliminateText"), "*", marked);
}

void GamePlayUi::HideEliminateMarker() {
    if (eliminateGo) eliminateGo->SetActive(false);
}

}  // namespace game
