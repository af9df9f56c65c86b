/*
 * Turns store steps given as text into presses on the store screen and checks that each one took
 * effect. Parse makes a step from its text; PressStoreSteps then takes the steps in order, looks
 * each item up in the store, refuses what cannot be served before pressing its tab or tile, and
 * reads the game's state again after the presses. The store screen is opened once before the first
 * step and closed after the last. The first failure ends the run and is the one reported, while
 * the effects and lines of earlier steps remain.
 */
#include "game/boot/StoreSteps.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiDriver.h"
#include "game/common/RaceServices.h"
#include "game/store/StoreItemScript.h"
#include "game/store/StoreManager.h"

#include <fmt/format.h>

#include <charconv>

namespace game {

namespace {

constexpr const char* kOpenStore = "Menus/MainMenu/MainPanel/StoreButton";
constexpr const char* kCloseStore = "Menus/MainMenu/Store/CloseButton";
constexpr const char* kBuyButton = "Menus/MainMenu/Store/BuyButton";

std::string TabPath(StoreItemType type) {
    return fmt::format("Menus/MainMenu/Store/Tabs/{}", StoreItemTypeName(type));
}

// The kind appears twice, as the list's name and in the tile's own name: Tshirt 3 gives
// "Menus/MainMenu/Store/Items/Tshirt/Content/Tshirt 3".
std::string TilePath(StoreItemType type, int id) {
    const char* kind = StoreItemTypeName(type);
    return fmt::format("Menus/MainMenu/Store/Items/{}/Content/{} {}", kind, kind, id);
}

// Without a race flow the balance counts as 0, so an unowned item with a price above 0 is refused.
int Gold() {
    const RaceFlowApi* flow = RaceFlowApi::Instance();
    return flow ? flow->GoldCount() : 0;
}

// Lists the ids for the error message, such as "1, 2, 5"; empty slots are skipped.
std::string ItemIds(const StoreManager& store, StoreItemType type) {
    std::string ids;
    for (const ItemTypeData& tab : store.typeDatas) {
        if (tab.type != type) continue;
        for (const auto& item : tab.Items) {
            if (item) ids += (ids.empty() ? "" : ", ") + std::to_string(item->itemId);
        }
    }
    return ids.empty() ? std::string("none") : ids;
}

}  // namespace

engine::Result<StoreStep> StoreStep::Parse(Kind kind, std::string_view text) {
    const auto colon = text.find(':');
    StoreStep step;
    step.kind = kind;
    // Without a colon this is the whole text, since substr accepts npos as a length; the next
    // check then rejects it.
    const std::string_view name = text.substr(0, colon);
    if (colon == std::string_view::npos || !ParseStoreItemType(name, step.type)) {
        return engine::Error{fmt::format("'{}': expected KIND:ID with KIND one of Tshirt, Animation, Character", text)};
    }
    const std::string_view id = text.substr(colon + 1);
    const auto [end, failure] = std::from_chars(id.data(), id.data() + id.size(), step.itemId);
    // from_chars stops at the first character that does not fit, so "3x" is caught by the end
    // check, and a number too large for int by the error code. A minus sign is accepted here; such
    // an id is left to the store lookup.
    if (id.empty() || failure != std::errc() || end != id.data() + id.size()) {
        return engine::Error{fmt::format("'{}': the item id '{}' is not a whole number", text, id)};
    }
    return step;
}

std::string StoreStep::Flag() const {
    return fmt::format("--{} {}:{}", kind == Kind::Buy ? "buy" : "equip", StoreItemTypeName(type), itemId);
}

StoreStepsOutcome PressStoreSteps(const std::vector<StoreStep>& steps, engine::UiDriver& driver,
                                  const std::function<void(std::function<void()>)>& inFrame,
                                  const std::function<void(const std::string&)>& told) {
    StoreStepsOutcome outcome;
    if (steps.empty()) return outcome;
    // Keeps the first failure, so that a later one cannot cover up its cause.
    auto fail = [&outcome](int code, std::string message) {
        if (outcome.code != 0) return;
        outcome.code = code;
        outcome.error = std::move(message);
    };
    auto note = [&outcome, &told](std::string line) {
        if (told) told(line);
        outcome.lines.push_back(std::move(line));
    };
    // One press per frame, as a finger would; a refused press ends the steps.
    auto press = [&](const std::string& path, bool down = false) {
        // After a failure no further press is made and no frame is run.
        if (outcome.code != 0) return;
        // Most is captured by reference, and callers read outcome right after a press, so inFrame
        // must have run the action before it returns.
        inFrame([&, path, down] {
            const engine::UiResult pressed = down ? driver.PointerDown(path) : driver.Click(path);
            if (!pressed) fail(1, fmt::format("{} could not be pressed: {}", path, pressed.reason));
        });
    };

    const StoreManager* store = StoreManager::Instance();
    if (!store) {
        fail(1, "the game has no store");
        return outcome;
    }
    // A refusal here is noticed by the check at the top of the loop.
    press(kOpenStore);
    for (const StoreStep& step : steps) {
        if (outcome.code != 0) break;
        const char* kind = StoreItemTypeName(step.type);
        const StoreItemScript* item = store->GetItemWithData(step.type, step.itemId);
        if (!item) {
            fail(2, fmt::format("{}: the store has no {} item {} (its {} items: {})", step.Flag(), kind, step.itemId,
                                kind, ItemIds(*store, step.type)));
            break;
        }
        // Read before the presses, because the same value later decides between buying and
        // equipping.
        const bool owned = StoreManager::IsItemPurchased(*item);
        if (step.kind == StoreStep::Kind::Equip && !owned) {
            fail(2, fmt::format("{}: {} {} is not bought (buy it with --buy {}:{})", step.Flag(), kind, step.itemId,
                                kind, step.itemId));
            break;
        }
        // An owned item needs no gold: its buy step only presses the tile.
        if (step.kind == StoreStep::Kind::Buy && !owned && Gold() < item->price) {
            fail(2, fmt::format("{}: {} {} costs {} gold and the player has {}", step.Flag(), kind, step.itemId,
                                item->price, Gold()));
            break;
        }
        // The tab is pressed with a pointer-down, unlike the tiles and buttons, which are clicked.
        press(TabPath(step.type), true);
        // Pressing an owned tile equips it; an unowned one is previewed and priced.
        press(TilePath(step.type, step.itemId));
        if (step.kind == StoreStep::Kind::Buy && !owned) {
            // The amount reported is the drop in the balance, not the listed price: 500 before and
            // 200 after reads "for 300 gold (200 left)".
            const int before = Gold();
            press(kBuyButton);
            if (outcome.code != 0) break;
            // An accepted press does not prove a purchase, so ownership is asked for again.
            if (!StoreManager::IsItemPurchased(*item)) {
                fail(1, fmt::format("{}: the buy button did not buy {} {}", step.Flag(), kind, step.itemId));
                break;
            }
            note(fmt::format("bought {} {} for {} gold ({} left)", kind, step.itemId, before - Gold(), Gold()));
        } else if (outcome.code == 0) {
            // Also reached by a buy step for an item already owned, which must end up in use just
            // like an equip step.
            if (StoreManager::ItemIdInUse(step.type) != step.itemId) {
                fail(1, fmt::format("{}: pressing the tile did not equip {} {}", step.Flag(), kind, step.itemId));
                break;
            }
            note(step.kind == StoreStep::Kind::Buy ? fmt::format("{} {} is owned already: equipped", kind, step.itemId)
                                                   : fmt::format("equipped {} {}", kind, step.itemId));
        }
    }
    // Goes through press as well, so after a failure the store screen stays open.
    press(kCloseStore);
    return outcome;
}

}  // namespace game
