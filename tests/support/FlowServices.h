/*
 * Calls from the race flow land in fakes that count them or list their arguments in call order,
 * while the store answers with fields a test sets beforehand. Nothing is drawn and no callback
 * runs by itself: loading stays pending until a test calls FinishLoading. The fakes are members of
 * one FlowServices, so that object must outlive any code that reaches them through the registered
 * instances.
 */
#pragma once

// Recording stand-ins for the screens and services the race flow calls through RaceServices.h.
// A FlowServices object registers every one of them while it lives.

#include "game/common/RaceServices.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace game::testing {

class FakePanels final : public PanelManagerApi {
public:
    std::vector<PanelType> shown;
    int rateUs = 0;
    std::vector<std::pair<int, int>> lapCounts;

    void ShowPanel(PanelType type) override { shown.push_back(type); }
    void ShowRateUsPanel() override { ++rateUs; }
    void SetLapCount(int lap, int lapTotal) override { lapCounts.emplace_back(lap, lapTotal); }
    // Gives Empty before the first ShowPanel, so check `shown` to tell that apart from a shown
    // Empty panel. The rate-us panel is counted separately and does not change the result.
    PanelType Last() const { return shown.empty() ? PanelType::Empty : shown.back(); }
};

class FakeAds final : public AdManagerApi {
public:
    int interstitials = 0;
    void ShowInterstitial() override { ++interstitials; }
};

class FakeBonusScreens final : public BonusScreensApi {
public:
    int loadings = 0;
    int hiddenLoadings = 0;
    int hiddenFinishes = 0;
    std::vector<int> finishGold;  // the gold of each bonus finish screen shown
    // Holds one pending callback: a second StartLoading replaces it unrun, and HideLoading leaves
    // it in place.
    std::function<void()> onLoaded;

    void StartLoading(std::function<void()> onFinished) override {
        ++loadings;
        onLoaded = std::move(onFinished);
    }
    void HideLoading() override { ++hiddenLoadings; }
    void SetupFinish(int gold) override { finishGold.push_back(gold); }
    void HideFinish() override { ++hiddenFinishes; }
    // What the loading screen does when its bar is full.
    void FinishLoading() {
        // Moved out before the call, so a callback that starts another loading stores its
        // successor without it being cleared afterwards.
        auto done = std::move(onLoaded);
        // A moved-from std::function has an unspecified state; the explicit null makes a second
        // FinishLoading do nothing.
        onLoaded = nullptr;
        if (done) done();
    }
};

class FakeMainMenu final : public MainMenuApi {
public:
    int bonusChecks = 0;
    void CheckForBonusLevel() override { ++bonusChecks; }
};

class FakeLeaderboard final : public FinishLeaderboardApi {
public:
    int eliminationOrders = 0;
    int lapOrders = 0;
    void ShowEliminationOrder() override { ++eliminationOrders; }
    void ShowLapOrder() override { ++lapOrders; }
};

class FakeHud final : public RaceHudApi {
public:
    int markersHidden = 0;
    void HideEliminateMarker() override { ++markersHidden; }
};

class FakeStore final : public StoreApi {
public:
    int character = 0;
    std::string tshirt;
    int animation = 0;
    int CharacterInUse() const override { return character; }
    std::string TshirtInUse() const override { return tshirt; }
    int AnimationInUse() const override { return animation; }
};

struct FlowServices {
    FakePanels panels;
    FakeAds ads;
    FakeBonusScreens bonus;
    FakeMainMenu menu;
    FakeLeaderboard leaderboard;
    FakeHud hud;
    FakeStore store;

    FlowServices() {
        PanelManagerApi::SetInstance(&panels);
        AdManagerApi::SetInstance(&ads);
        BonusScreensApi::SetInstance(&bonus);
        MainMenuApi::SetInstance(&menu);
        FinishLeaderboardApi::SetInstance(&leaderboard);
        RaceHudApi::SetInstance(&hud);
        StoreApi::SetInstance(&store);
    }
    ~FlowServices() {
        // Runs before the members are destroyed, so no instance is left pointing at a dead fake.
        // It clears the slots unconditionally, so with two overlapping objects the first to die
        // unregisters the other's fakes too.
        PanelManagerApi::SetInstance(nullptr);
        AdManagerApi::SetInstance(nullptr);
        BonusScreensApi::SetInstance(nullptr);
        MainMenuApi::SetInstance(nullptr);
        FinishLeaderboardApi::SetInstance(nullptr);
        RaceHudApi::SetInstance(nullptr);
        StoreApi::SetInstance(nullptr);
    }
    // A copy would not register its own fakes, yet its destructor would clear the original's
    // registrations.
    FlowServices(const FlowServices&) = delete;
    FlowServices& operator=(const FlowServices&) = delete;
};

}  // namespace game::testing
