/*
 * Checks the row of heart images that displays a player's health: which sprite each heart shows,
 * where the hearts sit, and how their number and container follow the settings. A heart stands for
 * 40 units and a quarter for 10, so three hearts are full at 120. Settings are changed directly on
 * the component; the number of hearts is brought into line by the next fixed step, while the
 * container's position follows in the next frame. Destroyed objects go away only when a frame
 * runs, which is why several tests run one before counting or starting the next case.
 */
#include "CompanionFixture.h"

#include "engine/core/Debug.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDriver.h"

#include <vector>

namespace controllers::test {
namespace {

using engine::Vector2;

class HeartsTest : public CompanionWorld {
protected:
    // The settings are written before the first frame, so the hearts are built from them. A canvas
    // is made only when the test has not already placed one, which lets a test supply its own.
    Health* Started(int hearts = 3, std::vector<std::string> sprites = {"E", "Q", "H", "T", "F"}) {
        if (!engine::GameObject::Find("Canvas")) MakeCanvas();
        Health* health = HealthBody(false);
        health->health.numberOfHearts = hearts;
        health->health.healthUI.heartSprites = std::move(sprites);
        Frames(1);
        return health;
    }
    static std::vector<std::string> Sprites(const Health& health) {
        std::vector<std::string> shown;
        for (const auto& heart : health.heartImages) shown.push_back(heart->GetComponent<engine::Image>()->sprite);
        return shown;
    }
};

TEST_F(HeartsTest, EachHeartShowsItsFillLevel) {
    struct Case {
        int health;
        std::vector<std::string> shown;
    };
    // With five sprites one step is 40 / 5 = 8 units. At 70 the first heart is full and the second
    // holds 30: 30 / 8 = 3 picks "T". At 41 the second holds 1 unit: 1 / 8 = 0 would look empty,
    // so index 1 is used. Values below zero or above full show empty or full hearts.
    const Case cases[] = {
        {70, {"F", "T", "E"}}, {80, {"F", "F", "E"}},  {120, {"F", "F", "F"}}, {500, {"F", "F", "F"}},
        {0, {"E", "E", "E"}},  {-30, {"E", "E", "E"}}, {41, {"F", "Q", "E"}},  {50, {"F", "Q", "E"}},
        {60, {"F", "H", "E"}}, {1, {"Q", "E", "E"}},
    };
    Health* health = Started();
    for (const Case& c : cases) {
        health->currentHealth = c.health;
        // A change of zero leaves the number alone but makes the hearts redraw from the value just
        // written.
        health->modifyHealth(0);
        EXPECT_EQ(Sprites(*health), c.shown) << c.health;
    }
}

TEST_F(HeartsTest, OtherSpriteCountsStayInsideTheList) {
    struct Case {
        std::vector<std::string> sprites;
        int health;
        std::vector<std::string> shown;
    };
    // One sprite more than a heart has units, so the whole-number step would be 0 and could not be
    // divided by.
    std::vector<std::string> many(41, "m");
    many.back() = "full";
    const Case cases[] = {
        {{"e", "half", "full"}, 79, {"full", "full", "e"}},  // 39 / 13 = 3: past the list
        {{"e", "half", "full"}, 50, {"full", "half", "e"}},  // 10 / 13 = 0, some left: index 1
        {{"only"}, 30, {"only", "only", "only"}},            // index 1 of one sprite
        {many, 45, {"full", "m", "m"}},                      // 40 div 41 = 0: grain 1
    };
    for (const Case& c : cases) {
        Health* health = Started(3, c.sprites);
        health->currentHealth = c.health;
        health->modifyHealth(0);
        EXPECT_EQ(Sprites(*health), c.shown) << c.health;
        // The old body must be gone before the next case builds its own hearts under the same
        // canvas.
        engine::Destroy(health->gameObject());
        Frames(1);
    }
    Health* bare = Started(3, {});
    bare->modifyHealth(-5);
    EXPECT_EQ(Sprites(*bare), (std::vector<std::string>{"", "", ""})) << "an empty list sets no sprite";
}

TEST_F(HeartsTest, TenHeartsOfEightARowMakeTwoRowsUnderTheContainer) {
    Health* health = Started(10);
    FixedSteps(1);
    ASSERT_EQ(health->heartImages.size(), 10u);
    engine::GameObject* container = health->heartsContainer.get();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->name(), "PlayerHealth");
    EXPECT_EQ(container->layer(), 5);
    EXPECT_EQ(container->transform()->parent(), engine::GameObject::Find("Canvas")->transform());
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* heart = health->heartImages[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(heart->name(), "Heart" + std::to_string(i + 1));
        EXPECT_EQ(heart->layer(), 5);
        EXPECT_EQ(heart->transform()->parent(), container->transform());
        const engine::RectTransform* rect = engine::RectTransform::Of(heart);
        // Columns repeat every eight hearts: the ninth (i = 8) is back at x = 0 one row down, and
        // the tenth is at (73, -73).
        const Vector2 expected(static_cast<float>(i % 8) * 73.0f, i < 8 ? 0.0f : -73.0f);
        EXPECT_EQ(rect->anchoredPosition(), expected) << heart->name();
        EXPECT_EQ(rect->sizeDelta(), Vector2(73, 73));
        EXPECT_EQ(heart->transform()->GetSiblingIndex(), i);
    }
}

TEST_F(HeartsTest, WithoutOverlayEachHeartMovesToTheFront) {
    Health* health = Started(3);
    health->health.healthUI.overlayHearts = false;
    FixedSteps(1);
    // The hearts are moved to index 0 one after the other, and each move pushes the earlier ones
    // back, so the order ends up reversed.
    EXPECT_EQ(health->heartImages[0]->transform()->GetSiblingIndex(), 2) << "the first heart ends up last";
    EXPECT_EQ(health->heartImages[2]->transform()->GetSiblingIndex(), 0);
}

TEST_F(HeartsTest, TheHeartCountFollowsTheSetting) {
    Health* health = Started(5);
    health->health.numberOfHearts = 2;
    FixedSteps(1);
    EXPECT_EQ(health->heartImages.size(), 2u) << "three removed in one pass";
    // Five hearts held 200 units; two can hold only 2 * 40 = 80, so the surplus is cut off.
    EXPECT_EQ(health->currentHealth, 80);
    // The list shrinks at once, but the removed objects leave the container only after a frame.
    Frames(1);
    EXPECT_EQ(health->heartsContainer->transform()->childCount(), 2);

    health->health.numberOfHearts = 3;
    health->currentHealth = 30;
    FixedSteps(1);
    ASSERT_EQ(health->heartImages.size(), 3u);
    // Names are therefore not unique: the first remaining heart is called "Heart1" too. Find
    // hearts through heartImages, not by name.
    EXPECT_EQ(health->heartImages[2]->name(), "Heart1") << "each call numbers from 1";
    EXPECT_EQ(health->currentHealth, 120) << "a new heart refills";
    health->health.numberOfHearts = 4;
    FixedSteps(1);
    EXPECT_EQ(health->currentHealth, 160);
    EXPECT_EQ(Sprites(*health), (std::vector<std::string>{"F", "F", "F", "F"}));
}

TEST_F(HeartsTest, TheContainerIsAnchoredByItsPositionAndHiddenWithTheComponent) {
    Health* health = Started();
    FixedSteps(1);
    const engine::RectTransform* rect = engine::RectTransform::Of(health->heartsContainer.get());
    // A new rect is 100 x 100 on the centre: its offsets become canvas fractions once, then stay.
    const Vector2 base(0.5f - 50.0f / 1920.0f, 0.5f - 50.0f / 1080.0f);
    EXPECT_NEAR(health->anchorBase.x, base.x, 1e-6f);
    EXPECT_NEAR(health->anchorBase.y, base.y, 1e-6f);
    // The position setting counts in hundredths of the canvas and is added to the stored base.
    EXPECT_NEAR(rect->anchorMin().x, base.x + 0.08f, 1e-6f);
    EXPECT_NEAR(rect->anchorMin().y, base.y + 1.88f, 1e-6f);
    EXPECT_EQ(rect->offsetMin(), Vector2::zero());
    EXPECT_EQ(rect->offsetMax(), Vector2::zero());
    // 20 hundredths give 0.2 on top of the same base. If the base were taken again from the moved
    // rect, the shifts would add up.
    health->health.healthUI.uIPosition = {20, 50, 0};
    Frames(1);
    EXPECT_NEAR(rect->anchorMin().x, base.x + 0.2f, 1e-6f) << "follows uIPosition at once";

    health->SetEnabled(false);
    EXPECT_FALSE(health->heartsContainer->activeSelf());
    health->SetEnabled(true);
    EXPECT_TRUE(health->heartsContainer->activeSelf());
    // Hiding only deactivates the container; the hearts are kept and not built twice.
    EXPECT_EQ(health->heartImages.size(), 3u);
}

TEST_F(HeartsTest, WithoutACanvasOneLineAndAnUnparentedDisplay) {
    engine::LogCapture log;
    // Built by hand, because Started would make a canvas.
    Health* health = HealthBody(false);
    Frames(3, 1);
    ASSERT_NE(health->heartsContainer.get(), nullptr);
    EXPECT_EQ(health->heartsContainer->transform()->parent(), nullptr);
    EXPECT_EQ(health->heartImages.size(), 3u);
    EXPECT_EQ(health->currentHealth, 120);
    int lines = 0;
    for (const auto& entry : log.entries()) lines += entry.message.find("'Canvas'") != std::string::npos ? 1 : 0;
    // Several frames and fixed steps have looked for the canvas, but the message must not be
    // repeated for each.
    EXPECT_EQ(lines, 1);
}

TEST_F(HeartsTest, AZeroSizedCanvasAnchorsNothing) {
    // Placed before Started, which then finds this canvas and makes no other.
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::RectTransform::Ensure(canvas)->SetSizeDelta(Vector2::zero());
    Health* health = Started();
    FixedSteps(2);
    const engine::RectTransform* rect = engine::RectTransform::Of(health->heartsContainer.get());
    EXPECT_EQ(rect->anchorMin(), Vector2(0.5f, 0.5f));
    // Fractions of a zero size cannot be computed, so the base stays unset and the rect keeps its
    // default centre anchors.
    EXPECT_EQ(health->anchorBase, Vector2::zero());
}

TEST_F(HeartsTest, TheDebugButtons) {
    Health* health = Started();
    health->health.debugHealth = true;
    Frames(1);
    engine::UiDriver ui;
    const char* labels[] = {"Regain Health", "Take Damage", "Add Heart", "Remove Heart"};
    for (int n = 0; n < 4; ++n) {
        const engine::GuiCall* button = ui.FindGui(labels[n]);
        ASSERT_NE(button, nullptr) << labels[n];
        EXPECT_EQ(button->rect, engine::Rect(1280.0f, static_cast<float>(270 + n * 108), 100.0f, 25.0f));
    }
    ASSERT_TRUE(ui.ClickGui("Take Damage").ok());
    // A click takes effect when the next frame runs, so each check waits for one.
    Frames(1);
    EXPECT_EQ(health->currentHealth, 110);
    ASSERT_TRUE(ui.ClickGui("Regain Health").ok());
    Frames(1);
    EXPECT_EQ(health->currentHealth, 120);
    ASSERT_TRUE(ui.ClickGui("Add Heart").ok());
    Frames(1);
    EXPECT_EQ(health->health.numberOfHearts, 4);
    FixedSteps(1);
    EXPECT_EQ(health->heartImages.size(), 4u) << "added by the next fixed step";
    // Four hearts and five clicks: the last one must not take the setting below zero.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(ui.ClickGui("Remove Heart").ok());
        Frames(1, 1);
    }
    EXPECT_EQ(health->health.numberOfHearts, 0) << "no further than none";
    health->health.debugHealth = false;
    Frames(1);
    EXPECT_EQ(ui.FindGui("Add Heart"), nullptr);
}

}  // namespace
}  // namespace controllers::test
