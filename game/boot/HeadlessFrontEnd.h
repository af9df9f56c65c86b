#pragma once

#include "engine/core/Script.h"
#include "game/common/RaceServices.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// What the headless program has no real component for: in a scene without a store, the store (the
// default items equipped). It also lets the program act inside a frame, as a touch on a screen would.
class HeadlessFrontEnd : public engine::Script, public StoreApi {
    ENGINE_COMPONENT(HeadlessFrontEnd)

public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Runs `action` in the next frame's Update, as a button handler would.
    void Press(std::function<void()> action);

    // Store: the default items are equipped.
    static constexpr const char* kDefaultShirt = "shirt_blue";
    int CharacterInUse() const override { return 0; }
    std::string TshirtInUse() const override { return kDefaultShirt; }
    int AnimationInUse() const override { return 0; }

private:
    std::vector<std::function<void()>> pressed_;
};

}  // namespace game
