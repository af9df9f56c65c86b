#pragma once

#include "engine/core/FieldVisitor.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The kinds of item the store sells; the member names are part of the stored keys.
enum class StoreItemType { Tshirt = 0, Animation = 1, Character = 2 };

inline constexpr int kStoreItemTypeCount = 3;
const char* StoreItemTypeName(StoreItemType type);
// The kind with that member name; false for any other text.
bool ParseStoreItemType(std::string_view name, StoreItemType& out);

// The two stored keys of a kind.
struct StorePrefsKeys {
    static std::string PurchasedKey(StoreItemType type);  // "PurchasedStoreItems_{kind}"
    static std::string InUseKey(StoreItemType type);      // "StoreItemInUse_{kind}"
};

// One kind's stored purchases: one "_id_" block per bought item, in order of purchase. The stored
// text is outside data: whatever is not such a block is skipped (and reported once by `Read`),
// and every id enclosed by underscores still counts as bought.
struct PurchasedItems {
    std::vector<int> ids;              // in stored order
    std::vector<std::string> skipped;  // the parts that are no item id
    bool wellFormed = true;            // the text is exactly the blocks of `ids`

    static PurchasedItems Parse(std::string_view text);
    // The stored list of a kind; a malformed one is reported once per stored text.
    static PurchasedItems Read(StoreItemType type);
    // "_3__12_" for ids 3 and 12.
    static std::string Format(const std::vector<int>& ids);
    bool Contains(int id) const;
};

}  // namespace game

namespace engine {
ENGINE_ENUM_NAMES(game::StoreItemType, "Tshirt", "Animation", "Character")
}  // namespace engine
