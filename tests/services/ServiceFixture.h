/*
 * Puts a test at the point where the services have just started: the constructor stores the
 * options, registers the fake race flow, creates the services object and runs one frame. Tests
 * then act on the ad and analytics managers, let time pass with RunSeconds, and check what the
 * recorder or the log took in. The options, the registered race flow and the screen, platform, tap
 * and event settings are shared by the whole process, so the destructor resets them for the next
 * test.
 */
#pragma once

// A runtime with the game's services object and a stand-in for the race flow's gold and
// after-race choice.

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/services/HeadlessAdMediation.h"
#include "engine/services/HeadlessServices.h"
#include "engine/services/Services.h"
#include "game/common/RaceEvents.h"
#include "game/common/RaceServices.h"
#include "game/progress/ProgressPrefs.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ServiceSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {

class FakeRaceFlow final : public RaceFlowApi {
public:
    int gold = 350;
    bool bonus = false;
    bool record = false;
    std::vector<FinishAction> choices;

    GameMode GetCurrentGameMode() const override { return GameMode::fixedLap; }
    int GetLapTotal() const override { return 3; }
    int GetLivePlayerCount() const override { return 4; }
    int GetCurrentLevelID() const override { return 0; }
    bool IsInBonusMode() const override { return bonus; }
    bool IsInRecordMode() const override { return record; }
    int GetWinCount(int) const override { return 0; }
    int LevelCount() const override { return 15; }
    // The newest choice is the current one and older ones stay in the list, so a test can also
    // check how often and in what order choices were made.
    FinishAction UserActionOnFinish() const override {
        return choices.empty() ? FinishAction::Nothing : choices.back();
    }
    void SetUserActionOnFinish(FinishAction action) override { choices.push_back(action); }
    int GoldCount() const override { return gold; }
    void SetGoldCount(int value) override { gold = value; }
};

class ServiceFixture : public ::testing::Test {
protected:
    explicit ServiceFixture(ServiceOptions options = {}) {
        SetServiceOptions(std::move(options));
        RaceFlowApi::SetInstance(&flow);
        object = CreateGameServices();
        ads = AdManager::instance;
        analytics = AnalyticsManager::instance;
        runtime.RunFrame();  // the package is initialised on the first frame
    }
    // This body runs before the members are destroyed, so the race flow is unregistered while the
    // fake still exists.
    ~ServiceFixture() override {
        RaceFlowApi::SetInstance(nullptr);
        SetServiceOptions({});
        engine::Screen::Reset();
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxHeadless);
        ProgressPrefs::tapMinScreenY = 0.0f;
        RaceEvents::GameFinishedEvent.Clear();
    }

    // Assumes 60 frames per second and rounds to the nearest frame: 0.33 s gives 19.8, plus 0.5 is
    // 20.3, cut to 20 frames.
    void RunSeconds(float seconds) { runtime.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // The mediation requests of one kind, by placement.
    std::vector<std::string> Placements(const std::string& request) {
        // Pass a request whose entries carry args.placement, such as ShowInterstitial, because the
        // lookup does not check for it.
        std::vector<std::string> out;
        for (const auto& entry : services.recorder().Entries("adMediation")) {
            if (entry.value("request", "") == request) out.push_back(entry["args"]["placement"].get<std::string>());
        }
        return out;
    }
    int Count(const std::string& name) {
        int n = 0;
        for (const std::string& seen : services.recorder().Names()) n += seen == name ? 1 : 0;
        return n;
    }

    // Declared before the runtime, so it is capturing when the runtime starts and still when it is
    // torn down.
    engine::LogCapture log;
    engine::Runtime runtime;
    engine::Services& services = engine::Services::Current();
    FakeRaceFlow flow;
    engine::GameObject* object = nullptr;
    AdManager* ads = nullptr;
    AnalyticsManager* analytics = nullptr;
};

}  // namespace game::testing
