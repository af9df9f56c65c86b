/*
 * Checks the on-screen frame rate display by feeding it frame times of chosen length and reading
 * back the label it draws. The counter sums frames and time until more than half a second has
 * passed; only then do the rate, the text and the layout change, and counting starts again from
 * zero. The tests look at both the public fields and the drawn text, so a value that is computed
 * but not shown also fails.
 */
#include "CompanionFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiDriver.h"

namespace controllers::test {
namespace {

class FrameRateTest : public CompanionWorld {
protected:
    FPSCounter* Counter() { return engine::GameObject::Create("FrameRate")->AddComponent<FPSCounter>(); }
    // One frame of `seconds` (unscaled).
    void FrameOf(double seconds) {
        runtime.clock().frameDelta = seconds;
        Frames(1);
    }
    std::string Shown() {
        engine::UiDriver ui;
        for (const engine::GuiCall& call : ui.GuiCalls()) {
            if (call.control == engine::GuiControl::Label) return call.text;
        }
        return "(no label)";
    }
};

TEST_F(FrameRateTest, TheBoxAndFontFollowTheLargerScreenSide) {
    struct Case {
        int width, height;
        float boxWidth, boxHeight;
        int fontSize;
    };
    // Width is a tenth of the larger side and height a thirtieth, cut to a whole number: 1280 / 30
    // = 42.67 gives 42.
    const Case cases[] = {
        {1920, 1080, 192, 64, 52}, {1080, 1920, 192, 64, 52}, {2400, 1080, 240, 80, 65}, {720, 1280, 128, 42, 34}};
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        FPSCounter* counter = Counter();
        // No frame has run yet, so the layout must be ready as soon as the component is added.
        EXPECT_EQ(counter->boxRect, engine::Rect(1, 1, c.boxWidth, c.boxHeight)) << c.width;
        EXPECT_EQ(counter->labelStyle.fontSize, c.fontSize) << c.width;
        EXPECT_EQ(counter->labelStyle.normal.textColor, engine::Color::white());
    }
}

TEST_F(FrameRateTest, ARateIsShownAtTheEndOfEachPeriodOfOverHalfASecond) {
    FPSCounter* counter = Counter();
    FrameOf(0.015);
    EXPECT_EQ(Shown(), " 0fps");
    engine::UiDriver ui;
    ASSERT_NE(ui.FindGui(""), nullptr) << "the empty box";
    for (int frame = 2; frame < 30; ++frame) FrameOf(0.015);
    EXPECT_EQ(counter->frameCount, 29) << "0.435 s";
    FrameOf(0.085);  // the period closes at 0.52 s
    // 30 frames in 0.52 s are 57.69 a second, rounded to one decimal.
    EXPECT_EQ(counter->framesPerSecond, 57.7);
    EXPECT_EQ(Shown(), " 57.7fps");
    EXPECT_EQ(counter->frameCount, 0);

    FrameOf(0.25);
    FrameOf(0.25);
    EXPECT_EQ(counter->frameCount, 2) << "exactly 0.5 s does not close";
    FrameOf(0.01);
    // Three frames in 0.51 s: 5.88 rounds to 5.9.
    EXPECT_EQ(counter->framesPerSecond, 5.9);
    FrameOf(0.25);
    FrameOf(0.26);
    EXPECT_EQ(Shown(), " 3.9fps");
    for (int frame = 0; frame < 60; ++frame) FrameOf(1.0 / 60.0);
    EXPECT_EQ(Shown(), " 60fps") << "a whole rate has no decimal separator";
}

TEST_F(FrameRateTest, ANewLargerSideIsLaidOutAtThePeriodsEnd) {
    FPSCounter* counter = Counter();
    engine::Screen::SetResolution(2400, 1080);
    FrameOf(0.3);
    EXPECT_EQ(counter->screenSize, 1920) << "not at once";
    // The sum is now 0.6 s, so this frame closes the period and reads the new resolution.
    FrameOf(0.3);
    EXPECT_EQ(counter->screenSize, 2400);
    EXPECT_EQ(counter->boxRect.width, 240.0f);
}

TEST_F(FrameRateTest, TheCounterSurvivesSceneLoads) {
    FPSCounter* counter = Counter();
    EXPECT_EQ(counter->gameObject()->scene(), &engine::SceneManager::GetPersistentScene());
}

}  // namespace
}  // namespace controllers::test
