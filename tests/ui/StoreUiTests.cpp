// The store screen on the game scene's main menu, pressed through the UI driver: tiles, tabs,
// the buy button, the preview figure and the two free-gold buttons.
#include "tests/ui/StoreScreenFixture.h"

using game::StoreItemType;
using game::StoreManager;

namespace {

using StoreScreenTest = game::testing::StoreScreenTest;
using namespace game::testing;

// Covers three kinds of ownership: shirt 0 is owned as the default, 11 through the stored list,
// and 1 not at all. The pair 1 and 11 matters because "_11_" contains the digit 1, so ids have to
// be matched together with their underscores or shirt 1 would count as bought.
TEST_F(StoreScreenTest, PressingAnOwnedShirtEquipsItAndAnUnownedOnePreviewsItWithItsPrice) {
    Boot([] { engine::Settings::SetString("PurchasedStoreItems_Tshirt", "_11_"); });
    Press(kOpenStore);
    Frames();
    EXPECT_EQ(Shirt(), "shirt_blue") << "the shirt in use after start-up";
    EXPECT_FALSE(driver.IsVisible(kBuy)) << "the default shirt is owned";

    Press(Tile("Tshirt", 1));
    EXPECT_EQ(Shirt(), "shirt_red");
    EXPECT_TRUE(driver.IsVisible(kBuy));
    EXPECT_EQ(Read(kBuyPrice), "100");
    // The fallback of -1 sets a missing entry apart from a stored 0.
    EXPECT_EQ(engine::Settings::GetInt("StoreItemInUse_Tshirt", -1), 0) << "previewing is not equipping";
    EXPECT_TRUE(TileOf("Tshirt", 1)->selected());
    EXPECT_FALSE(TileOf("Tshirt", 0)->selected());

    Press(Tile("Tshirt", 11));
    EXPECT_EQ(engine::Settings::GetInt("StoreItemInUse_Tshirt", -1), 11) << "stored at once";
    EXPECT_FALSE(driver.IsVisible(kBuy));
    EXPECT_EQ(Shirt(), "shirt_green");
    EXPECT_EQ(TileOf("Tshirt", 11)->background->sprite, TileOf("Tshirt", 11)->selectedItemSprite);
    EXPECT_EQ(Read(Tile("Tshirt", 11) + "/Use"), game::UiText("itemInUse"));
}

// Character 1 costs 500. With 50 gold it is locked and the click is refused without touching the
// gold; with 600 the purchase goes through and leaves 100.
TEST_F(StoreScreenTest, TheBuyButtonIsNotPressableBelowThePriceAndFollowsGoldWonWhileClosed) {
    Boot();
    manager->SetGoldCount(50);
    Press(kOpenStore);
    PressTab("Character");
    Press(Tile("Character", 1));
    EXPECT_EQ(Read(kBuyPrice), "500");
    EXPECT_TRUE(driver.Find(Tile("Character", 1) + "/Lock")->activeSelf()) << "not affordable";
    // Clicked through the driver and not with Press, because the refusal is the expected outcome
    // here.
    EXPECT_EQ(driver.Click(kBuy).outcome, engine::UiOutcome::NotInteractable);
    EXPECT_EQ(manager->GoldCount(), 50);

    // Race winnings while the store is closed reach the button.
    Press(kCloseStore);
    manager->SetGoldCount(600);
    // Read from the component itself, since the store is closed and the button cannot be seen. It
    // must already have followed the gold before the screen opens again.
    EXPECT_TRUE(screen->buyButton->interactable);
    Press(kOpenStore);
    EXPECT_FALSE(driver.Find(Tile("Character", 1) + "/Lock")->activeSelf());
    Press(kBuy);
    EXPECT_EQ(manager->GoldCount(), 100);
    EXPECT_EQ(engine::Settings::GetString("PurchasedStoreItems_Character"), "_1_");
    EXPECT_EQ(InUse(StoreItemType::Character), 1) << "a bought item is equipped at once";
    EXPECT_FALSE(driver.IsVisible(kBuy));
    EXPECT_FALSE(driver.Find(Tile("Character", 1) + "/Price")->activeSelf());
    EXPECT_EQ(Read(Tile("Character", 1) + "/Use"), game::UiText("itemInUse"));
    EXPECT_EQ(Shown(), std::vector<int>{1});
    EXPECT_EQ(store->CharacterInUse(), 1) << "the runner wears it";
}

// Shirt 5 is in the catalogue with active set to false. It must be missing both from the tab's
// tile list and from the scene's objects, which are checked separately.
TEST_F(StoreScreenTest, AnInactiveTileHasNoPlaceOnTheScreen) {
    Boot();
    std::vector<int> ids;
    for (const game::StoreUiTile* tile : screen->Tiles(0)) ids.push_back(tile->item->itemId);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 11}));
    EXPECT_EQ(driver.Find(Tile("Tshirt", 5)), nullptr);
}

// Character 2 is in use and character 1 is not owned, so pressing 1 only previews it. Changing
// tabs has to drop that preview, otherwise the dance would play on a figure the player has not
// equipped.
TEST_F(StoreScreenTest, ATabShowsTheFigureInUseIdleThenSelectsItsItemInUse) {
    Boot([] {
        engine::Settings::SetString("PurchasedStoreItems_Character", "_2_");
        engine::Settings::SetInt("StoreItemInUse_Character", 2);
        engine::Settings::SetString("PurchasedStoreItems_Animation", "_3_");
        engine::Settings::SetInt("StoreItemInUse_Animation", 3);
    });
    Press(kOpenStore);
    EXPECT_EQ(Shown(), std::vector<int>{2});
    PressTab("Character");
    Press(Tile("Character", 1));
    EXPECT_EQ(Shown(), std::vector<int>{1}) << "the preview becomes the pressed character";

    PressTab("Animation");
    Frames();
    // Taken after the tab change, because the current figure is a different object from the one
    // previewed before. The frame run above gives the animator time to enter its new state.
    engine::Animator* figure = preview->current();
    EXPECT_EQ(Shown(), std::vector<int>{2}) << "back to the character in use";
    EXPECT_TRUE(figure->GetCurrentAnimatorStateInfo(0).IsName("Dance Tree")) << "the dance in use plays";
    EXPECT_EQ(figure->GetFloat("DanceType"), 3.0f);
    EXPECT_TRUE(TileOf("Animation", 3)->selected());

    PressTab("Tshirt");
    Frames();
    EXPECT_TRUE(preview->current()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(Shirt(), "shirt_blue");
    EXPECT_TRUE(TileOf("Tshirt", 0)->selected());
    // Index 0 is the shirt tab, the same index that Tiles takes.
    EXPECT_EQ(screen->selectedTab(), 0);
    EXPECT_TRUE(driver.Find("Menus/MainMenu/Store/Items/Tshirt")->activeSelf());
    EXPECT_FALSE(driver.Find("Menus/MainMenu/Store/Items/Animation")->activeSelf());
}

// The coin button pays 75 and the figure's button 300, so the gold ends 375 above where it began.
// Each wait ends at any change of the gold, and the check after it then asks for the exact amount.
TEST_F(StoreScreenTest, TheFreeGoldButtonsPayOnlyForVideosWatchedToTheEnd) {
    Boot();
    engine::Services& services = engine::Services::Current();
    Press(kOpenStore);
    EXPECT_FALSE(driver.Find(kCoinReward)->activeSelf()) << "no video ready";

    game::SetAdsAvailable(true);
    RunUntil([&] { return driver.Find(kCoinReward)->activeSelf(); }, 1.0);
    ASSERT_TRUE(driver.Find(kCoinReward)->activeSelf()) << "shown when a video becomes ready";
    const int gold = manager->GoldCount();
    Press(kCoinReward);
    RunUntil([&] { return manager->GoldCount() != gold; }, 1.0);
    EXPECT_EQ(manager->GoldCount(), gold + 75);
    const std::vector<std::string> expected{"FreeGoldButtonClicked", "FreeGoldButtonCompleted"};
    // Compares the whole event list, so an extra or repeated event would fail too. It comes before
    // the second button is pressed, to keep that button's events out.
    EXPECT_EQ(services.headlessAnalytics().events(), expected);

    // The figure's own button: nothing for a video closed early, 300 for one watched to the end.
    services.headlessAds().settings.rewardedWatchedToEnd = false;
    Press(kPreviewReward);
    // There is no event to wait for when nothing is paid, so a fixed number of frames gives a
    // wrong payment the chance to arrive.
    Frames(10);
    EXPECT_EQ(manager->GoldCount(), gold + 75);
    services.headlessAds().settings.rewardedWatchedToEnd = true;
    Press(kPreviewReward);
    RunUntil([&] { return manager->GoldCount() != gold + 75; }, 1.0);
    EXPECT_EQ(manager->GoldCount(), gold + 375);
}

// The screen is opened twice before it is destroyed, so a registration made on each opening would
// leave one behind if only a single one were taken back.
TEST_F(StoreScreenTest, AScreenThatIsGoneIsNeverCalledByTheGoldItRegisteredFor) {
    Boot();
    Press(kOpenStore);
    Press(kCloseStore);
    Press(kOpenStore);
    // From here on the fixture's screen pointer still holds the old address and must not be used.
    engine::Destroy(screen->gameObject());
    Frames();
    EXPECT_EQ(game::StoreScreenApi::Instance(), nullptr);
    manager->SetGoldCount(999);  // under the sanitizers, a call into the destroyed screen fails here
    EXPECT_EQ(manager->GoldCount(), 999);
}

}  // namespace
