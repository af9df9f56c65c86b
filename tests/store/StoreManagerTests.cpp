// What is bought, what is in use, the tab order, and the store's faults mended: an in-use id that
// names no item, damaged stored purchases and a gold handler outliving its store.
#include "engine/core/Debug.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "tests/store/StoreFixture.h"

#include <string>
#include <vector>

using game::StoreItemScript;
using game::StoreItemType;
using game::StoreManager;
using store_test::StoreTest;

namespace {

// Gives the ids in the order the store holds them, which is what the ordering test compares; a
// kind without a tab gives an empty list.
std::vector<int> TabIds(StoreItemType kind) {
    std::vector<int> ids;
    for (const game::ItemTypeData& tab : StoreManager::Instance()->typeDatas) {
        if (tab.type != kind) continue;
        for (const auto& item : tab.Items) ids.push_back(item->itemId);
    }
    return ids;
}

// Counts log entries, not occurrences: an entry that contains the fragment twice still adds one.
int LinesAbout(const engine::LogCapture& log, const std::string& fragment) {
    int count = 0;
    for (const auto& entry : log.entries()) count += entry.message.find(fragment) != std::string::npos ? 1 : 0;
    return count;
}

}  // namespace

TEST_F(StoreTest, AFreshInstallOwnsAndWearsEachKindsDefault) {
    StoreManager* store = MakeStore();
    ASSERT_EQ(StoreManager::Instance(), store);
    EXPECT_EQ(game::StoreApi::Instance(), store);
    for (StoreItemType kind : {StoreItemType::Tshirt, StoreItemType::Animation, StoreItemType::Character}) {
        SCOPED_TRACE(game::StoreItemTypeName(kind));
        EXPECT_EQ(StoreManager::ItemIdInUse(kind), 0);
        EXPECT_TRUE(StoreManager::IsItemPurchased(Item(kind, 0)));
    }
    EXPECT_EQ(store->CharacterInUse(), 0);
    EXPECT_EQ(store->TshirtInUse(), "shirt_blue");
    EXPECT_EQ(store->AnimationInUse(), 0);
    EXPECT_FALSE(StoreManager::IsItemPurchased(Item(StoreItemType::Character, 1)));
    // The defaults above are worked out when asked for, so reading them must not leave any key
    // behind.
    EXPECT_TRUE(engine::Settings::Keys().empty()) << "a fresh store writes nothing";
}

TEST_F(StoreTest, BuyingThreeThenTwelveStoresBothBlocksAndEquipsTwelve) {
    StoreManager* store = MakeStore();
    store->PurchaseItem(Item(StoreItemType::Animation, 3));
    EXPECT_EQ(engine::Settings::GetString("PurchasedStoreItems_Animation"), "_3_");
    EXPECT_EQ(store->AnimationInUse(), 3);
    store->PurchaseItem(Item(StoreItemType::Animation, 12));
    // Each id has its own pair of underscores, so adding 12 to _3_ appends _12_ and leaves a
    // double underscore between the two.
    EXPECT_EQ(engine::Settings::GetString("PurchasedStoreItems_Animation"), "_3__12_");
    EXPECT_EQ(engine::Settings::GetInt("StoreItemInUse_Animation", -1), 12);
    EXPECT_EQ(store->AnimationInUse(), 12);
    // Animation 3 costs 200 and 12 costs 300, so 500 of the 1000 gold is left.
    EXPECT_EQ(gold.gold, 1000 - 200 - 300);
    EXPECT_TRUE(StoreManager::IsItemPurchased(Item(StoreItemType::Animation, 3)));
    EXPECT_EQ(screen.buyButtonHidden, 2);
    EXPECT_FALSE(engine::Settings::HasKey("PurchasedStoreItems_Tshirt")) << "other kinds are left alone";
}

TEST_F(StoreTest, IdsOneAndElevenNeverCollide) {
    StoreManager* store = MakeStore();
    // The stored text becomes _11_, in which a plain search for the digit 1 would succeed and
    // wrongly make shirt 1 look bought. Ids therefore have to be compared whole.
    store->PurchaseItem(Item(StoreItemType::Tshirt, 11));
    EXPECT_TRUE(StoreManager::IsItemPurchased(Item(StoreItemType::Tshirt, 11)));
    EXPECT_FALSE(StoreManager::IsItemPurchased(Item(StoreItemType::Tshirt, 1)));
    EXPECT_EQ(store->TshirtInUse(), "shirt_green");
}

TEST_F(StoreTest, TabsShowTheDefaultThenBoughtItemsThenTheRestByPrice) {
    // Stored before the store is made, because the tabs are put in order on creation and purchases
    // take part in that order.
    engine::Settings::SetString("PurchasedStoreItems_Animation", "_30_");
    MakeStore(R"({"typeDatas": [{"type": "Animation", "items": [
        {"itemId": 50, "price": 50, "animationClipId": 1},
        {"itemId": 0, "price": 0, "defaultItem": true, "animationClipId": 0},
        {"itemId": 30, "price": 30, "animationClipId": 2},
        {"itemId": 100, "price": 100, "animationClipId": 3},
        {"itemId": 7, "price": 10, "animationClipId": 4, "active": false}]}]})");
    // 0 leads as the default, 30 follows because it is bought, then 50 and 100 come by price. Item
    // 7 is cheaper than all of the priced ones but inactive, so it is left out.
    EXPECT_EQ(TabIds(StoreItemType::Animation), (std::vector<int>{0, 30, 50, 100}));
    const game::ItemTypeData& tab = StoreManager::Instance()->typeDatas.front();
    EXPECT_EQ(tab.DefaultItemId, 0);
    for (int i = 0; i < static_cast<int>(tab.Items.size()); ++i) {
        // The tiles' transforms must follow the same order as the list, since the two are kept
        // separately.
        EXPECT_EQ(tab.Items[static_cast<std::size_t>(i)]->transform()->GetSiblingIndex(), i);
    }
    // The inactive tile belongs to no tab, even once it is shown.
    EXPECT_EQ(StoreManager::Instance()->GetItemWithData(StoreItemType::Animation, 7), nullptr);
    // The tile was still created under the tab's container, named by kind and id, so it can be
    // found and switched on. Running InitializeTabs again must not collect it.
    engine::GameObject* hidden = tab.itemContainer->transform()->Find("Animation 7")->gameObject();
    hidden->SetActive(true);
    StoreManager::Instance()->InitializeTabs();
    EXPECT_EQ(StoreManager::Instance()->GetItemWithData(StoreItemType::Animation, 7), nullptr);
}

TEST_F(StoreTest, AnInUseIdNamingNoItemFallsBackToTheDefaultWithOneLogLine) {
    engine::Settings::SetInt("StoreItemInUse_Character", 9);
    engine::Settings::SetInt("StoreItemInUse_Tshirt", 5);
    StoreManager* store = MakeStore();
    // The capture starts after the store is made, so the lines counted below come from the
    // questions in the loop.
    engine::LogCapture log;
    // Each key is asked for three times but may log only once; the game can ask often and would
    // otherwise flood the log.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store->CharacterInUse(), 0);
        EXPECT_EQ(store->TshirtInUse(), "shirt_blue");
    }
    EXPECT_EQ(LinesAbout(log, "StoreItemInUse_Character"), 1);
    EXPECT_EQ(LinesAbout(log, "StoreItemInUse_Tshirt"), 1);
    EXPECT_EQ(engine::Settings::GetInt("StoreItemInUse_Character"), 9) << "the stored id is left for a real change";

    // A catalogue without a kind answers with nothing rather than failing.
    MakeStore(R"({"typeDatas": []})");
    EXPECT_EQ(StoreManager::Instance(), store) << "a second store leaves";
    // Frames are run so that pending destruction is carried out. The first store has to be gone
    // before another one can become the instance.
    runtime.RunFrame();
    engine::Destroy(store->gameObject());
    runtime.RunFrame();
    EXPECT_EQ(game::StoreApi::Instance(), nullptr);
    StoreManager* empty = MakeStore(R"({"typeDatas": []})");
    // Without a tab there is no default to fall back on, so the answers are 0 and an empty name.
    EXPECT_EQ(empty->CharacterInUse(), 0);
    EXPECT_EQ(empty->TshirtInUse(), "");
    EXPECT_EQ(empty->AnimationInUse(), 0);
}

TEST_F(StoreTest, DamagedStoredPurchasesAreSkippedWithOneLogLineAndNoValidOneIsLost) {
    // Only 11 stands between two underscores and is a number. The x is enclosed but no number, and
    // the last 1 has an underscore on its left side only.
    engine::Settings::SetString("PurchasedStoreItems_Tshirt", "_11__x_1");
    // Here the capture starts before the store is made, because the creation already reads the
    // purchases to order the tabs. That reading and the later ones may log one line between them.
    engine::LogCapture log;
    StoreManager* store = MakeStore();
    EXPECT_TRUE(StoreManager::IsItemPurchased(Item(StoreItemType::Tshirt, 11)));
    EXPECT_FALSE(StoreManager::IsItemPurchased(Item(StoreItemType::Tshirt, 1))) << "a cut-off block buys nothing";
    EXPECT_EQ(LinesAbout(log, "PurchasedStoreItems_Tshirt"), 1);
    // Buying rewrites the list as its valid blocks, so the stray "1" cannot become "_1_".
    store->PurchaseItem(Item(StoreItemType::Tshirt, 1));
    // The rewritten list is the surviving 11 followed by the new 1; the damaged parts are gone
    // from storage.
    EXPECT_EQ(engine::Settings::GetString("PurchasedStoreItems_Tshirt"), "_11__1_");
    EXPECT_TRUE(StoreManager::IsItemPurchased(Item(StoreItemType::Tshirt, 11)));
    EXPECT_TRUE(StoreManager::IsItemPurchased(Item(StoreItemType::Tshirt, 1)));
}

TEST_F(StoreTest, TheGoldHandlerFollowsEveryOpeningAndNeverCallsAStoreThatIsGone) {
    StoreManager* store = MakeStore();
    gold.SetGoldCount(900);
    // The change from 1000 to 900 reaches the one handler added when the store opened.
    EXPECT_EQ(screen.refreshes, 1);
    // Every opening adds the handler once more; closing keeps it.
    store->SetEnabled(false);
    store->SetEnabled(true);
    gold.SetGoldCount(800);
    // The handler is now registered twice, so the change to 800 adds two refreshes to the earlier
    // one.
    EXPECT_EQ(screen.refreshes, 3);
    engine::Destroy(store->gameObject());
    runtime.RunFrame();
    // A real change from 800 to 700, so a handler left behind would show up as a fourth refresh.
    gold.SetGoldCount(700);
    EXPECT_EQ(screen.refreshes, 3);
    // Both registrations must be gone, not just the latest one.
    EXPECT_FALSE(game::RaceEvents::GoldCountChanged.HasSubscribers());
}
