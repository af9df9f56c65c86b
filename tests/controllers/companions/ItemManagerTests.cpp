/*
 * Checks the manager that counts collected items by tag and shows each count beside an icon on the
 * canvas. Every list entry with a matching tag counts a picked-up object once, after which the
 * object is destroyed. The holder, icon and text are built first, and the next refresh fills in
 * sprite, font, number and position, so the tests run a fixed step between a pickup and a look at
 * the display. Without a canvas or an icon the counting still goes on, only with less to show.
 */
#include "CompanionFixture.h"

#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace controllers::test {
namespace {

using engine::Vector2;

class ItemsTest : public CompanionWorld {
protected:
    // The list is replaced before the first frame, so the counter is built from the given entry.
    // With no argument the entry's defaults are used, which count the tag "Coin".
    ItemManager* Started(const ItemManager::ItemList& entry = {}) {
        if (!engine::GameObject::Find("Canvas")) MakeCanvas();
        engine::GameObject* player = engine::GameObject::Create("Player");
        auto* items = player->AddComponent<ItemManager>();
        items->itemList = {entry};
        Frames(1);
        return items;
    }
    // Picks up `count` objects tagged `tag`, one per frame, then runs a fixed step.
    void PickUp(ItemManager& items, const std::string& tag, int count) {
        for (int i = 0; i < count; ++i) {
            // A new object for each pickup, because one object counts only once. The frame lets it
            // be destroyed before the next appears.
            items.PickUp(*Tagged(tag));
            Frames(1);
        }
        // The shown text is brought up to date here, not by the pickup itself.
        FixedSteps(1);
    }
};

TEST_F(ItemsTest, CountsShowCappedAndPadded) {
    struct Case {
        const char* name;
        bool useLimit;
        int limit;
        int items;
        const char* shown;
    };
    // With a limit the number is padded to as many digits as the limit has: 1 of 99 is "01" and 5
    // of 1000 is "0005". Without one there is neither padding nor a cap.
    const Case cases[] = {
        {"one coin", true, 99, 1, "01"},
        {"a hundred coins", true, 99, 100, "99"},
        {"no limit, seven", false, 99, 7, "7"},
        {"no limit, 150", false, 99, 150, "150"},
        {"limit 1000, five", true, 1000, 5, "0005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemManager::ItemList entry;
        entry.useItemLimit = c.useLimit;
        entry.maximumItemLimit = c.limit;
        ItemManager* items = Started(entry);
        PickUp(*items, "Coin", c.items);
        EXPECT_EQ(items->itemList[0].itemCount, c.shown);
        // The cap applies to the stored value as well, not just to the text: the hundredth coin
        // leaves it at 99.
        EXPECT_EQ(items->itemList[0].currentValue, c.useLimit ? std::min(c.items, c.limit) : c.items);
        engine::Destroy(items->gameObject());
        Frames(1);
    }
}

TEST_F(ItemsTest, EveryEntryOfATagCountsAnItemOnceAndADisabledManagerNone) {
    // The list now holds two entries for coins and one for gems, so one coin must raise the first
    // two and leave the third.
    ItemManager* items = Started();
    items->itemList.push_back(items->itemList[0]);
    items->itemList.push_back(ItemManager::ItemList{});
    items->itemList[2].itemTag = "Gem";
    engine::GameObject* coin = Tagged("Coin");
    const engine::Handle coinHandle = coin->handle();
    items->PickUp(*coin);
    items->PickUp(*coin);  // reported again before its destruction
    EXPECT_EQ(items->itemList[0].currentValue, 1);
    // Marking the coin as used must wait until every entry has been looked at, or the second would
    // miss it.
    EXPECT_EQ(items->itemList[1].currentValue, 1);
    EXPECT_EQ(items->itemList[2].currentValue, 0);
    Frames(1);
    EXPECT_EQ(engine::Object::Resolve(coinHandle), nullptr);

    items->SetEnabled(false);
    engine::GameObject* other = Tagged("Coin");
    items->PickUp(*other);
    Frames(1);
    EXPECT_EQ(items->itemList[0].currentValue, 1);
    // A disabled manager leaves the object in the world as well as its counts unchanged.
    EXPECT_NE(engine::Object::Resolve(other->handle()), nullptr);
}

TEST_F(ItemsTest, HealthAndACounterOfHeartsEachTakeAHeartOnce) {
    ItemManager::ItemList hearts;
    hearts.itemTag = "Heart";
    ItemManager* items = Started(hearts);
    auto* health = items->gameObject()->AddComponent<Health>();
    // Lets Health start, so that the value written next is not replaced by its starting health.
    Frames(1);
    health->currentHealth = 40;
    engine::GameObject* heart = Tagged("Heart");
    for (int report = 0; report < 3; ++report) {
        // Each component needs its own record of what it has taken. If they shared one, the first
        // to hear of the contact would keep the heart from the other.
        items->PickUp(*heart);  // whichever component hears of the contact first
        health->TouchItem(*heart);
    }
    EXPECT_EQ(items->itemList[0].currentValue, 1);
    // One heart is worth 40 units, so three reports still give 40 + 40 = 80.
    EXPECT_EQ(health->currentHealth, 80);
}

TEST_F(ItemsTest, TheCounterIsBuiltUnderTheCanvasAndSetUpOnTheNextRefresh) {
    ItemManager::ItemList entry;
    entry.itemUI = "CoinIcon";
    entry.font = "CounterFont";
    entry.itemCountPrefix = "x";
    entry.itemCountSuffix = "!";
    ItemManager* items = Started(entry);
    // A reference into the list: it stays valid only as long as no entry is added or removed.
    const ItemManager::ItemList& coin = items->itemList[0];
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    ASSERT_NE(coin.itemHolder.get(), nullptr);
    EXPECT_EQ(coin.itemHolder->name(), "CoinHolder");
    EXPECT_EQ(coin.itemHolder->transform()->parent(), canvas->transform());
    ASSERT_NE(coin.item.get(), nullptr);
    ASSERT_NE(coin.text.get(), nullptr);
    EXPECT_EQ(coin.item->name(), "CoinImage");
    EXPECT_EQ(coin.text->name(), "CoinText");
    for (const engine::GameObject* part : {coin.itemHolder.get(), coin.item.get(), coin.text.get()}) {
        EXPECT_EQ(part->layer(), 5) << part->name();
    }
    // The pickup gives the text a number, and the fixed step after it applies the settings checked
    // below.
    items->PickUp(*Tagged("Coin"));
    FixedSteps(1);
    EXPECT_EQ(coin.item->GetComponent<engine::Image>()->sprite, "CoinIcon");
    EXPECT_EQ(engine::RectTransform::Of(coin.item.get())->sizeDelta(), Vector2(60, 60));
    const auto* text = coin.text->GetComponent<engine::Text>();
    // Prefix, padded number and suffix are joined without spaces.
    EXPECT_EQ(text->text, "x01!");
    EXPECT_EQ(text->font, "CounterFont");
    EXPECT_EQ(text->fontSize, 72);
    EXPECT_EQ(text->alignment, engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(text->horizontalOverflow, engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->verticalOverflow, engine::VerticalWrapMode::Overflow);
    const auto* outline = coin.text->GetComponent<engine::Outline>();
    EXPECT_NEAR(outline->effectDistance.x, 1.9f, 1e-6f);
    EXPECT_NEAR(outline->effectDistance.y, 1.9f, 1e-6f);
    EXPECT_EQ(engine::RectTransform::Of(coin.text.get())->anchoredPosition(), Vector2(82, -3));
    // Anchored: offsets gone, the lower anchor shifted by uIPosition in hundredths.
    const engine::RectTransform* holder = engine::RectTransform::Of(coin.itemHolder.get());
    EXPECT_EQ(holder->offsetMin(), Vector2::zero());
    // The entry keeps the unshifted anchor and adds the offset anew: 7 hundredths are 0.07. Adding
    // to the holder's current anchor would make it drift.
    EXPECT_NEAR(holder->anchorMin().x, coin.anchorMin.x + 0.07f, 1e-6f);
    EXPECT_NEAR(holder->anchorMin().y, coin.anchorMin.y + 1.63f, 1e-6f);

    // A counter part destroyed from outside is made again.
    engine::Destroy(coin.text.get());
    Frames(1);
    Frames(1);
    ASSERT_NE(coin.text.get(), nullptr);
    // One icon and one text: the repair must not add a second icon.
    EXPECT_EQ(coin.itemHolder->transform()->childCount(), 2);
}

TEST_F(ItemsTest, AnEntryWithoutAnIconStillGetsItsNumber) {
    ItemManager* items = Started();
    const ItemManager::ItemList& coin = items->itemList[0];
    // The icon object is left out altogether, so code that uses it has to check for null.
    EXPECT_EQ(coin.item.get(), nullptr);
    ASSERT_NE(coin.text.get(), nullptr);
    items->PickUp(*Tagged("Coin"));
    FixedSteps(1);
    EXPECT_EQ(coin.text->GetComponent<engine::Text>()->text, "01");
    // Anchoring is skipped for an entry without an icon, so the stored anchor keeps its initial
    // zero.
    EXPECT_EQ(coin.anchorMin, Vector2::zero()) << "never anchored";
}

TEST_F(ItemsTest, WithoutACanvasOneLineAndUnparentedCounters) {
    engine::LogCapture log;
    engine::GameObject* player = engine::GameObject::Create("Player");
    auto* items = player->AddComponent<ItemManager>();
    // A newly added manager already has one entry, which only needs an icon here.
    items->itemList[0].itemUI = "CoinIcon";
    FixedSteps(3);
    // Called by hand to reach both early exits: a valid entry with no canvas to measure, and an
    // index past the end of the list.
    items->AutoAnchor(0);
    items->AutoAnchor(7);  // no such entry
    const ItemManager::ItemList& coin = items->itemList[0];
    ASSERT_NE(coin.itemHolder.get(), nullptr);
    EXPECT_EQ(coin.itemHolder->transform()->parent(), nullptr);
    // The parts are built even so, and merely have no parent above the holder.
    EXPECT_NE(coin.item.get(), nullptr);
    int lines = 0;
    for (const auto& entry : log.entries()) lines += entry.message.find("'Canvas'") != std::string::npos ? 1 : 0;
    // Three fixed steps and the direct calls must not repeat the message.
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace controllers::test
