// The stored keys of each kind and the reading of stored purchase lists.
#include "game/store/StorePrefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::PurchasedItems;
using game::StoreItemType;
using game::StorePrefsKeys;

TEST(StorePrefs, KeysCarryTheKindsMemberName) {
    EXPECT_EQ(StorePrefsKeys::PurchasedKey(StoreItemType::Tshirt), "PurchasedStoreItems_Tshirt");
    EXPECT_EQ(StorePrefsKeys::PurchasedKey(StoreItemType::Animation), "PurchasedStoreItems_Animation");
    EXPECT_EQ(StorePrefsKeys::PurchasedKey(StoreItemType::Character), "PurchasedStoreItems_Character");
    EXPECT_EQ(StorePrefsKeys::InUseKey(StoreItemType::Tshirt), "StoreItemInUse_Tshirt");
    EXPECT_EQ(StorePrefsKeys::InUseKey(StoreItemType::Animation), "StoreItemInUse_Animation");
    EXPECT_EQ(StorePrefsKeys::InUseKey(StoreItemType::Character), "StoreItemInUse_Character");
}

TEST(StorePrefs, StoredListsKeepEveryEnclosedIdAndSkipTheRest) {
    struct Case {
        const char* text;
        std::vector<int> ids;
        std::vector<std::string> skipped;
        bool wellFormed;
    };
    const Case cases[] = {
        {"", {}, {}, true},
        {"_3__12_", {3, 12}, {}, true},
        {"_11_", {11}, {}, true},
        {"_0__0_", {0, 0}, {}, true},
        // Not as the store writes it, but every id between underscores counts.
        {"_3_7_", {3, 7}, {}, false},
        {"_3__x__12_", {3, 12}, {"x"}, false},
        {"x_3_", {3}, {"x"}, false},
        // An id with an underscore on one side only is a cut-off block, not a purchase.
        {"_3__1", {3}, {"1"}, false},
        {"1_", {}, {"1"}, false},
        {"_03__-1__+2__99999999999_", {}, {"03", "-1", "+2", "99999999999"}, false},
        {"____", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PurchasedItems items = PurchasedItems::Parse(c.text);
        EXPECT_EQ(items.ids, c.ids);
        EXPECT_EQ(items.skipped, c.skipped);
        EXPECT_EQ(items.wellFormed, c.wellFormed);
    }
    EXPECT_EQ(PurchasedItems::Format({3, 12}), "_3__12_");
    EXPECT_FALSE(PurchasedItems::Parse("_11_").Contains(1));
    EXPECT_FALSE(PurchasedItems::Parse("_1_").Contains(11));
}
