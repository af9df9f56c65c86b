// Feeds bytes to the store's readers of outside data: the stored purchase lists and the
// catalogue file. A purchase list must read back as the same ids once written out; a catalogue
// that loads must hold only what the store relies on.
#include "fuzz/FuzzSupport.h"

#include "engine/resources/Json.h"
#include "game/store/StoreCatalogue.h"
#include "game/store/StorePrefs.h"

#include <set>
#include <string>

namespace {

using namespace game;

void CheckPurchases(std::string_view text) {
    const PurchasedItems items = PurchasedItems::Parse(text);
    const std::string written = PurchasedItems::Format(items.ids);
    fuzz::Check(items.wellFormed == (written == text), "well formed means written as read");
    const PurchasedItems again = PurchasedItems::Parse(written);
    fuzz::Check(again.wellFormed && again.ids == items.ids && again.skipped.empty(), "written lists read back");
    for (const int id : items.ids) {
        fuzz::Check(id >= 0, "ids are not negative");
        fuzz::Check(text.find("_" + std::to_string(id) + "_") != std::string_view::npos, "every id is a block");
    }
}

void CheckCatalogue(const StoreCatalogue& catalogue) {
    std::set<StoreItemType> kinds;
    for (const StoreTabData& tab : catalogue.typeDatas) {
        fuzz::Check(kinds.insert(tab.type).second, "one tab per kind");
        fuzz::Check(!tab.items.empty(), "a tab has items");
        std::set<int> ids;
        for (const StoreItemData& item : tab.items) {
            fuzz::Check(ids.insert(item.itemId).second, "ids are unique within a tab");
            fuzz::Check(item.itemId >= 0 && item.price >= 0, "ids and prices are not negative");
            if (tab.type == StoreItemType::Character) {
                fuzz::Check(item.characterModelId == item.itemId, "a character's id is its model");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckPurchases(text);
    auto json = engine::ParseJson(text, "config/store.json");
    if (!json) return 0;
    auto catalogue = StoreCatalogue::FromJson(*json, "config/store.json");
    fuzz::Report("catalogue", catalogue);
    if (catalogue) CheckCatalogue(*catalogue);
    return 0;
}
