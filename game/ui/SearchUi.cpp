/*
 * Plays the search for opponents before a race: the player's own slot is filled at once, then a
 * routine fills the others one after another with drawn bot names while the loading bar grows.
 * Show prepares the title and a random tip for the current mode, while StartForSearching lays out
 * the slots and starts the routine. The bar's full width is measured before it is first set to
 * zero, since each later width is a share of it. When the last slot is filled and a closing pause
 * is over, the caller's callback runs.
 */
#include "game/ui/SearchUi.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/race/GameManager.h"
#include "game/ui/BotNames.h"
#include "game/ui/MainMenuUi.h"
#include "game/ui/UiManagerNew.h"
#include "game/ui/UiTexts.h"

#include <algorithm>

namespace game {

void SearchUi::Describe(engine::FieldVisitor& v) {
    v.Field("tipText", tipText);
    v.Field("loadingBar", loadingBar);
    v.Field("titleImage", titleImage);
    v.Field("titleText", titleText);
    v.Field("titleTextUnderlay", titleTextUnderlay);
    v.Field("spaceBetweenCharacters", spaceBetweenCharacters);
    v.Field("battleRoyaleTitle", battleRoyaleTitle);
    v.Field("classicModeTitle", classicModeTitle);
    v.Field("players", players);
}

void SearchUi::Awake() {
    if (loadingBar) {
        // The full width has to be read before the bar is collapsed on the next line; afterwards
        // it could no longer be measured.
        loadingBarFullWidth = BarWidth();
        SetBarWidth(0.0f);
    }
}

void SearchUi::Start() {
    // The tips are looked up here, so both lists are empty until Start has run. Show therefore
    // tests for an empty list before it draws a tip.
    lastManTips = {UiText("lastManTip1"), UiText("genericTip1"), UiText("genericTip2")};
    classicTips = {ReplaceAll(UiText("classicModeTip1"), "*", "3"), UiText("genericTip1"), UiText("genericTip2")};
    // Measures only if Awake did not get a width, so a good value is not overwritten by the
    // collapsed bar's zero.
    if (loadingBar && loadingBarFullWidth == 0.0f) loadingBarFullWidth = BarWidth();
    SetBarWidth(0.0f);
}

float SearchUi::BarWidth() const {
    const engine::RectTransform* rect = loadingBar ? loadingBar->rectTransform() : nullptr;
    return rect ? rect->size().x : 0.0f;
}

void SearchUi::SetBarWidth(float width) {
    if (engine::RectTransform* rect = loadingBar ? loadingBar->rectTransform() : nullptr) {
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    }
}

void SearchUi::Show(bool show) {
    UiPanelBase::Show(show);
    if (!show) return;
    const GameManager* manager = GameManager::Instance();
    // Without a game manager the screen falls back to the classic mode's title and tips.
    const bool classic = !manager || manager->GetCurrentGameMode() == GameMode::fixedLap;
    const std::string title = UiText(classic ? "classicMode" : "lastManStanding");
    if (titleText) titleText->text = title;
    if (titleTextUnderlay) titleTextUnderlay->text = title;
    if (titleImage) titleImage->sprite = classic ? classicModeTitle : battleRoyaleTitle;

    const std::vector<std::string>& tips = classic ? classicTips : lastManTips;
    if (tipText && !tips.empty()) {
        tipText->text =
            tips[static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(tips.size())))];
    }

    // English uses the title picture, other languages the text and its underlay. Both were filled
    // above, so only their visibility is switched here.
    const bool english = UiIsEnglish();
    if (titleImage) titleImage->gameObject()->SetActive(english);
    if (titleText) titleText->gameObject()->SetActive(!english);
    if (titleTextUnderlay) titleTextUnderlay->gameObject()->SetActive(!english);
}

void SearchUi::backtomenu() {
    if (GameManager* manager = GameManager::Instance()) manager->StartSearching();
}

void SearchUi::StartForSearching(std::function<void()> onCompleted) {
    // A second search replaces the first, so that one race gets one completion and one countdown.
    if (!routine_.IsNull()) StopRoutine(routine_);
    // The bar timer runs apart from the routine, so it is cancelled separately; otherwise the old
    // search would go on resizing the bar of the new one.
    if (!barTimer_.IsNull()) engine::Timers::Cancel(barTimer_);
    routine_ = {};
    barTimer_ = {};

    const GameManager* manager = GameManager::Instance();
    const int count = manager ? manager->GetActivePlayerCount() : 1;
    // Collects only slots that exist and are switched on, so an empty entry leaves no hole in the
    // row laid out below.
    std::vector<SearchingPlayer*> active;
    for (std::size_t i = 0; i < players.size(); ++i) {
        SearchingPlayer* slot = players[i].get();
        if (!slot) continue;
        const bool on = static_cast<int>(i) < count;
        slot->gameObject()->SetActive(on);
        if (on) active.push_back(slot);
    }
    for (std::size_t i = 0; i < active.size(); ++i) {
        engine::Transform* t = active[i]->transform();
        const engine::Vector3 p = t->localPosition();
        // The row runs along z and starts at 0. Four slots with a spacing of 2 stand at 0, 2, 4
        // and 6; half the row is 3, so after centring they are at -3, -1, 1 and 3.
        t->SetLocalPosition({p.x, p.y, spaceBetweenCharacters * static_cast<float>(i)});
    }
    if (!active.empty()) {
        // Centred on the stage: back by half the row.
        const engine::Vector3 half =
            (active.back()->transform()->localPosition() - active.front()->transform()->localPosition()) * 0.5f;
        for (SearchingPlayer* slot : active)
            slot->transform()->SetLocalPosition(slot->transform()->localPosition() - half);
    }
    // Resets the hidden slots too, and must come before the player's name is set, or the reset
    // would follow it.
    for (const engine::Ref<SearchingPlayer>& slot : players) {
        if (slot) slot->ResetPlayer();
    }
    onSearchCompleted = std::move(onCompleted);

    const MainMenuUi* menu = UiManagerNew::Instance() ? UiManagerNew::Instance()->mainMenuUi.get() : nullptr;
    // The menu's field is preferred, as it holds what is typed at this moment; the game manager's
    // name serves when there is no menu.
    std::string nickname = menu ? menu->GetUserName() : (manager ? manager->GetPlayerName() : std::string());
    if (!players.empty() && players.front()) players.front()->SetPlayer(nickname);
    // The player counts as found already, so with four runners the bar starts at a quarter. The
    // lower bound of 1 prevents a division by zero.
    SetBarWidth(loadingBarFullWidth / static_cast<float>(std::max(count, 1)));
    searching_ = true;
    routine_ = StartRoutine(SearchRoutine());
}

engine::Routine SearchUi::SearchRoutine() {
    // Lets the rest run after StartForSearching has stored the handle, so that clearing it at the
    // end is not overwritten.
    co_await engine::WaitForEndOfFrame{};
    usedNameIndexes.clear();
    const GameManager* manager = GameManager::Instance();
    const int count = std::max(manager ? manager->GetActivePlayerCount() : 1, 1);
    const bool development = GameManager::DEVELOPMENT_MODE();
    // Starts at 1 because slot 0 is the player. With four runners the bar's targets are 2/4, 3/4
    // and 4/4, so it is full when the last slot is filled.
    for (int i = 1; i < count; ++i) {
        const float d = development ? 0.0f : engine::Random::Range(kSlotSecondsMin, kSlotSecondsMax);
        const float from = BarWidth();
        const float to = loadingBarFullWidth * static_cast<float>(i + 1) / static_cast<float>(count);
        barTimer_ = engine::Timers::RunFor(
            d,
            [this, from, to, d](float elapsed) {
                // For a duration of 0, as in development mode, the bar jumps straight to its
                // target and the division is avoided.
                SetBarWidth(engine::Mathf::Lerp(from, to, d > 0.0f ? elapsed / d : 1.0f));
            },
            {}, this);
        // Waits as long as the bar timer runs, so the name appears as the bar reaches its target.
        co_await engine::WaitForSeconds(d);
        if (static_cast<std::size_t>(i) < players.size() && players[static_cast<std::size_t>(i)]) {
            players[static_cast<std::size_t>(i)]->SetPlayer(DrawName());
        }
    }
    co_await engine::WaitForSeconds(development ? 0.0f : kEndSeconds);
    // The search state is cleared before the callback, so code called from there finds no search
    // in progress.
    searching_ = false;
    routine_ = {};
    if (onSearchCompleted) onSearchCompleted();
}

// Draws until an index turns up that this search has not used. The number of tries is limited, so
// the loop ends even if every name is taken; the list of used indexes is emptied when a search
// begins.
std::string SearchUi::DrawName() {
    int drawn = 0;
    for (int attempt = 0; attempt < kNameDraws; ++attempt) {
        drawn = engine::Random::RangeExclusive(0, static_cast<int>(kBotNames.size()));
        if (std::find(usedNameIndexes.begin(), usedNameIndexes.end(), drawn) == usedNameIndexes.end()) {
            usedNameIndexes.push_back(drawn);
            break;
        }
    }
    // After ten used draws the tenth name serves again.
    return std::string(kBotNames[static_cast<std::size_t>(drawn)]);
}

}  // namespace game
