/*
 * Checks what graphics hold and show: fill, visibility, text, colours, native sprite size, and how
 * a canvas scales with the screen. The tests build small trees from JSON, change components or the
 * screen, and read the result through UiDriver or from the component itself. The two kinds of path
 * differ by a step: the driver's begin with the root's own name, as in "Canvas/Loaded", while Find
 * on the root's transform starts below it with "Loaded".
 */
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST_F(UiTest, FillAmountStaysWithinZeroAndOne) {
    GameObject* root = BuildUi(R"({"name": "Canvas", "Canvas": {}, "children": [
        {"name": "Loaded", "Image": {"type": "Filled", "fillMethod": "Horizontal", "fillAmount": 2.5}}]})");
    UiDriver ui;
    // The 2.5 from the JSON is clamped on loading, before SetFillAmount is called.
    EXPECT_FLOAT_EQ(ui.ReadFill("Canvas/Loaded").value(), 1.0f);
    auto* image = root->transform()->Find("Loaded")->gameObject()->GetComponent<Image>();
    // The first entry names std::pair so that the list's element type can be deduced; bare braces
    // could not supply it.
    for (const auto& [given, kept] :
         {std::pair{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.35f, 0.35f}, {1.0f, 1.0f}, {1.7f, 1.0f}}) {
        image->SetFillAmount(given);
        EXPECT_FLOAT_EQ(ui.ReadFill("Canvas/Loaded").value(), kept) << given;
    }
    EXPECT_FALSE(ui.ReadFill("Canvas").ok());
}

TEST_F(UiTest, VisibilityFollowsActivityAndTheProductOfAlphas) {
    GameObject* root = BuildUi(R"({"name": "Canvas", "Canvas": {}, "children": [
        {"name": "Panel", "CanvasGroup": {"alpha": 0.5}, "children": [
            {"name": "Fader", "CanvasGroup": {"alpha": 0.5}, "children": [
                {"name": "Title", "Text": {"text": "Hi", "color": [1, 1, 1, 0.5]}}]},
            {"name": "Clear", "Image": {"color": [1, 1, 1, 0]}},
            {"name": "Own", "CanvasGroup": {"ignoreParentGroups": true}, "children": [{"name": "Badge", "Image": {}}]}]}]})");
    UiDriver ui;
    auto group = [&](std::string_view path) {
        return root->transform()->Find(path)->gameObject()->GetComponent<CanvasGroup>();
    };
    auto* title = root->transform()->Find("Panel/Fader/Title")->gameObject()->GetComponent<Text>();
    // 0.5 from Panel times 0.5 from Fader times 0.5 from the text's own colour.
    EXPECT_FLOAT_EQ(title->EffectiveAlpha(), 0.125f);
    EXPECT_TRUE(ui.IsVisible("Canvas/Panel/Fader/Title"));
    EXPECT_FALSE(ui.IsVisible("Canvas/Panel/Clear"));  // its own colour is transparent

    // With Panel at 0 the product is 0, however opaque Fader and Title are. The group on Own
    // starts a new product, so Badge keeps its alpha.
    group("Panel")->SetAlpha(0.0f);  // a hidden panel: nothing under it shows...
    EXPECT_FALSE(ui.IsVisible("Canvas/Panel/Fader/Title"));
    EXPECT_TRUE(ui.IsVisible("Canvas/Panel/Own/Badge"));  // ...but a group that ignores its parents
    // Panel's alpha is still 0, but the disabled group is left out of the product, which leaves
    // Title at 0.5 * 0.5 = 0.25.
    group("Panel")->SetEnabled(false);                    // a switched-off group no longer fades
    EXPECT_TRUE(ui.IsVisible("Canvas/Panel/Fader/Title"));

    title->SetEnabled(false);
    EXPECT_FALSE(ui.IsVisible("Canvas/Panel/Fader/Title"));
    title->SetEnabled(true);
    root->transform()->Find("Panel/Fader")->gameObject()->SetActive(false);
    EXPECT_FALSE(ui.IsVisible("Canvas/Panel/Fader/Title"));
    EXPECT_TRUE(ui.IsVisible("Canvas/Panel/Own/Badge"));
    // Ignoring parent groups is no help once the canvas itself is off.
    root->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(ui.IsVisible("Canvas/Panel/Own/Badge"));
    EXPECT_FALSE(ui.IsVisible("Canvas/Nothing"));

    group("Panel/Own")->SetAlpha(7.0f);  // alphas are clamped
    EXPECT_FLOAT_EQ(group("Panel/Own")->alpha(), 1.0f);
}

TEST_F(UiTest, TextsAndColoursReadBackAsSet) {
    GameObject* root = BuildUi(R"({"name": "Canvas", "Canvas": {}, "children": [
        {"name": "Notice", "Text": {"text": "<color=#FF0000>Ann</color> is out", "color": "#102030",
                                    "font": "Title-RU", "material": "Title-RU Underlay", "fontSize": 40}},
        {"name": "Raw", "Text": {"text": "<b>bold</b> <unknown>", "supportRichText": false}},
        {"name": "Button", "Image": {"color": [0, 1, 0, 1]}, "children": [{"name": "Label", "Text": {"text": "Buy"}}]}]})");
    UiDriver ui;
    EXPECT_EQ(ui.ReadText("Canvas/Notice").value(), "<color=#FF0000>Ann</color> is out");
    EXPECT_EQ(ui.ReadText("Canvas/Button").value(), "Buy");  // the label below the button
    EXPECT_FALSE(ui.ReadText("Canvas/Nothing").ok());
    // The same colour is written with a # in the JSON and without it for ParseHex.
    EXPECT_EQ(ui.ReadColor("Canvas/Notice").value(), Color::ParseHex("102030").value());
    EXPECT_EQ(ui.ReadColor("Canvas/Button").value(), Color::green());

    const auto* notice = root->transform()->Find("Notice")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(notice->font, "Title-RU");
    EXPECT_EQ(notice->material, "Title-RU Underlay");
    EXPECT_EQ(notice->plainText(), "Ann is out");
    // The width counts the 10 characters of "Ann is out" and not the tags, at 20 each, half the
    // font size of 40.
    EXPECT_FLOAT_EQ(notice->preferredWidth(), 10.0f * 20.0f);
    const auto* raw = root->transform()->Find("Raw")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(raw->plainText(), "<b>bold</b> <unknown>");
    // Known tags go, while an unknown one and an opening bracket that never closes stay as text.
    EXPECT_EQ(Text::StripRichText("<b>bold</b> <unknown> <size=40>big</size> a<b"), "bold <unknown> big a<b");
}

TEST_F(UiTest, NativeSizeComesFromTheSpriteTable) {
    Sprites::Register("ProgressBarPart", Vector2(64.0f, 24.0f));
    GameObject* root = BuildUi(R"({"name": "Canvas", "Canvas": {}, "children": [
        {"name": "Part", "RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
         "Image": {"sprite": "ProgressBarPart"}},
        {"name": "Unknown", "Image": {"sprite": "Nowhere"}}]})");
    auto* part = root->transform()->Find("Part")->gameObject()->GetComponent<Image>();
    // Part's anchors stretch it over the canvas, so its size would follow the parent.
    // SetNativeSize brings anchorMax to anchorMin, after which the size is just the sprite's 64 by
    // 24.
    part->SetNativeSize();
    RectTransform* rect = RectTransform::Of(part->gameObject());
    EXPECT_TRUE(Near2(rect->size(), Vector2(64.0f, 24.0f)));
    EXPECT_TRUE(Near2(rect->anchorMax(), rect->anchorMin()));

    // In place before the call, so that the message about the unregistered sprite is caught. The
    // size then stays at 100 by 100.
    LogCapture log;
    auto* unknown = root->transform()->Find("Unknown")->gameObject()->GetComponent<Image>();
    unknown->SetNativeSize();
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_TRUE(Near2(RectTransform::Of(unknown->gameObject())->size(), Vector2(100.0f, 100.0f)));
}

TEST_F(UiTest, CanvasScaleFactorFollowsTheScreen) {
    struct Case {
        const char* scaler;
        int width, height;
        float factor;
    };
    // On a 1000 x 2000 screen a 500 x 500 reference gives 2 by width and 4 by height. A match of
    // 0.5 averages their logarithms, 2^((1 + 2) / 2) = 2.828427; Expand takes the smaller factor
    // and Shrink the larger.
    const Case cases[] = {
        {R"({"scaleMode": "ConstantPixelSize", "scaleFactor": 1.5})", 1080, 1920, 1.5f},
        {R"({"scaleMode": "ScaleWithScreenSize", "referenceResolution": [540, 960]})", 1080, 1920, 2.0f},
        {R"({"scaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920]})", 720, 1280, 2.0f / 3.0f},
        // matching the height, or a log blend of width (x2) and height (x4)
        {R"({"scaleMode": "ScaleWithScreenSize", "referenceResolution": [500, 500], "matchWidthOrHeight": 1})", 1000,
         2000, 4.0f},
        {R"({"scaleMode": "ScaleWithScreenSize", "referenceResolution": [500, 500], "matchWidthOrHeight": 0.5})", 1000,
         2000, 2.828427f},
        {R"({"scaleMode": "ScaleWithScreenSize", "referenceResolution": [500, 500], "screenMatchMode": "Expand"})",
         1000, 2000, 2.0f},
        {R"({"scaleMode": "ScaleWithScreenSize", "referenceResolution": [500, 500], "screenMatchMode": "Shrink"})",
         1000, 2000, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaler);
        // Set before the build, since no frame runs in this test to bring the canvas up to date.
        Screen::SetResolution(c.width, c.height);
        // fmt turns the doubled braces into single ones and puts the scaler object in place of the
        // empty pair.
        GameObject* root = BuildUi(fmt::format(R"({{"name": "Canvas", "Canvas": {}}})", c.scaler));
        const auto* canvas = root->GetComponent<Canvas>();
        EXPECT_NEAR(canvas->effectiveScaleFactor(), c.factor, 1e-5f);
        // The canvas measures in its own units, screen pixels over factor: 1080 x 1920 at 1.5
        // gives 720 x 1280. Its local scale turns them back into pixels.
        EXPECT_TRUE(Near2(RectTransform::Of(root)->size(), Vector2(c.width / c.factor, c.height / c.factor), 1e-2f));
        EXPECT_NEAR(root->transform()->localScale().x, c.factor, 1e-5f);
        // Removes the canvas at once, so the next case does not start with it still there.
        DestroyImmediate(root);
    }
}

TEST_F(UiTest, CanvasFollowsAScreenChangeByTheNextFrame) {
    GameObject* root = BuildUi(R"({"name": "Canvas", "Canvas": {"renderMode": "ScreenSpaceCamera",
                                                                  "cameraOrthographicSize": 9.6},
        "children": [{"name": "Right", "RectTransform": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
                                                         "pivot": [1, 0.5], "sizeDelta": [100, 100]}}]})");
    const Transform* right = root->transform()->Find("Right");
    // 1920 pixels over 19.2 world units: a pixel is a hundredth of a unit.
    EXPECT_NEAR(right->position().x, 5.4f, 1e-5f);
    Screen::SetResolution(1920, 1080);
    runtime.RunFrame();
    EXPECT_TRUE(Near2(RectTransform::Of(root)->size(), Vector2(1920.0f, 1080.0f)));
    // The 19.2 units of height now span 1080 pixels, so the edge 960 pixels out lies at about
    // 17.07.
    EXPECT_NEAR(right->position().x, 960.0f * 19.2f / 1080.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::test
