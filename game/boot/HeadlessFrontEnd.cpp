#include "game/boot/HeadlessFrontEnd.h"

#include <utility>

namespace game {

void HeadlessFrontEnd::Awake() {
    // Only the first front end of a scene serves, and only while no real store does.
    if (StoreApi::Instance() == nullptr) StoreApi::SetInstance(this);
}

void HeadlessFrontEnd::OnDestroy() {
    if (StoreApi::Instance() == this) StoreApi::SetInstance(nullptr);
}

void HeadlessFrontEnd::Update() {
    auto now = std::move(pressed_);
    pressed_.clear();
    for (auto& action : now) action();
}

void HeadlessFrontEnd::Press(std::function<void()> action) {
    pressed_.push_back(std::move(action));
}

}  // namespace game
