/*
 * Exercises immediate-mode GUI calls made from OnGUI, using UiDriver to read what was drawn and to
 * click on it. Each RunFrame makes a GUI pass, and its calls replace those recorded in the frame
 * before. A click is checked or queued against what was last drawn and is answered by the next
 * pass. Tests therefore draw a frame, click, and run another frame before they look at the
 * counters kept by the scripts.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Script.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiDriver.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

// Draws a debug panel: a box, a label with its own style and two buttons, as a debug
// component would from OnGUI.
class DebugPanel : public Script {
    ENGINE_COMPONENT(DebugPanel)

public:
    bool draw = true;
    bool buttonsEnabled = true;
    int damage = 0;
    int hearts = 0;
    GUIStyle labelStyle;

    void OnGUI() override {
        if (!draw) return;
        GUI::Box(Rect(1.0f, 1.0f, 192.0f, 64.0f), "");
        labelStyle.fontSize = 52;
        labelStyle.normal.textColor = Color::white();
        GUI::Label(Rect(1.0f, 1.0f, 192.0f, 64.0f), " 60fps", labelStyle);
        // The enabled state applies to the calls after it, so it covers both buttons and is put
        // back to true before the method ends.
        GUI::SetEnabled(buttonsEnabled);
        // Button returns true only in the pass that takes its click, so the counters count clicks
        // and not frames.
        if (GUI::Button(Rect(720.0f, 480.0f, 100.0f, 25.0f), "Take Damage")) ++damage;
        if (GUI::Button(Rect(720.0f, 672.0f, 100.0f, 25.0f), "Add Heart")) ++hearts;
        GUI::SetEnabled(true);
    }
};

class GuiTest : public UiTest {
protected:
    GuiTest() : panel(GameObject::Create("Debug")->AddComponent<DebugPanel>()) {}

    DebugPanel* panel;
    UiDriver ui;
};

TEST_F(GuiTest, CallsAreRecordedPerFrameWithTheirStyle) {
    runtime.RunFrame();
    const auto& calls = ui.GuiCalls();
    // Indexes follow draw order: box 0, label 1, "Take Damage" 2, "Add Heart" 3.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].control, GuiControl::Box);
    EXPECT_EQ(calls[1].control, GuiControl::Label);
    EXPECT_EQ(calls[1].text, " 60fps");
    EXPECT_EQ(calls[1].style.fontSize, 52);
    EXPECT_EQ(calls[1].style.normal.textColor, Color::white());
    EXPECT_EQ(calls[2].rect, Rect(720.0f, 480.0f, 100.0f, 25.0f));
    EXPECT_EQ(calls[3].style.alignment, TextAnchor::MiddleCenter);  // the skin's button style

    runtime.RunFrame();
    EXPECT_EQ(ui.GuiCalls().size(), 4u);  // cleared each frame, not accumulated
    panel->draw = false;
    runtime.RunFrame();
    EXPECT_TRUE(ui.GuiCalls().empty());
}

TEST_F(GuiTest, AQueuedClickFiresTheButtonOnceInTheNextPass) {
    runtime.RunFrame();
    ASSERT_TRUE(ui.ClickGui("Add Heart"));
    EXPECT_EQ(panel->hearts, 0);  // nothing happens before the next GUI pass
    runtime.RunFrame();
    EXPECT_EQ(panel->hearts, 1);
    EXPECT_EQ(panel->damage, 0);
    EXPECT_TRUE(ui.GuiClicked("Add Heart"));
    runtime.RunFrame();
    EXPECT_EQ(panel->hearts, 1);
    EXPECT_FALSE(ui.GuiClicked("Add Heart"));

    // By point: inside the button's rect (pixels from the upper left).
    ASSERT_TRUE(ui.ClickGuiAt(Vector2(750.0f, 490.0f)));
    // (750, 490) falls in "Take Damage", which covers x 720..820 and y 480..505.
    runtime.RunFrame();
    EXPECT_EQ(panel->damage, 1);
    ASSERT_TRUE(ui.ClickGuiAt(Vector2(5.0f, 5.0f)));  // on the box: no button takes it
    runtime.RunFrame();
    EXPECT_EQ(panel->damage + panel->hearts, 2);
    EXPECT_EQ(GuiRecorder::Get().missedClicks().size(), 1u);
}

TEST_F(GuiTest, ButtonsThatWereNotDrawnOrAreDisabledCannotBeClicked) {
    EXPECT_EQ(ui.ClickGui("Add Heart").outcome, UiOutcome::NotFound);  // no frame drawn yet
    runtime.RunFrame();
    EXPECT_EQ(ui.ClickGui("Remove Heart").outcome, UiOutcome::NotFound);

    panel->buttonsEnabled = false;
    runtime.RunFrame();
    EXPECT_FALSE(ui.GuiCalls()[3].enabled);
    EXPECT_EQ(ui.ClickGui("Add Heart").outcome, UiOutcome::NotFound);
    // Unlike a click by label, a click by point is accepted without a matching button. The point
    // lies inside the rect of "Add Heart" (x 720..820, y 672..697), but the disabled button does
    // not take it in the next pass.
    ASSERT_TRUE(ui.ClickGuiAt(Vector2(730.0f, 680.0f)));
    runtime.RunFrame();
    EXPECT_EQ(panel->hearts, 0);
}

// Two buttons with one label: the first drawn takes the click.
class TwinButtons : public Script {
    ENGINE_COMPONENT(TwinButtons)

public:
    std::vector<int> clicked;
    void OnGUI() override {
        GUILayout::BeginArea(Rect(10.0f, 20.0f, 200.0f, 400.0f));
        GUILayout::Label("Menu");
        if (GUILayout::Button("Go")) clicked.push_back(1);
        GUILayout::Space(10.0f);
        if (GUILayout::Button("Go")) clicked.push_back(2);
        GUILayout::EndArea();
    }
};

TEST_F(GuiTest, LayoutStacksControlsAndTheFirstOfTwinButtonsTakesTheClick) {
    // Silences the fixture's own panel, so the recorded calls are only the three made by
    // TwinButtons.
    panel->draw = false;
    auto* twins = GameObject::Create("Twins")->AddComponent<TwinButtons>();
    runtime.RunFrame();
    const auto& calls = ui.GuiCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].rect, Rect(10.0f, 20.0f, 200.0f, 21.0f));
    EXPECT_EQ(calls[1].rect, Rect(10.0f, 45.0f, 200.0f, 21.0f));
    // Controls are 21 high with a gap of 4: 20 + 21 + 4 = 45, then 45 + 21 + 4 plus the 10 from
    // Space = 80.
    EXPECT_EQ(calls[2].rect, Rect(10.0f, 80.0f, 200.0f, 21.0f));
    ASSERT_TRUE(ui.ClickGui("Go"));
    runtime.RunFrame();
    EXPECT_EQ(twins->clicked, std::vector<int>{1});
}

}  // namespace
}  // namespace engine::test
