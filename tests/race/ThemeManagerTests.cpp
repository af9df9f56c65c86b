/*
 * Checks how the theme keeper writes a theme into named shared materials, which of three
 * background planes it shows, and how theme lists are read from JSON. The fixture empties both
 * lists, so each test supplies its own themes and then either runs a frame or calls a change
 * method directly. Results are read back from the material library by name. The static
 * TuningController::NewTheme flag chooses between the new and the classic style.
 */
#include "game/race/ThemeManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/render/MaterialLibrary.h"
#include "game/common/TuningController.h"
#include "game/race/SettingsManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <vector>

using engine::Color;
using game::LevelNewTheme;
using game::LevelTheme;
using game::ThemeManager;

namespace {

// A theme keeper with named materials and three background planes, started or not.
class ThemeManagerTest : public ::testing::Test {
protected:
    ThemeManagerTest() {
        engine::GameObject* object = engine::GameObject::Create("Themes");
        themes = object->AddComponent<ThemeManager>();
        for (int i = 0; i < 3; ++i)
            planes[static_cast<std::size_t>(i)] = engine::GameObject::Create("Plane" + std::to_string(i));
        themes->bgPlaneTileTexture = planes[0];
        themes->bgPlaneOneColor = planes[1];
        themes->bgPlaneGradinet = planes[2];
        // Each role gets a material name of its own, so a colour written to the wrong material
        // shows up in the checks.
        themes->newGroundMaterial = "NewGround";
        themes->newSideLineMaterial = "NewSideLine";
        themes->newCapsuleMaterial = "NewCapsule";
        themes->newBgMaterialTileTexture = "NewBgTile";
        themes->newBgMaterialOneColor = "NewBgOne";
        themes->newBgMaterialGradient = "NewBgGradient";
        themes->sideMaterial = "Side";
        themes->groundMaterial = "Ground";
        themes->bgMaterialTileTexture = "BgTile";
        themes->bgMaterialOneColor = "BgOne";
        themes->bgMaterialGradient = "BgGradient";
        // Adding the component without scene themes already fills the lists from the shipped file.
        // They are cleared so that the expected values depend on the test's own themes alone.
        themes->newThemes.clear();
        themes->themes.clear();
    }
    // The tuning values are static, so a change such as turning NewTheme off would otherwise carry
    // over into the next test.
    ~ThemeManagerTest() override { game::TuningController::ResetToDefaults(); }

    // Builds a theme whose colours put the shade into different channels, so two mixed-up fields
    // never compare equal for a non-zero shade. The texture name comes from the shade as well: 0.5
    // gives "bg5".
    static LevelNewTheme NewTheme(float shade) {
        LevelNewTheme theme;
        theme.groundColor = Color(shade, 0.0f, 0.0f, 1.0f);
        theme.sideLineColor = Color(0.0f, shade, 0.0f, 1.0f);
        theme.capsuleColor = Color(0.0f, 0.0f, shade, 1.0f);
        theme.bgTexture = "bg" + std::to_string(static_cast<int>(shade * 10.0f));
        theme.onlyOneColor = Color(shade, shade, 0.0f, 1.0f);
        theme.gradientTopColor = Color(shade, 0.0f, shade, 1.0f);
        theme.gradientBottomColor = Color(0.0f, shade, shade, 1.0f);
        return theme;
    }
    // Dereferences the result at once, so it suits materials expected to exist. To ask whether one
    // is there at all, use Find, as the classic theme test does.
    static engine::Material& Named(const char* name) { return *engine::MaterialLibrary::Current().Get(name); }
    // The index of the one plane shown, or -1 when not exactly one is.
    int ShownPlane() const {
        int shown = -1;
        for (int i = 0; i < 3; ++i) {
            if (!planes[static_cast<std::size_t>(i)]->activeSelf()) continue;
            if (shown >= 0) return -1;
            shown = i;
        }
        return shown;
    }

    // First member, so it is there before the constructor body creates objects and goes away after
    // the pointers below.
    engine::Runtime runtime;
    ThemeManager* themes = nullptr;
    std::array<engine::GameObject*, 3> planes{};
};

}  // namespace

TEST_F(ThemeManagerTest, NewThemesCycleOnePerRace) {
    themes->newThemes = {NewTheme(0.2f), NewTheme(0.5f), NewTheme(0.8f)};
    runtime.RunFrame();  // the first frame applies theme 0
    // Seeds the list with the ground colour left by the first frame, so the expected vector covers
    // five applied themes: one from the frame and four from the calls.
    std::vector<float> grounds{Named("NewGround").color().r};
    for (int race = 0; race < 4; ++race) {
        themes->ChangeNewTheme();
        grounds.push_back(Named("NewGround").color().r);
    }
    EXPECT_EQ(grounds, (std::vector<float>{0.2f, 0.5f, 0.8f, 0.2f, 0.5f}));
    // The index counts on without wrapping and names the theme to apply next. Five themes were
    // applied at indices 0 to 4, and the last was 4 % 3 = 1, the 0.5 shade.
    EXPECT_EQ(themes->themeIndex, 5);

    // Every shared material of the last applied theme.
    const LevelNewTheme last = NewTheme(0.5f);
    EXPECT_EQ(Named("NewSideLine").color(), last.sideLineColor);
    EXPECT_EQ(Named("NewCapsule").color(), last.capsuleColor);
    EXPECT_EQ(Named("NewBgTile").mainTexture(), last.bgTexture);
    // The one-colour plane uses the same four colour properties as the gradient, so all of them
    // must get one value or a gradient would show.
    for (auto property : {ThemeManager::kOverTopColor, ThemeManager::kGradientTopColor,
                          ThemeManager::kGradientBottomColor, ThemeManager::kBelowBottomColor}) {
        EXPECT_EQ(Named("NewBgOne").GetColor(property), last.onlyOneColor) << property;
    }
    // A gradient theme has two colours for four properties: the part above the top repeats the top
    // colour, and the part below the bottom repeats the bottom colour.
    EXPECT_EQ(Named("NewBgGradient").GetColor(ThemeManager::kOverTopColor), last.gradientTopColor);
    EXPECT_EQ(Named("NewBgGradient").GetColor(ThemeManager::kGradientTopColor), last.gradientTopColor);
    EXPECT_EQ(Named("NewBgGradient").GetColor(ThemeManager::kGradientBottomColor), last.gradientBottomColor);
    EXPECT_EQ(Named("NewBgGradient").GetColor(ThemeManager::kBelowBottomColor), last.gradientBottomColor);
}

TEST_F(ThemeManagerTest, ClassicThemesSwapTextures) {
    // Set before the first frame, because that frame applies a theme and has to take it from the
    // classic list.
    game::TuningController::NewTheme = false;
    LevelTheme first{"side0", "ground0", "bg0", Color::red(), Color::white(), Color::black()};
    // The three colours are, in order, the one-colour background, the gradient's top and the
    // gradient's bottom, as the checks below show.
    LevelTheme second{"side1", "ground1", "bg1", Color::green(), Color::blue(), Color::red()};
    themes->themes = {first, second};
    runtime.RunFrame();
    EXPECT_EQ(Named("Side").mainTexture(), "side0");
    themes->ChangeTheme();
    EXPECT_EQ(Named("Side").mainTexture(), "side1");
    EXPECT_EQ(Named("Ground").mainTexture(), "ground1");
    EXPECT_EQ(Named("BgTile").mainTexture(), "bg1");
    EXPECT_EQ(Named("BgOne").GetColor(ThemeManager::kBelowBottomColor), Color::green());
    EXPECT_EQ(Named("BgGradient").GetColor(ThemeManager::kOverTopColor), Color::blue());
    // Red is also the first theme's one-colour value, but that goes to another material, so here
    // it can only be the second theme's gradient bottom.
    EXPECT_EQ(Named("BgGradient").GetColor(ThemeManager::kBelowBottomColor), Color::red());
    EXPECT_FALSE(engine::MaterialLibrary::Current().Find("NewGround"))
        << "classic style leaves the new materials alone";
}

TEST_F(ThemeManagerTest, ShortAndEmptyThemeListsAreSafe) {
    themes->newThemes = {NewTheme(0.4f)};
    // No frame has run yet, so the change has to work on its own, before the keeper's first
    // update.
    themes->ChangeNewTheme();
    // The index is 1 by now, and 1 % 1 = 0 leads back to the single entry.
    themes->ChangeNewTheme();
    EXPECT_FLOAT_EQ(Named("NewGround").color().r, 0.4f) << "a one-entry list applies it every time";

    // Scene data can hold any integer, so a negative index must still end up inside the list.
    themes->themeIndex = -7;  // from scene data
    themes->ChangeNewTheme();
    EXPECT_FLOAT_EQ(Named("NewGround").color().r, 0.4f);

    themes->newThemes.clear();
    themes->themes.clear();
    // Capturing starts after the lists are emptied, so the count covers just the two calls below.
    engine::LogCapture log;
    themes->ChangeNewTheme();
    themes->ChangeTheme();
    // One warning for each call on an empty list. Neither call touches a material, so the ground
    // keeps its last colour.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
    EXPECT_FLOAT_EQ(Named("NewGround").color().r, 0.4f) << "nothing applied";
}

TEST_F(ThemeManagerTest, BackgroundTypeShowsOnePlane) {
    // Types 0 to 2 name a plane directly and leave random choice off.
    for (int type : {0, 1, 2}) {
        themes->ChangeBackgroundType(type);
        EXPECT_EQ(ShownPlane(), type);
        EXPECT_FALSE(themes->randomBG);
    }
    std::array<int, 3> drawn{};
    // A set seed makes the 60 draws repeat from run to run, so the check that each plane turns up
    // does not depend on luck.
    engine::Random::InitState(3);
    for (int i = 0; i < 60; ++i) {
        // A type outside 0 to 2 asks for a random plane.
        themes->ChangeBackgroundType(5);
        // Must stop the test on failure: -1 converted to an unsigned index would reach far outside
        // the three counters.
        ASSERT_GE(ShownPlane(), 0);
        ++drawn[static_cast<std::size_t>(ShownPlane())];
    }
    EXPECT_TRUE(themes->randomBG);
    for (int count : drawn) EXPECT_GT(count, 0) << "each plane can be drawn";

    // The developer panel's custom background keeps the plane as the developer left it.
    themes->ChangeBackgroundType(1);
    // The calls above worked without a panel in the scene; from here on its custom background
    // switch takes part in the decision.
    auto* panel = engine::GameObject::Create("Settings")->AddComponent<game::SettingsManager>();
    panel->ChangeCustomBGStatus(true);
    themes->ChangeBackgroundType(2);
    // Both kinds of request are ignored while the switch is on: 2 names a plane, 7 asks for a
    // random one.
    themes->ChangeBackgroundType(7);
    EXPECT_EQ(ShownPlane(), 1);
    panel->ChangeCustomBGStatus(false);
    // Once the switch is off, the same request that was ignored before takes effect.
    themes->ChangeBackgroundType(2);
    EXPECT_EQ(ShownPlane(), 2);
}

TEST(ThemeSet, ShippedThemesLoadAndBadEntriesAreNamed) {
    auto shipped = game::ThemeSet::Load("config/themes.json");
    ASSERT_TRUE(shipped.ok()) << shipped.error().message;
    // Lower bounds rather than exact counts, so themes can be added to the file without touching
    // this test.
    EXPECT_GE(shipped->newThemes.size(), 3u);
    EXPECT_GE(shipped->themes.size(), 1u);

    struct Case {
        const char* document;
        const char* fragment;
    };
    // Each document breaks one rule: a malformed colour, a misspelt field, a list that is not an
    // array, an unknown list name, and a root that is not an object. Where an entry is at fault,
    // the message carries its zero-based place, so the second theme is "/themes/1".
    const Case cases[] = {
        {R"({"newThemes":[{"groundColor":"12345"}]})", "themes.json: /newThemes/0: field 'groundColor'"},
        {R"({"themes":[{"sideTexture":"a"},{"sideTextur":"b"}]})",
         "/themes/1: field 'sideTextur': is not a theme field"},
        {R"({"themes":{}})", "field 'themes': expected an array"},
        {R"({"theme":[]})", "field 'theme': is not a theme list"},
        {R"([1])", "expected an object"},
    };
    for (const Case& c : cases) {
        // The second argument is just the name used in messages; the document comes from the
        // string, not from a file.
        auto parsed = game::ThemeSet::FromJson(nlohmann::json::parse(c.document), "themes.json");
        ASSERT_FALSE(parsed.ok()) << c.document;
        EXPECT_NE(parsed.error().message.find(c.fragment), std::string::npos) << parsed.error().message;
    }
}

TEST(ThemeSet, AThemeKeeperWithoutSceneThemesUsesTheShippedFile) {
    engine::Runtime runtime;
    auto* themes = engine::GameObject::Create("Themes")->AddComponent<ThemeManager>();
    // The lists are filled as soon as the component is added, with no frame run.
    EXPECT_FALSE(themes->newThemes.empty());
    EXPECT_EQ(ThemeManager::instance, themes);
}
