/*
 * Drives the developer panel's switches and checks their effect on the objects they steer: the
 * theme keeper, the game manager, the light, the camera, two labels and the static
 * TuningController flags. The fixture builds panel, planes and themes first and starts the scene
 * last. Most tests call a panel method and then, where the effect belongs to a race,
 * StartSearching or StartGame. The last test reaches the same methods by name, the way UI events
 * do.
 */
#include "game/race/SettingsManager.h"

#include "engine/core/Debug.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMethods.h"
#include "game/common/TuningController.h"
#include "game/progress/AILevels.h"
#include "game/race/CameraFollower.h"
#include "game/race/GameManager.h"
#include "game/race/GameTypes.h"
#include "game/race/ThemeManager.h"
#include "tests/support/FlowScene.h"

#include <gtest/gtest.h>

#include <array>

using game::GameMode;
using game::SettingsManager;
using game::ThemeManager;

namespace {

// The race scene with the developer panel and a theme keeper of three planes and three themes.
class SettingsManagerTest : public ::testing::Test {
protected:
    SettingsManagerTest() {
        // Comes before the first component is added.
        game::RegisterGameTypes();
        engine::GameObject* panelObject = engine::GameObject::Create("Settings");
        panel = panelObject->AddComponent<SettingsManager>();
        themes = engine::GameObject::Create("Themes")->AddComponent<ThemeManager>();
        for (std::size_t i = 0; i < planes.size(); ++i) planes[i] = engine::GameObject::Create("Plane");
        // The order of these three assignments gives ShownPlane its meaning: 0 is the tiled plane,
        // 1 the one-colour plane and 2 the gradient.
        themes->bgPlaneTileTexture = planes[0];
        themes->bgPlaneOneColor = planes[1];
        themes->bgPlaneGradinet = planes[2];
        themes->newGroundMaterial = "NewGround";
        themes->groundMaterial = "Ground";
        // The two lists differ in length, so an index has to wrap by the list of the style in use:
        // three new themes, two classic ones.
        themes->newThemes.resize(3);
        themes->themes.resize(2);
        for (std::size_t i = 0; i < 3; ++i)
            themes->newThemes[i].groundColor = engine::Color(0.1f * float(i + 1), 0, 0, 1);
        themes->themes[0].groundTexture = "ground0";
        themes->themes[1].groundTexture = "ground1";
        // Runs last, so the panel, the planes and the themes are all in place when the scene
        // starts.
        scene.StartUp();
    }

    // Returns the index of the single active plane. No active plane and more than one both give
    // -1, so an expected index also states that the other planes are hidden.
    int ShownPlane() const {
        int shown = -1;
        for (std::size_t i = 0; i < planes.size(); ++i) {
            if (!planes[i]->activeSelf()) continue;
            if (shown >= 0) return -1;
            shown = static_cast<int>(i);
        }
        return shown;
    }

    // Constructed before the constructor body creates the objects, and destroyed after the members
    // declared below it.
    game::testing::FlowScene scene;
    SettingsManager* panel = nullptr;
    ThemeManager* themes = nullptr;
    std::array<engine::GameObject*, 3> planes{};
};

}  // namespace

TEST_F(SettingsManagerTest, BackgroundButtonCyclesThePlanes) {
    // Starts from the gradient plane. The first press still shows plane 0, so the button follows
    // its own counter and not the plane currently visible.
    themes->ChangeBackgroundType(2);
    std::vector<int> shown;
    for (int press = 0; press < 4; ++press) {
        panel->ChangeBG();
        shown.push_back(ShownPlane());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0})) << "the first press shows the tiled plane";
    // The counter is not wrapped when stored. After four presses it is 4, and 4 % 3 = 1 makes the
    // one-colour plane next.
    EXPECT_EQ(panel->bgIndex, 4);

    // With the custom background on, a race keeps the developer's plane.
    panel->ChangeCustomBGStatus(true);
    panel->ChangeBG();  // one colour
    // The button still worked with the custom background on; it is the start of a race that must
    // not replace the plane.
    scene.manager->StartGame(0, true);
    EXPECT_EQ(ShownPlane(), 1);
}

TEST_F(SettingsManagerTest, ModeAndRunnerSwitchesShapeTheNextSearch) {
    // The switch sets the default mode. The search that follows takes it over as the mode of the
    // race.
    panel->ChangeGameMode(true);
    EXPECT_EQ(scene.manager->defaultGameMode, GameMode::battleRoyale);
    scene.manager->StartSearching();
    EXPECT_EQ(scene.manager->gameMode, GameMode::battleRoyale);
    EXPECT_EQ(scene.manager->activePlayerCount, game::TuningController::BattleRoyalePlayerCount);

    panel->OnePlayerToggle(true);
    // The toggle changes the count at once, without a new search.
    EXPECT_EQ(scene.manager->activePlayerCount, 1);
    for (bool battleRoyale : {true, false}) {
        panel->ChangeGameMode(battleRoyale);
        // Each search works out the runner count again, so the one-runner switch has to hold here
        // too and not just at the moment it is toggled.
        scene.manager->StartSearching();
        EXPECT_EQ(scene.manager->activePlayerCount, 1) << "one runner whatever the mode";
    }

    // Off again: five in a fixed-lap race (not four), the battle-royale count otherwise.
    panel->OnePlayerToggle(false);
    // The loop ended with battle royale off, so the toggle falls back to the fixed-lap count.
    EXPECT_EQ(scene.manager->activePlayerCount, 5);
    panel->ChangeGameMode(true);
    // No search runs after the mode change, so the toggle must go by the mode just chosen on the
    // panel, not by that of the last search.
    panel->OnePlayerToggle(false);
    EXPECT_EQ(scene.manager->activePlayerCount, game::TuningController::BattleRoyalePlayerCount);
}

TEST_F(SettingsManagerTest, ThemeSwitchesAndButton) {
    // Starting the scene may already have moved the index, so the checks below are relative to
    // this value.
    const int before = themes->themeIndex;
    panel->ChangeCustomThemeStatus(true);
    scene.manager->StartGame(0, true);
    EXPECT_EQ(themes->themeIndex, before) << "races keep the current theme";

    panel->ChangeTheme();  // at once, new style
    // The custom theme setting holds back races, not the button.
    EXPECT_EQ(themes->themeIndex, before + 1);
    // The argument has the opposite sense of the flag it sets: true for the old style clears
    // NewTheme.
    panel->ChangeOldTheme(true);
    EXPECT_FALSE(game::TuningController::NewTheme);
    panel->ChangeTheme();
    // Both styles share one index, and it names the theme to apply next. With before at 1 it is
    // now 2, and 2 % 2 = 0 picks "ground0" from the classic list.
    EXPECT_EQ(engine::MaterialLibrary::Current().Get("Ground")->mainTexture(),
              themes->themes[static_cast<std::size_t>((before + 1) % 2)].groundTexture);
    // NewTheme is static and outlives this scene, so it is switched back on here.
    panel->ChangeOldTheme(false);
    EXPECT_TRUE(game::TuningController::NewTheme);
}

TEST_F(SettingsManagerTest, LabelsShadowsAndCamera) {
    auto* distance = engine::GameObject::Create("Distance")->AddComponent<engine::Text>();
    auto* aiLevel = engine::GameObject::Create("AILevel")->AddComponent<engine::Text>();
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<game::CameraFollower>();
    auto* light = engine::GameObject::Create("Light")->AddComponent<engine::Light>();
    // The panel gets no light of its own; it reaches this one through the game manager.
    scene.manager->lightSource = light;
    panel->distanceText = distance;
    panel->aiLevelText = aiLevel;

    game::AILevels::Instance().SetCurrentAILevel(35);
    // The label was attached after the scene had started, so the panel is switched off and on to
    // make it write the text again.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(aiLevel->text, "AI Level: 35");

    panel->ChangeCameraDistance(12.5f);
    EXPECT_EQ(distance->text, "Camera distance: 12.5");
    EXPECT_FLOAT_EQ(camera->zDistance, 12.5f);
    panel->ChangeCameraDistance(40.0f);
    // Whole numbers are shown without a decimal part: 40.0f gives "40", while 12.5f keeps its
    // fraction.
    EXPECT_EQ(distance->text, "Camera distance: 40");

    panel->ChangeShadowStatus(true);
    EXPECT_TRUE(panel->showShadow);
    EXPECT_EQ(light->shadows, engine::LightShadows::Soft);
    panel->ChangeShadowStatus(false);
    EXPECT_EQ(light->shadows, engine::LightShadows::None);
}

TEST_F(SettingsManagerTest, ControlsAreCallableFromUiEvents) {
    // Pairs a method's name with the field it should set. The pointer to member lets one loop
    // check all the switches.
    struct Case {
        const char* method;
        bool SettingsManager::*field;
    };
    const Case switches[] = {
        {"ChangeIndicatorStatus", &SettingsManager::showIndicator},
        {"ChangeUsePropsStatus", &SettingsManager::useProps},
        {"ChangeCustomBGStatus", &SettingsManager::useCustomBG},
        {"ChangeCustomMapStatus", &SettingsManager::useCustomMap},
        {"ChangeEliminatePlayerStatus", &SettingsManager::showEliminatePlayer},
        {"ChangeCustomThemeStatus", &SettingsManager::useCustomTheme},
        {"OnePlayerToggle", &SettingsManager::isOnePlayer},
    };
    for (const Case& c : switches) {
        // Setting both values shows that the argument is passed on rather than the field merely
        // toggled or set, and it leaves each switch off for the next case.
        for (bool on : {true, false}) {
            // An unknown name or a rejected argument ends the test here, since the field check
            // after it would mean nothing.
            ASSERT_TRUE(engine::UiMethods::Call(*panel, c.method, engine::UiArgument::Of(on)).ok()) << c.method;
            EXPECT_EQ(panel->*c.field, on) << c.method;
        }
    }
    EXPECT_TRUE(engine::UiMethods::Call(*panel, "ChangeBG", engine::UiArgument::None()).ok());
    // The first press on a fresh panel shows plane 0, so the call by name really ran the method.
    EXPECT_EQ(ShownPlane(), 0);
    EXPECT_TRUE(engine::UiMethods::Call(*panel, "ChangeCameraDistance", engine::UiArgument::Of(20.0f)).ok());
    EXPECT_EQ(SettingsManager::instance, panel);
}
