#pragma once

#include "engine/core/Script.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The one reporter of what the player does: named analytics events and, for the first fifteen
// completed levels, attribution events by the level's token. Every report also logs a line.
class AnalyticsManager : public engine::Script {
    ENGINE_COMPONENT(AnalyticsManager)

public:
    static inline AnalyticsManager* instance = nullptr;
    // Levels 1 to this many have an attribution token.
    static constexpr int kLevelTokenCount = 15;
    // Levels above this send nothing at all.
    static constexpr int kLastReportedLevel = 100;

    // Attribution tokens of levels 1 to 15 in order, from the service configuration; an empty
    // one (not configured) sends no attribution event.
    std::vector<std::string> levelTokens;
    bool ready = false;  // set on the first frame

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void BonusRewardedButtonClicked();
    void BonusRewardedButtonCompleted();
    void RewardedButtonShown();
    void RewardedButtonClicked();
    void RewardedButtonCompleted();
    void FreeGoldButtonClicked();
    void FreeGoldButtonCompleted();
    void GameWinEvent(int mapIndex);   // from 0
    void GameLoseEvent(int mapIndex);  // from 0
    void CompletedLevel(int level);    // from 1

private:
    void Send(std::string_view event, std::string_view debugLine);
};

}  // namespace game
