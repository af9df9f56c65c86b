// The controls the race session presses: the main menu's play button, the store steps, the finish
// panel's choice; and what it notes of the panels it passes through.
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/boot/RaceSessionState.h"
#include "game/boot/StoreSteps.h"
#include "game/boot/UiTrace.h"
#include "game/runner/AIPlayerNew.h"
#include "game/ui/GamePlayUi.h"

#include <fmt/format.h>

#include <iterator>

namespace game::session {

namespace {

// The controls the program presses, by object path.
constexpr const char* kNicknameField = "Menus/MainMenu/MainPanel/Nickname";
constexpr const char* kPlayButton = "Menus/MainMenu/MainPanel/PlayButton";
// Paired by index with kFinishChoiceActions: PressFinishChoice finds a button here and returns the
// action at the same position, so both arrays need the same order and length.
constexpr const char* kFinishChoices[] = {"Menus/Finish/TryAgain", "Menus/Finish/NextMatch",
                                          "Menus/Finish/SeasonCompleted"};
constexpr FinishAction kFinishChoiceActions[] = {FinishAction::TryAgain, FinishAction::NextLevel,
                                                 FinishAction::CompleteSeason};

}  // namespace

// Only hands the press to the front end and returns nothing; a refused click is recorded through
// Fail, so the outcome is to be read from report_.
void Session::PressPlay(bool firstRace) {
    // Inside a frame, as a touch on the screen is handled.
    frontEnd_->Press([this, firstRace] {
        if (firstRace && options_.mapId) {
            // The developer panel's map stepping, from map 0 up to the chosen one.
            for (int i = 1; i < *options_.mapId; ++i) manager_->GoToNextMap();
        }
        if (firstRace && !options_.nickname.empty()) driver_.EndEdit(kNicknameField, options_.nickname);
        if (engine::UiResult pressed = driver_.Click(kPlayButton); !pressed) {
            Fail(1, fmt::format("the main menu's play button could not be pressed: {}", pressed.reason));
        }
    });
}

bool Session::PressStoreSteps() {
    if (options_.storeSteps.empty()) return true;
    Progress("store");
    // Runs the frame at once, then AfterFrame, so that the session's own per-frame work also
    // covers the frames spent in the store.
    auto inFrame = [this](std::function<void()> action) {
        frontEnd_->Press(std::move(action));
        boot_.runtime().RunFrame();
        AfterFrame();
    };
    auto told = [this](const std::string& line) {
        if (options_.onUiTrace)
            options_.onUiTrace(fmt::format("[{:8.2f} s] store: {}", engine::Time::timeAsDouble(), line));
    };
    // The qualifier is needed: inside this class the plain name finds the member function, which
    // takes no arguments.
    StoreStepsOutcome outcome = game::PressStoreSteps(options_.storeSteps, driver_, inFrame, told);
    report_.storeLines = std::move(outcome.lines);
    // Fail returns false, so this is true for code 0 and otherwise stores the code and message.
    // The lines were moved out above, so a failed run still reports the steps that were done.
    return outcome.code == 0 || Fail(outcome.code, std::move(outcome.error));
}

FinishAction Session::PressFinishChoice() {
    // The button shows once the season bar has filled; the player presses it in the next frame.
    std::size_t offered = std::size(kFinishChoices);
    // The array's size stands for "none seen yet". Should several buttons be visible in one check,
    // the last in the array wins.
    RunUntil(
        [&] {
            for (std::size_t i = 0; i < std::size(kFinishChoices); ++i) {
                if (driver_.IsVisible(kFinishChoices[i])) offered = i;
            }
            return offered < std::size(kFinishChoices);
        },
        kButtonWait);
    // Running out of time is no failure here: the caller gets Nothing and no error is recorded.
    if (offered == std::size(kFinishChoices)) return FinishAction::Nothing;
    const std::string button = kFinishChoices[offered];
    // The path is captured by value, so the action does not depend on this function's locals when
    // it runs.
    frontEnd_->Press([this, button] {
        if (engine::UiResult pressed = driver_.Click(button); !pressed) {
            Fail(1, fmt::format("{} could not be pressed: {}", button, pressed.reason));
        }
    });
    return kFinishChoiceActions[offered];
}

void Session::OnSearchStarted() {
    hudTexts_.clear();
    // A bonus race keeps its own runner count, whatever was asked for.
    if (options_.runners && !manager_->IsInBonusMode()) manager_->activePlayerCount = *options_.runners;
}

// Needs options_.onUiTrace to be set, as it is called without a check. A type without a panel
// still gives a line, only without texts.
void Session::TracePanel(const char* verb, PanelType type) {
    const std::vector<UiPanelBase*> all = panels_->panels();
    const auto index = static_cast<std::size_t>(type);
    std::vector<std::string> texts;
    if (index < all.size() && all[index]) texts = ShownTexts(*all[index]->gameObject());
    if (type == PanelType::Search && panels_->searchPlatform) {
        for (std::string& name : ShownTexts(*panels_->searchPlatform)) texts.push_back(std::move(name));
    }
    std::string line = fmt::format("[{:8.2f} s] {} {}", engine::Time::timeAsDouble(), verb, PanelName(type));
    // Two texts A and B come out as : "A" | "B" after the panel's name.
    for (std::size_t i = 0; i < texts.size(); ++i) line += fmt::format("{} \"{}\"", i == 0 ? ":" : " |", texts[i]);
    options_.onUiTrace(line);
}

void Session::NoteHudText() {
    const GamePlayUi* hud = panels_ ? panels_->gamePlayUi.get() : nullptr;
    if (!hud || !hud->shown() || !hud->lapText || !hud->lapGo || !hud->lapGo->activeInHierarchy()) return;
    const std::string& text = hud->lapText->text;
    // Compared with the last entry only: a text that stays for many frames is kept once, while one
    // that returns after another is listed again.
    if (!text.empty() && (hudTexts_.empty() || hudTexts_.back() != text)) hudTexts_.push_back(text);
}

}  // namespace game::session
