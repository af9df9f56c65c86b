#include "game/boot/HeadlessFrontEnd.h"

#include "engine/core/Timers.h"

#include <utility>

namespace game {

void HeadlessFrontEnd::Register(bool on) {
    // Only the first front end of a scene serves; a second one stays silent.
    auto swap = [on]<class Api>(Api* self) {
        if (on && Api::Instance() == nullptr) Api::SetInstance(self);
        if (!on && Api::Instance() == self) Api::SetInstance(nullptr);
    };
    swap(static_cast<BonusScreensApi*>(this));
    swap(static_cast<StoreApi*>(this));
}

void HeadlessFrontEnd::Awake() {
    Register(true);
}

void HeadlessFrontEnd::OnDestroy() {
    Register(false);
}

void HeadlessFrontEnd::Update() {
    auto now = std::move(pressed_);
    pressed_.clear();
    for (auto& action : now) action();
}

void HeadlessFrontEnd::Press(std::function<void()> action) {
    pressed_.push_back(std::move(action));
}

void HeadlessFrontEnd::StartLoading(std::function<void()> onFinished) {
    ++log.bonusLoadings;
    engine::Timers::After(kBonusLoadingSeconds, std::move(onFinished), this);
}

void HeadlessFrontEnd::HideLoading() {}

void HeadlessFrontEnd::SetupFinish(int gold) {
    ++log.bonusFinishes;
    log.bonusGold = gold;
}

void HeadlessFrontEnd::HideFinish() {}

}  // namespace game
