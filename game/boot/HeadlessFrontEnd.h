#pragma once

#include "engine/core/Script.h"
#include "game/common/RaceServices.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// What the headless services were asked to do, for the program's report and for tests.
struct FrontEndLog {
    int bonusLoadings = 0;
    int bonusFinishes = 0;
    int bonusGold = 0;  // the gold the bonus finish screen last showed
};

// The services the headless program has no real component for yet: the bonus loading and finish
// screens (the loading screen's two seconds) and, in a scene without a store, the store (the default
// items equipped). It also lets the program act inside a frame, as a touch on a screen would.
class HeadlessFrontEnd : public engine::Script, public BonusScreensApi, public StoreApi {
    ENGINE_COMPONENT(HeadlessFrontEnd)

public:
    // Seconds of the bonus loading screen.
    static constexpr float kBonusLoadingSeconds = 2.0f;

    FrontEndLog log;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Runs `action` in the next frame's Update, as a button handler would.
    void Press(std::function<void()> action);

    // Bonus screens.
    void StartLoading(std::function<void()> onFinished) override;
    void HideLoading() override;
    void SetupFinish(int gold) override;
    void HideFinish() override;
    // Store: the default items are equipped.
    static constexpr const char* kDefaultShirt = "shirt_blue";
    int CharacterInUse() const override { return 0; }
    std::string TshirtInUse() const override { return kDefaultShirt; }
    int AnimationInUse() const override { return 0; }

private:
    void Register(bool on);

    std::vector<std::function<void()>> pressed_;
};

}  // namespace game
