#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class RectTransform;
class Text;
class VerticalLayoutGroup;
}  // namespace engine

namespace game {

// One row of the finish leaderboard: rank (or the crown for the winner), name, highlight.
class LeaderboardItem : public engine::Script {
    ENGINE_COMPONENT(LeaderboardItem)

public:
    engine::Ref<engine::Text> rankText, playerNameText;
    engine::Ref<engine::Image> crownImage;
    engine::Color firstPlayerBgColor = engine::Color::white(), defaultBgColor = engine::Color::white();
    engine::Color firstPlayerNameColor = engine::Color::black(), defaultNameColor = engine::Color::black();

    LeaderboardItem() = default;
    LeaderboardItem(const LeaderboardItem&) = default;

    void SetItem(int rank, const std::string& name, bool highlighted);

    void Describe(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Image> background_;
};

// The finish panel's list of the race's runners, from the game manager's finished list: in
// battle royale from the bottom up in the order of elimination, in fixed laps from the top in the
// order of crossing the line; places not yet decided show "?".
struct LeaderboardPanel {
    static constexpr float kBoardExtraHeight = 45.0f;  // px beyond the padding, spacing and rows
    static constexpr const char* kUndecided = "?";

    engine::Ref<engine::RectTransform> leaderBoard;
    engine::Ref<engine::VerticalLayoutGroup> leaderBoardLayout;
    std::vector<engine::Ref<LeaderboardItem>> leaderBoardItems;

    void ShowEliminationResults();
    void ShowLapRaceResults();

    void Describe(engine::FieldVisitor& v);

private:
    // Shows the rows of the active runners and fits the board to them; the rows now active.
    int Resize();
    LeaderboardItem* Row(int index) const;
};

}  // namespace game
