#pragma once

#include "engine/core/Result.h"
#include "game/store/StorePrefs.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class UiDriver;
}

namespace game {

// One store step of `parkour play`: buy an item, or equip one the player owns.
struct StoreStep {
    enum class Kind { Buy, Equip };
    Kind kind = Kind::Buy;
    StoreItemType type = StoreItemType::Tshirt;
    int itemId = 0;

    // "Tshirt:3": the item kind's name, a colon and the item's id.
    static engine::Result<StoreStep> Parse(Kind kind, std::string_view text);
    // "--buy Tshirt:3", as the command line names the step.
    std::string Flag() const;
};

// How a run of store steps ended; `code` 2 for a step the store cannot serve (no such item, not
// enough gold, equipping what is not bought), 1 for a screen that did not take a press.
struct StoreStepsOutcome {
    int code = 0;
    std::string error;
    std::vector<std::string> lines;  // what each step did, one line each
};

// Presses the steps on the main menu's store screen through the UI driver, as a player would:
// open the store, the item's tab, its tile, then the buy button; an equip presses the tile of an
// owned item. `inFrame` runs an action inside the next frame and runs that frame. `told` hears each
// line as soon as its step has returned.
StoreStepsOutcome PressStoreSteps(const std::vector<StoreStep>& steps, engine::UiDriver& driver,
                                  const std::function<void(std::function<void()>)>& inFrame,
                                  const std::function<void(const std::string&)>& told = {});

}  // namespace game
