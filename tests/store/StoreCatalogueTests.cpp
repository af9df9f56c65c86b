// The catalogue file: the shipped one, and clear refusals of broken ones.
#include "engine/resources/Json.h"
#include "game/store/StoreCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using game::StoreCatalogue;
using game::StoreItemType;

TEST(StoreCatalogue, TheShippedCatalogueHasThreeTabsEachWithAFreeDefault) {
    auto catalogue = StoreCatalogue::LoadFromData();
    ASSERT_TRUE(catalogue.ok()) << catalogue.error().message;
    ASSERT_EQ(catalogue->typeDatas.size(), 3u);
    // A set drops repeats, so three tabs and three kinds together prove that each kind has exactly
    // one tab.
    std::set<StoreItemType> kinds;
    for (const game::StoreTabData& tab : catalogue->typeDatas) {
        SCOPED_TRACE(game::StoreItemTypeName(tab.type));
        kinds.insert(tab.type);
        int defaults = 0;
        int priced = 0;
        for (const game::StoreItemData& item : tab.items) {
            // The default must be free because a fresh install owns and wears it without any
            // purchase.
            if (item.defaultItem) {
                ++defaults;
                EXPECT_EQ(item.price, 0);
            }
            priced += item.price > 0 ? 1 : 0;
            // A character is known by its item id alone when the store answers which one is in
            // use, so the item id and the model id have to be the same number.
            if (tab.type == StoreItemType::Character) {
                EXPECT_EQ(item.itemId, item.characterModelId);
            }
        }
        EXPECT_EQ(defaults, 1);
        // At least one item of each tab must cost something, or the tab would have nothing to
        // sell.
        EXPECT_GT(priced, 0);
    }
    EXPECT_EQ(kinds.size(), 3u);
}

TEST(StoreCatalogue, ABrokenCatalogueNamesTheFileTheObjectAndTheField) {
    struct Case {
        const char* name;
        const char* text;
        // Positions in the path count from 0, so /typeDatas/0/items/1 is the second item of the
        // first tab. For a repeated kind or id the later entry is the one blamed.
        const char* where;  // object path and field in the message
    };
    // The first case lacks the typeDatas field altogether; a list that is present but empty is
    // accepted and gives a store without tabs.
    const Case cases[] = {
        {"no tab list", R"({"tabs": []})", "\"typeDatas\""},
        {"unknown kind", R"({"typeDatas": [{"type": "Hat", "items": []}]})", "/typeDatas/0: field 'type'"},
        {"second tab of a kind",
         R"({"typeDatas": [{"type": "Animation", "items": [{"itemId": 0, "price": 0, "animationClipId": 0}]},
                           {"type": "Animation", "items": [{"itemId": 1, "price": 5, "animationClipId": 1}]}]})",
         "/typeDatas/1: field 'type'"},
        {"no items", R"({"typeDatas": [{"type": "Tshirt", "items": []}]})", "/typeDatas/0: field 'items'"},
        {"no id", R"({"typeDatas": [{"type": "Tshirt", "items": [{"price": 0, "tshirtTexture": "a"}]}]})",
         "/typeDatas/0/items/0: field 'itemId'"},
        {"negative price",
         R"({"typeDatas": [{"type": "Tshirt", "items": [{"itemId": 1, "price": -5, "tshirtTexture": "a"}]}]})",
         "/typeDatas/0/items/0: field 'price'"},
        {"shirt without texture", R"({"typeDatas": [{"type": "Tshirt", "items": [{"itemId": 1, "price": 5}]}]})",
         "/typeDatas/0/items/0: field 'tshirtTexture'"},
        {"character id and model differ",
         R"({"typeDatas": [{"type": "Character", "items": [{"itemId": 1, "price": 5, "characterModelId": 2}]}]})",
         "/typeDatas/0/items/0: field 'characterModelId'"},
        {"same id twice",
         R"({"typeDatas": [{"type": "Animation", "items": [{"itemId": 4, "price": 5, "animationClipId": 1},
                                                           {"itemId": 4, "price": 9, "animationClipId": 2}]}]})",
         "/typeDatas/0/items/1: field 'itemId'"},
    };
    // The ASSERT checks leave the whole test at the first failure, so later cases then do not run;
    // the trace names the case that stopped it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each text is valid JSON, so a refusal further down comes from the catalogue's own rules
        // and not from the parser.
        auto json = engine::ParseJson(c.text, "config/store.json");
        ASSERT_TRUE(json.ok()) << json.error().message;
        auto catalogue = StoreCatalogue::FromJson(*json, "config/store.json");
        ASSERT_FALSE(catalogue.ok());
        const std::string& message = catalogue.error().message;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the file name.
        EXPECT_EQ(message.rfind("config/store.json", 0), 0u) << message;
        EXPECT_NE(message.find(c.where), std::string::npos) << message;
    }
}
