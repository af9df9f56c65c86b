/*
 * Checks how UI events reach code, both through calls stored in scene data and through listeners
 * added at run time. The fixture registers a script's methods by name, builds a canvas whose
 * controls refer to them, and drives the controls with UiDriver. Each method appends to one list
 * on the script, so a test can compare which calls ran, with what argument and in what order.
 */
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiMethods.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

// A menu script whose methods buttons call by name from scene data.
class MenuActions : public Script {
    ENGINE_COMPONENT(MenuActions)

public:
    std::vector<std::string> calls;
    void OpenStore() { calls.push_back("OpenStore"); }
    void ShowPanel(int panel) { calls.push_back("ShowPanel " + std::to_string(panel)); }
    void SaveName(const std::string& name) { calls.push_back("SaveName " + name); }
};

class UiEventTest : public UiTest {
protected:
    UiEventTest() {
        // The type and its methods are registered before BuildUi, since the scene data refers to
        // them only by name.
        TypeRegistry::Register<MenuActions>();
        UiMethods::Register<MenuActions>("OpenStore", &MenuActions::OpenStore);
        UiMethods::Register<MenuActions>("ShowPanel", &MenuActions::ShowPanel);
        UiMethods::Register<MenuActions>("SaveName", &MenuActions::SaveName);
        // A stored call may leave out the component, as the ShowPanel one does; the method is
        // still found on the target. Mode Int passes the stored argument, here 4, while EventValue
        // passes on what the event carries, here the edited text.
        root = BuildUi(R"({"name": "Canvas", "Canvas": {}, "MenuActions": {}, "children": [
            {"name": "Store", "Image": {}, "Button": {"onClick": {"calls": [
                {"target": "Canvas", "component": "MenuActions", "method": "OpenStore"},
                {"target": "Canvas", "method": "ShowPanel", "mode": "Int", "intArgument": 4}]}}},
            {"name": "Broken", "Image": {}, "Button": {"onClick": {"calls": [
                {"target": "Canvas", "method": "Fly"},
                {"target": "Canvas", "method": "OpenStore"}]}}},
            {"name": "Nickname", "InputField": {"onEndEdit": {"calls": [
                {"target": "Canvas", "method": "SaveName", "mode": "EventValue"}]}}}]})");
        actions = root->GetComponent<MenuActions>();
    }

    GameObject* root;
    MenuActions* actions;
    UiDriver ui;
};

TEST_F(UiEventTest, CallsStoredInDataRunBeforeListenersAddedInCode) {
    Button* store = root->transform()->Find("Store")->gameObject()->GetComponent<Button>();
    store->onClick.AddListener([this] { actions->calls.push_back("listener"); });
    ASSERT_TRUE(ui.Click("Canvas/Store"));
    EXPECT_EQ(actions->calls, (std::vector<std::string>{"OpenStore", "ShowPanel 4", "listener"}));

    // Removing all listeners leaves the stored calls.
    actions->calls.clear();
    store->onClick.RemoveAllListeners();
    ASSERT_TRUE(ui.Click("Canvas/Store"));
    EXPECT_EQ(actions->calls, (std::vector<std::string>{"OpenStore", "ShowPanel 4"}));

    ASSERT_TRUE(ui.EndEdit("Canvas/Nickname", "Zed"));
    EXPECT_EQ(actions->calls.back(), "SaveName Zed");
}

TEST_F(UiEventTest, AnUnknownMethodIsLoggedAndTheOtherCallsStillRun) {
    LogCapture log;
    // The click itself still succeeds. "Fly" comes first in the data, so the OpenStore entry below
    // shows that a failed call does not stop those after it.
    ASSERT_TRUE(ui.Click("Canvas/Broken"));
    EXPECT_TRUE(log.Contains("Fly"));
    EXPECT_EQ(actions->calls, std::vector<std::string>{"OpenStore"});
}

TEST_F(UiEventTest, CopiesKeepStoredCallsButNotListenersAddedInCode) {
    GameObject* store = root->transform()->Find("Store")->gameObject();
    int listened = 0;
    store->GetComponent<Button>()->onClick.AddListener([&] { ++listened; });
    GameObject* copy = Instantiate(*store, root->transform());
    // Gives the copy a path of its own, so the click below cannot land on the original button.
    copy->SetName("StoreCopy");
    ASSERT_TRUE(ui.Click("Canvas/StoreCopy"));
    EXPECT_EQ(listened, 0);
    // The copied calls still target the original Canvas, so they land in the same list.
    EXPECT_EQ(actions->calls, (std::vector<std::string>{"OpenStore", "ShowPanel 4"}));
    // Counts the calls that came from the data, OpenStore and ShowPanel.
    EXPECT_EQ(copy->GetComponent<Button>()->onClick.persistentCallCount(), 2);
}

}  // namespace
}  // namespace engine::test
