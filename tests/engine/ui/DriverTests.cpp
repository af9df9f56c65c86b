/*
 * Clicks, presses and edits a UI built from JSON through UiDriver, by path or by screen point, and
 * checks both the outcome it returns and what the handlers saw. DriverTest builds the kMenu tree,
 * and its button listeners and the TouchJournal scripts write to one journal, which shows who ran
 * and in what order. A click sends a press and then a click event, and an object without a handler
 * passes them up to its ancestors.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiDriver.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

// A game-side handler of pointer events, as a store tile would be.
class TouchJournal : public Script, public IPointerClickHandler, public IPointerDownHandler {
    ENGINE_COMPONENT(TouchJournal)

public:
    // Must point at a journal before the first event arrives, as the handlers write through it.
    std::vector<std::string>* journal = nullptr;
    std::string label;

    void OnPointerClick(PointerEventData& data) override {
        // pointerEnter is the object that was hit, not the one handling the event, so a tile can
        // report a click on its Icon.
        journal->push_back(label + " click on " + data.pointerEnter->name());
    }
    void OnPointerDown(PointerEventData& data) override {
        journal->push_back(label + " down on " + data.pointerEnter->name());
    }
};

// Hides its object as soon as it is pressed.
class HideOnPress : public Script, public IPointerDownHandler {
    ENGINE_COMPONENT(HideOnPress)

public:
    // Runs in the press half of a click, so the object is already inactive when the click half
    // looks for a handler.
    void OnPointerDown(PointerEventData&) override { gameObject()->SetActive(false); }
};

// Menu varies the state of the buttons themselves, Popup has a group that is not interactable with
// a nested one that ignores it, Overlay lets pointers through, and Tiles holds images without
// handlers. Name is a field of at most 5 characters, shown by its child Shown. The tests find
// objects by these names.
constexpr const char* kMenu = R"({"name": "Canvas", "Canvas": {}, "children": [
    {"name": "Menu", "CanvasGroup": {}, "children": [
        {"name": "Play", "Image": {}, "Button": {}, "children": [{"name": "Label", "Text": {"text": "Play"}}]},
        {"name": "Locked", "Image": {}, "Button": {"interactable": false}},
        {"name": "Hidden", "active": false, "Image": {}, "Button": {}}]},
    {"name": "Popup", "CanvasGroup": {"interactable": false}, "children": [
        {"name": "Close", "Image": {}, "Button": {}},
        {"name": "Inner", "CanvasGroup": {"ignoreParentGroups": true}, "children": [
            {"name": "Ok", "Image": {}, "Button": {}}]}]},
    {"name": "Overlay", "CanvasGroup": {"blocksRaycasts": false}, "children": [
        {"name": "Skip", "Image": {}, "Button": {}}]},
    {"name": "Tiles", "children": [
        {"name": "Tile", "Image": {}, "children": [{"name": "Icon", "Image": {}}]},
        {"name": "Plain", "Image": {}}]},
    {"name": "Name", "InputField": {"textComponent": {"ref": "Canvas/Name/Shown", "component": "Text"}, "characterLimit": 5},
     "children": [{"name": "Shown", "Text": {}}]}]})";

// Every button of the menu notes its clicks in the journal.
class DriverTest : public UiTest {
protected:
    DriverTest() : root(BuildUi(kMenu)) {
        // Passing true includes inactive objects, so Hidden has a listener too and its empty
        // journal means the click was refused.
        for (Button* button : root->GetComponentsInChildren<Button>(true)) {
            const std::string name = button->gameObject()->name();
            button->onClick.AddListener([this, name] { journal.push_back(name + " clicked"); });
        }
    }

    GameObject* root;
    UiDriver ui;
    std::vector<std::string> journal;
};

TEST_F(DriverTest, ClicksAreRefusedWhereAPlayerCouldNotPress) {
    struct Case {
        const char* path;
        UiOutcome outcome;
    };
    // NotInteractable comes from the button's own flag and Blocked from a group above it, so
    // Locked and Close differ though neither can be pressed.
    const Case cases[] = {
        {"Canvas/Menu/Play", UiOutcome::Done},
        {"Canvas/Menu/Play/Label", UiOutcome::Done},  // a child without a handler passes the click up
        {"Canvas/Menu/Locked", UiOutcome::NotInteractable},
        {"Canvas/Menu/Hidden", UiOutcome::Inactive},
        {"Canvas/Popup/Close", UiOutcome::Blocked},   // the popup's group is not interactable
        {"Canvas/Popup/Inner/Ok", UiOutcome::Done},   // its own group ignores the popup's
        {"Canvas/Overlay/Skip", UiOutcome::Blocked},  // pointers pass through the overlay
        {"Canvas/Tiles/Plain", UiOutcome::NoHandler},
        {"Canvas/Menu/Missing", UiOutcome::NotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // One fixture serves the whole loop, so entries from the case before would spoil the
        // count.
        journal.clear();
        const UiResult result = ui.Click(c.path);
        EXPECT_EQ(result.outcome, c.outcome) << result.reason;
        EXPECT_EQ(journal.size(), result.ok() ? 1u : 0u) << "listeners run for an accepted click only";
        EXPECT_EQ(result.reason.empty(), result.ok());
    }
}

TEST_F(DriverTest, TheSameButtonOpensOnceItsGroupAllowsIt) {
    auto* group = root->transform()->Find("Popup")->gameObject()->GetComponent<CanvasGroup>();
    EXPECT_EQ(ui.Click("Canvas/Popup/Close").outcome, UiOutcome::Blocked);
    group->interactable = true;
    EXPECT_TRUE(ui.Click("Canvas/Popup/Close"));
    group->interactable = false;
    // interactable is false here, so the click can pass only because the disabled group is
    // skipped.
    group->SetEnabled(false);  // a switched-off group counts for nothing
    EXPECT_TRUE(ui.Click("Canvas/Popup/Close"));
    EXPECT_EQ(journal, (std::vector<std::string>{"Close clicked", "Close clicked"}));
}

TEST_F(DriverTest, ListenersRunInTheOrderTheyWereAdded) {
    Button* play = root->transform()->Find("Menu/Play")->gameObject()->GetComponent<Button>();
    // Drops the fixture's listener, which would add "Play clicked" and make the final count 3.
    play->onClick.RemoveAllListeners();
    play->onClick.AddListener([this] { journal.push_back("first"); });
    const EventToken second = play->onClick.AddListener([this] { journal.push_back("second"); });
    // The second click removes the same token again, which changes nothing: first and third
    // remain, hence the count of 2.
    play->onClick.AddListener([this, play, second] {
        journal.push_back("third");
        play->onClick.RemoveListener(second);  // takes effect from the next click
    });
    ASSERT_TRUE(ui.Click("Canvas/Menu/Play"));
    ASSERT_TRUE(ui.Click("Canvas/Menu/Play"));
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "third", "first", "third"}));
    EXPECT_EQ(play->onClick.listenerCount(), 2);
}

TEST_F(DriverTest, PointerEventsBubbleToTheFirstObjectThatHandlesThem) {
    GameObject* tile = root->transform()->Find("Tiles/Tile")->gameObject();
    auto* handler = tile->AddComponent<TouchJournal>();
    handler->journal = &journal;
    handler->label = "tile";

    // Icon has no handler of its own yet, so both events climb to its parent.
    ASSERT_TRUE(ui.Click("Canvas/Tiles/Tile/Icon"));
    EXPECT_EQ(journal, (std::vector<std::string>{"tile down on Icon", "tile click on Icon"}));

    // A handler on the hit object itself takes the event; its parent hears nothing.
    journal.clear();
    auto* icon = root->transform()->Find("Tiles/Tile/Icon")->gameObject()->AddComponent<TouchJournal>();
    icon->journal = &journal;
    icon->label = "icon";
    ASSERT_TRUE(ui.PointerDown("Canvas/Tiles/Tile/Icon"));
    EXPECT_EQ(journal, (std::vector<std::string>{"icon down on Icon"}));

    // A switched-off handler is passed over.
    journal.clear();
    icon->SetEnabled(false);
    ASSERT_TRUE(ui.Click("Canvas/Tiles/Tile/Icon"));
    EXPECT_EQ(journal, (std::vector<std::string>{"tile down on Icon", "tile click on Icon"}));
}

TEST_F(DriverTest, AClickWhosePressHidesTheButtonIsNotReportedAsDone) {
    root->transform()->Find("Menu/Play")->gameObject()->AddComponent<HideOnPress>();
    const UiResult result = ui.Click("Canvas/Menu/Play");
    // NoHandler and not Inactive: the button was active when the click began and went away during
    // it.
    EXPECT_EQ(result.outcome, UiOutcome::NoHandler) << result.reason;
    EXPECT_TRUE(journal.empty());
}

TEST_F(DriverTest, EndingAnEditSetsTheTextAndRaisesTheEvents) {
    auto* field = root->transform()->Find("Name")->gameObject()->GetComponent<InputField>();
    field->onValueChanged.AddListener([this](const std::string& text) { journal.push_back("changed " + text); });
    field->onEndEdit.AddListener([this](const std::string& text) { journal.push_back("ended " + text); });

    // The text is cut before the events are raised, so listeners get "Runne" and not "Runner99".
    ASSERT_TRUE(ui.EndEdit("Canvas/Name", "Runner99"));
    EXPECT_EQ(journal, (std::vector<std::string>{"changed Runne", "ended Runne"}));  // 5 characters at most
    EXPECT_EQ(ui.ReadText("Canvas/Name").value(), "Runne");
    EXPECT_EQ(ui.ReadText("Canvas/Name/Shown").value(), "Runne");

    journal.clear();
    ASSERT_TRUE(ui.EndEdit("Canvas/Name", "Runne"));  // unchanged: the edit still ends
    EXPECT_EQ(journal, (std::vector<std::string>{"ended Runne"}));

    // Neither refusal touches the text: Play is not a field, and after that the field itself takes
    // no input.
    EXPECT_EQ(ui.EndEdit("Canvas/Menu/Play", "x").outcome, UiOutcome::WrongType);
    field->interactable = false;
    EXPECT_EQ(ui.EndEdit("Canvas/Name", "x").outcome, UiOutcome::NotInteractable);
    EXPECT_EQ(field->text(), "Runne");
}

TEST_F(UiTest, ScreenPointsHitTheTopmostGraphic) {
    // On the default 1080 x 1920 screen the canvas centre is the screen point (540, 960).
    BuildUi(R"({"name": "Canvas", "Canvas": {}, "children": [
        {"name": "Back", "RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "Image": {}},
        {"name": "Front", "RectTransform": {"sizeDelta": [200, 200]}, "Image": {}, "Button": {}},
        {"name": "Glass", "RectTransform": {"sizeDelta": [50, 50]}, "Image": {"raycastTarget": false}}]})");
    // Badge sits in the top right corner, x 980 to 1080 and y 1820 to 1920, with screen y counted
    // upwards.
    BuildUi(R"({"name": "Top", "Canvas": {"sortingOrder": 5}, "children": [
        {"name": "Badge", "RectTransform": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                            "sizeDelta": [100, 100]}, "Image": {}}]})");
    UiDriver ui;
    // Front is 200 wide and high around the centre, so it covers x 440 to 640 and y 860 to 1060.
    // The next point, at y 1100, is above it and reaches Back.
    EXPECT_EQ(ui.RaycastAt(Vector2(540.0f, 960.0f))->name(), "Front");  // Glass lets pointers through
    EXPECT_EQ(ui.RaycastAt(Vector2(540.0f, 1100.0f))->name(), "Back");
    EXPECT_EQ(ui.RaycastAt(Vector2(1070.0f, 1910.0f))->name(), "Badge");  // the higher canvas wins
    // The list runs from the topmost down: Badge, then Back, which fills the lower canvas.
    const auto all = ui.RaycastAllAt(Vector2(1070.0f, 1910.0f));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1]->name(), "Back");

    int clicks = 0;
    ui.Find("Canvas/Front")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // (600, 900) is inside Front but outside the small Glass, while (540, 1100) meets only Back,
    // which has no handler, so one click is counted.
    EXPECT_TRUE(ui.ClickAt(Vector2(600.0f, 900.0f)));
    EXPECT_EQ(ui.ClickAt(Vector2(540.0f, 1100.0f)).outcome, UiOutcome::NoHandler);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::test
