/*
 * Plays the loading panel on the game clock and checks its label, its hand-over event and its
 * fade. The fixture builds a panel with a background and a label, and RunNoting advances frames
 * while recording when the text changes. Tests compare those records and the logged loading events
 * with a timeline of one dot per second, hand-over at three seconds and destruction soon after.
 */
#include "game/race/LoadingPanel.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/TextLookup.h"
#include "tests/support/FlowScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::LoadingPanel;

namespace {

// The localisation as the loading screen sees it, in one language.
class FakeTexts final : public game::TextLookupApi {
public:
    std::string word;
    // A key other than "loading" comes back with a question mark, so a wrong lookup would show up
    // in the label.
    std::string GetText(const std::string& key) override { return key == "loading" ? word : key + "?"; }
};

struct Change {
    float time;
    std::string text;
};

class LoadingPanelTest : public ::testing::Test {
protected:
    LoadingPanelTest() {
        engine::GameObject* object = engine::GameObject::Create("LoadingPanel");
        panelObject = object;
        background = object->AddComponent<engine::Image>();
        label = engine::GameObject::Create("LoadingText", object->transform())->AddComponent<engine::Text>();
        panel = object->AddComponent<LoadingPanel>();
        panel->bgColor = background;
        panel->loadingText = label;
    }
    // A test may register a local object as the instance, so the pointer is cleared before the
    // next test starts.
    ~LoadingPanelTest() override { game::TextLookupApi::SetInstance(nullptr); }

    // Runs frames until `seconds` of game time, noting each new text of the label.
    void RunNoting(double seconds) {
        // The limit is a point on the game clock, not a duration: after RunNoting(2.9),
        // RunNoting(3.15) runs only about a quarter of a second.
        while (engine::Time::time() < seconds) {
            scene.RunFrames(1);
            // The panel is checked first because the label is its child and a plain pointer, not
            // to be read once the panel is destroyed.
            if (panelObject && (changes.empty() || changes.back().text != label->text)) {
                changes.push_back({engine::Time::time(), label->text});
            }
        }
    }

    game::testing::FlowScene scene;
    game::testing::EventLog events;
    engine::Ref<engine::GameObject> panelObject;
    engine::Image* background = nullptr;
    engine::Text* label = nullptr;
    LoadingPanel* panel = nullptr;
    std::vector<Change> changes;
};

}  // namespace

TEST_F(LoadingPanelTest, DotsEverySecondThenHandOverAndFade) {
    RunNoting(2.9);
    ASSERT_EQ(changes.size(), 3u);
    const char* expected[] = {"loading.", "loading..", "loading..."};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(changes[i].text, expected[i]);
        // The tolerance is one and a half frames at 60 frames per second, 0.025 s, as a change can
        // only land on a frame.
        EXPECT_NEAR(changes[i].time, float(i), 1.5f / 60.0f) << changes[i].text;
    }
    EXPECT_TRUE(events.loading.empty());
    EXPECT_FALSE(panel->loadingDone);

    // This stops inside the fade: hand-over came at 3.0 and the panel is gone by 3.4, so at 3.15
    // both colours are partly transparent.
    RunNoting(3.15);
    ASSERT_EQ(events.loading.size(), 1u) << "the game manager's loading finished, once";
    EXPECT_NEAR(events.loading[0], 3.0f, 1.5f / 60.0f);
    EXPECT_TRUE(panel->loadingDone);
    EXPECT_GT(label->color.a, 0.0f);
    EXPECT_LT(label->color.a, 1.0f) << "fading";
    EXPECT_LT(background->color.a, 1.0f);

    RunNoting(3.4);
    EXPECT_FALSE(panelObject) << "destroyed when the fade is over";
    // Running on well past the fade shows that no second event follows.
    RunNoting(6.0);
    EXPECT_EQ(events.loading.size(), 1u);
}

TEST_F(LoadingPanelTest, TheWordFollowsTheLanguage) {
    FakeTexts texts;
    texts.word = "Cargando";
    game::TextLookupApi::SetInstance(&texts);
    RunNoting(2.5);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].text, "Cargando.");
    EXPECT_EQ(changes[2].text, "Cargando...");
}

TEST_F(LoadingPanelTest, APanelWithoutItsPicturesStillHandsOver) {
    // Only the panel's references are cleared. The label object itself remains, so RunNoting can
    // still read its text.
    panel->bgColor = nullptr;
    panel->loadingText = nullptr;
    RunNoting(3.5);
    EXPECT_EQ(events.loading.size(), 1u);
    EXPECT_FALSE(panelObject);
}
