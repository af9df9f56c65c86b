/*
 * Initializes the analytics and attribution services and reports player actions to them. Awake
 * must run before any event is sent, as it passes on the keys and loads the level tokens. Button
 * and race events go through Send to analytics alone, while CompletedLevel may also send an
 * attribution event. Callers reach the component through the static instance and have to check it
 * for null.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Routine.h"
#include "engine/services/Services.h"

#include <fmt/format.h>

namespace game {

namespace {

engine::Routine WaitASecond() {
    co_await engine::WaitForSeconds(1.0f);
}

}  // namespace

void AnalyticsManager::Awake() {
    // The latest component to wake takes over the instance, which is why OnDestroy clears it only
    // if it still points to itself.
    instance = this;
    engine::Services& services = engine::Services::Current();
    const engine::ServiceConfig& config = services.config();
    services.analytics().Initialize(config.analytics.apiKey);
    services.attribution().Initialize(config.attribution.appToken, config.attribution.environment);
    levelTokens.clear();
    for (int level = 1; level <= kLevelTokenCount; ++level) {
        // The configuration is searched by the same name that CompletedLevel sends to analytics,
        // from CompletedLevel1 to CompletedLevel15.
        const std::string event = fmt::format("CompletedLevel{}", level);
        std::string token = config.attribution.TokenFor(event);
        if (token.empty()) {
            engine::Debug::LogErrorf(
                "{}: /attribution/eventTokens: field '{}' is missing; level {} sends no attribution event",
                engine::ServiceConfig::kDefaultFile, event, level);
        }
        // An empty token is stored too. Skipping it would shift the later ones, and CompletedLevel
        // finds a token by position: level 7 is at index 6.
        levelTokens.push_back(std::move(token));
    }
}

void AnalyticsManager::Start() {
    ready = true;
    StartRoutine(WaitASecond());
}

void AnalyticsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AnalyticsManager::Send(std::string_view event, std::string_view debugLine) {
    engine::Debug::Log(debugLine);
    engine::Services::Current().analytics().LogEvent(event);
}

void AnalyticsManager::BonusRewardedButtonClicked() {
    Send("BonusRewardedButtonClicked", "Analytic BonusRewardedButtonClicked");
}

void AnalyticsManager::BonusRewardedButtonCompleted() {
    Send("BonusRewardedButtonCompleted", "Analytic BonusRewardedButtonCompleted");
}

void AnalyticsManager::RewardedButtonShown() {
    Send("RestartRewardedButtonShown", "Analytic RewardedButtonShown");
}

void AnalyticsManager::RewardedButtonClicked() {
    Send("RestartRewardedButtonClicked", "Analytic RewardedButtonClicked");
}

void AnalyticsManager::RewardedButtonCompleted() {
    Send("RewardedButtonCompleted", "Analytic RewardedButtonCompleted");
}

void AnalyticsManager::FreeGoldButtonClicked() {
    Send("FreeGoldButtonClicked", "Analytic FreeGoldButtonClicked");
}

void AnalyticsManager::FreeGoldButtonCompleted() {
    Send("FreeGoldButtonCompleted", "Analytic FreeGoldButtonCompleted");
}

void AnalyticsManager::GameWinEvent(int mapIndex) {
    // The index counts from 0 but the event name from 1: mapIndex 0 sends Map1Win.
    Send(fmt::format("Map{}Win", mapIndex + 1), fmt::format("Analytic Game Win Map {}", mapIndex + 1));
}

void AnalyticsManager::GameLoseEvent(int mapIndex) {
    Send(fmt::format("Map{}Lose", mapIndex + 1), fmt::format("Analytic Game Lose Map {}", mapIndex + 1));
}

void AnalyticsManager::CompletedLevel(int level) {
    // The level decides how much is sent: level 7 goes to analytics and, if its token is set, to
    // attribution; level 40 goes to analytics only; level 101 sends nothing.
    if (level > kLastReportedLevel) return;
    Send(fmt::format("CompletedLevel{}", level), fmt::format("Analytic CompletedLevel{}", level));
    // Keeps the index below in range, for levels under 1 as well as those past the last token.
    if (level < 1 || level > static_cast<int>(levelTokens.size())) return;
    const std::string& token = levelTokens[static_cast<std::size_t>(level - 1)];
    if (token.empty()) return;
    engine::Services::Current().attribution().TrackEvent(token);
    // Tokens are shown masked, as everywhere in the service record.
    engine::Debug::Logf("Attribution CompletedLevel{} token {}", level, engine::ServiceRecorder::Mask(token));
}

}  // namespace game
