#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/ui/SearchingPlayer.h"
#include "game/ui/UiPanelBase.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace game {

// The matchmaking screen between the menu and the race: the coming race's runners stand on a
// stage, the player's slot shows the nickname at once, the others fill one by one with names from
// the nickname table while the bar grows; one second after the last name the race starts.
class SearchUi : public UiPanelBase {
    ENGINE_COMPONENT(SearchUi)

public:
    static constexpr float kSlotSecondsMin = 0.3f;  // s before a further slot fills, at least
    static constexpr float kSlotSecondsMax = 0.5f;  // s, at most
    static constexpr float kEndSeconds = 1.0f;      // s from the last name to the race
    static constexpr int kNameDraws = 10;           // tries for a name not yet used in the search

    engine::Ref<engine::Text> tipText;
    engine::Ref<engine::Image> loadingBar;
    float loadingBarFullWidth = 0.0f;  // px, the bar as laid out, read at creation
    engine::Ref<engine::Image> titleImage;
    engine::Ref<engine::Text> titleText, titleTextUnderlay;
    float spaceBetweenCharacters = 2.5f;              // m between neighbouring slots
    std::string battleRoyaleTitle, classicModeTitle;  // title pictures
    std::vector<engine::Ref<SearchingPlayer>> players;
    std::vector<std::string> lastManTips, classicTips;
    std::function<void()> onSearchCompleted;
    std::vector<int> usedNameIndexes;

    SearchUi() = default;
    SearchUi(const SearchUi&) = default;

    // Starts a search for the game manager's active runners; `onCompleted` follows its end. A
    // search started while one runs replaces it: only the new one completes.
    void StartForSearching(std::function<void()> onCompleted);
    void Show(bool show) override;
    // The search screen's control: starts a new search.
    void backtomenu();
    bool searching() const { return searching_; }

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;

protected:
    void Awake() override;

private:
    engine::Routine SearchRoutine();
    std::string DrawName();
    float BarWidth() const;
    void SetBarWidth(float width);

    engine::RoutineHandle routine_{};
    engine::RoutineHandle barTimer_{};
    bool searching_ = false;
};

}  // namespace game
