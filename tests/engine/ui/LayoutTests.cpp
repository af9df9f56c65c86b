#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class LayoutTest : public UiTest {
protected:
    RectTransform* Rect(std::string_view path) const {
        Transform* t = root->transform()->Find(path);
        return t ? RectTransform::Of(t->gameObject()) : nullptr;
    }
    // Left and right world x of an object's rect.
    std::pair<float, float> Span(std::string_view path) const {
        const auto corners = Rect(path)->GetWorldCorners();
        return {corners[0].x, corners[2].x};
    }
    float CentreY(std::string_view path) const {
        const auto corners = Rect(path)->GetWorldCorners();
        return (corners[0].y + corners[1].y) * 0.5f;
    }

    GameObject* root = nullptr;
};

// A bar 600 wide with three segments 165 wide, 30 apart, after a left padding of 22.
constexpr const char* kSegmentRow = R"({"name": "Canvas", "Canvas": {}, "children": [
    {"name": "Bar", "RectTransform": {"sizeDelta": [600, 100]},
     "HorizontalLayoutGroup": {"padding": {"left": 22}, "spacing": 30, "childAlignment": "MiddleLeft",
                               "childForceExpandWidth": false, "childForceExpandHeight": false},
     "children": [
        {"name": "S0", "RectTransform": {"sizeDelta": [165, 20], "pivot": [1, 0.5]}},
        {"name": "Off", "active": false, "RectTransform": {"sizeDelta": [165, 20], "anchoredPosition": [7, 7]}},
        {"name": "S1", "RectTransform": {"sizeDelta": [165, 20], "pivot": [1, 0.5]}},
        {"name": "S2", "RectTransform": {"sizeDelta": [165, 20], "pivot": [1, 0.5]}}]}]})";

TEST_F(LayoutTest, HorizontalGroupPlacesActiveChildrenAfterPaddingWithSpacing) {
    root = BuildUi(kSegmentRow);
    runtime.RunFrame();
    // The bar spans x -300..300; the row is centred on y = 0 (middle alignment).
    EXPECT_EQ(Span("Bar/S0"), std::make_pair(-278.0f, -113.0f));
    EXPECT_EQ(Span("Bar/S1"), std::make_pair(-83.0f, 82.0f));
    EXPECT_EQ(Span("Bar/S2"), std::make_pair(112.0f, 277.0f));
    EXPECT_FLOAT_EQ(Rect("Bar/S0")->transform()->position().x, -113.0f);  // pivot at the right end
    EXPECT_FLOAT_EQ(CentreY("Bar/S2"), 0.0f);
    EXPECT_TRUE(Near2(Rect("Bar/Off")->anchoredPosition(), Vector2(7.0f, 7.0f)));  // left alone

    // An activated child joins the row at its sibling place on the next frame.
    Rect("Bar/Off")->SetPivot(Vector2(1.0f, 0.5f));
    root->transform()->Find("Bar/Off")->gameObject()->SetActive(true);
    runtime.RunFrame();
    EXPECT_EQ(Span("Bar/Off"), std::make_pair(-83.0f, 82.0f));
    EXPECT_EQ(Span("Bar/S1"), std::make_pair(112.0f, 277.0f));
}

TEST_F(LayoutTest, ADisabledGroupLeavesItsChildrenWhereTheyAre) {
    root = BuildUi(kSegmentRow);
    Rect("Bar")->gameObject()->GetComponent<HorizontalLayoutGroup>()->SetEnabled(false);
    runtime.RunFrame();
    EXPECT_TRUE(Near2(Rect("Bar/S1")->anchoredPosition(), Vector2::zero()));

    // An immediate rebuild applies the enabled groups only; once enabled, at once.
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rect("Bar"));
    EXPECT_TRUE(Near2(Rect("Bar/S1")->anchoredPosition(), Vector2::zero()));
    Rect("Bar")->gameObject()->GetComponent<HorizontalLayoutGroup>()->SetEnabled(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rect("Bar"));
    EXPECT_EQ(Span("Bar/S1"), std::make_pair(-83.0f, 82.0f));
}

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopAndStretchesControlledWidths) {
    root = BuildUi(R"({"name": "Canvas", "Canvas": {}, "children": [
        {"name": "List", "RectTransform": {"sizeDelta": [300, 400]},
         "VerticalLayoutGroup": {"padding": {"left": 10, "right": 20, "top": 10}, "spacing": 5,
                                 "childAlignment": "UpperCenter", "childControlWidth": true,
                                 "childForceExpandHeight": false},
         "children": [
            {"name": "A", "RectTransform": {"sizeDelta": [50, 40]}},
            {"name": "Hidden", "active": false, "RectTransform": {"sizeDelta": [50, 500]}},
            {"name": "B", "RectTransform": {"sizeDelta": [50, 60]}}]}]})");
    runtime.RunFrame();
    // The list spans y -200..200: A's top is 10 below the top edge, B follows 5 below A.
    EXPECT_FLOAT_EQ(CentreY("List/A"), 170.0f);
    EXPECT_FLOAT_EQ(CentreY("List/B"), 115.0f);
    // Widths fill the list inside the left and right padding.
    EXPECT_EQ(Span("List/A"), std::make_pair(-140.0f, 130.0f));
    EXPECT_EQ(Span("List/B"), std::make_pair(-140.0f, 130.0f));
}

TEST_F(LayoutTest, ControlledSizesShareTheSpareSpaceOverPreferredSizes) {
    root = BuildUi(R"({"name": "Canvas", "Canvas": {}, "children": [
        {"name": "Row", "RectTransform": {"sizeDelta": [400, 50]},
         "HorizontalLayoutGroup": {"spacing": 10, "childControlWidth": true, "childControlHeight": true},
         "children": [
            {"name": "A", "LayoutElement": {"preferredWidth": 100}},
            {"name": "B", "Text": {"text": "<b>abcd</b>", "fontSize": 20}, "LayoutElement": {"minWidth": 50}}]}]})");
    runtime.RunFrame();
    // Preferred widths 100 and 50 (the text's 40 is below B's minimum); 240 to spare, half each.
    EXPECT_EQ(Span("Row/A"), std::make_pair(-200.0f, 20.0f));
    EXPECT_EQ(Span("Row/B"), std::make_pair(30.0f, 200.0f));
    EXPECT_TRUE(Near2(Rect("Row/B")->size(), Vector2(170.0f, 50.0f)));
}

}  // namespace
}  // namespace engine::test
