/*
 * Checks the arithmetic that ties anchors, pivot, anchored position and size delta to offsets,
 * size, corners and transform position. Most tests place children under a 400 x 200 parent centred
 * at the origin, so expected values can be worked out by hand and world positions equal positions
 * in the parent's space. The last two build a canvas from scene data instead, to cover scaling and
 * copying. The stored values and the transform drive each other: a write to either side must show
 * up in the other.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Creates an object that is sure to have a RectTransform, so RectTransform::Of can be used on it
// directly. A null parent makes it a root object.
GameObject* UiObject(std::string_view name, Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    RectTransform::Ensure(object);
    return object;
}

// A 400 x 200 parent rect centred on its pivot at the origin.
class RectAlgebra : public UiTest {
protected:
    RectAlgebra() {
        parent = UiObject("Parent", nullptr);
        RectTransform::Of(parent)->SetSizeDelta(Vector2(400.0f, 200.0f));
    }
    GameObject* parent;
};

// One row of the table: the first line holds the values to store, the second the values expected
// from them. On each axis offsetMin = anchoredPosition - sizeDelta * pivot, offsetMax = offsetMin
// + sizeDelta, and size = anchor span * parent size + sizeDelta. For the last case in x: offsetMin
// = -3 - 10 * 1 = -13, offsetMax = -3, and size = 0.6 * 400 + 10 = 250. The braces are filled by
// position, so the member order must match the table.
struct AlgebraCase {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 offsetMin, offsetMax, size, localPosition;
};

TEST_F(RectAlgebra, OffsetsSizeAndPositionFollowFromTheStoredValuesAndRoundTrip) {
    const AlgebraCase cases[] = {
        // centred anchor point
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-40, -5}, {60, 45}, {100, 50}, {10, 20}},
        // stretched over the parent with a margin
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {10, 5}, {-10, -5}, {380, 190}, {0, 0}},
        // pinned to the upper-left corner by its own upper-left corner
        {{0, 1}, {0, 1}, {0, 1}, {5, -5}, {30, 40}, {5, -45}, {35, -5}, {30, 40}, {-195, 95}},
        // partial stretch, pivot at the lower right
        {{0.2f, 0}, {0.8f, 0.5f}, {1, 0}, {-3, 7}, {10, -20}, {-13, 7}, {-3, -13}, {250, 80}, {117, -93}},
    };
    for (const AlgebraCase& c : cases) {
        SCOPED_TRACE(fmt::format("anchors {} {} pivot {}", c.anchorMin, c.anchorMax, c.pivot));
        RectTransform* rect = RectTransform::Of(UiObject("Child", parent->transform()));
        rect->SetLayout(c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta, c.pivot);
        EXPECT_TRUE(Near2(rect->offsetMin(), c.offsetMin));
        EXPECT_TRUE(Near2(rect->offsetMax(), c.offsetMax));
        EXPECT_TRUE(Near2(rect->size(), c.size));
        // The local position is measured from the parent's pivot, here its centre, to the child's
        // pivot. In the last case the anchor point at the pivot is x = -200 + 0.8 * 400 = 120, and
        // adding -3 gives 117.
        EXPECT_TRUE(Near2(Vector2(rect->transform()->localPosition()), c.localPosition));

        // The corners sit at the anchors plus the offsets, in the parent's space.
        const Rect area = RectTransform::Of(parent)->rect();
        // Anchors are fractions of the parent's rect, counted from its lower-left corner. In the
        // last case the low anchor is (-120, -100), and adding the offset (-13, 7) puts corner 0
        // at (-133, -93).
        const Vector2 lowAnchor = area.min() + Vector2::Scale(area.size(), c.anchorMin);
        const Vector2 highAnchor = area.min() + Vector2::Scale(area.size(), c.anchorMax);
        const auto corners = rect->GetWorldCorners();
        EXPECT_TRUE(Near2(Vector2(corners[0]), lowAnchor + c.offsetMin));
        EXPECT_TRUE(Near2(Vector2(corners[2]), highAnchor + c.offsetMax));

        // Writing the offsets back onto fresh anchors gives the same stored values.
        RectTransform* copy = RectTransform::Of(UiObject("Copy", parent->transform()));
        // The position and size delta given here are arbitrary and must be fully replaced by the
        // two offset writes. The pivot has to be the real one, because the anchored position
        // worked out from the offsets depends on it.
        copy->SetLayout(c.anchorMin, c.anchorMax, Vector2(123, -45), Vector2(7, 8), c.pivot);
        copy->SetOffsetMin(c.offsetMin);
        copy->SetOffsetMax(c.offsetMax);
        EXPECT_TRUE(Near2(copy->anchoredPosition(), c.anchoredPosition));
        EXPECT_TRUE(Near2(copy->sizeDelta(), c.sizeDelta));
        EXPECT_TRUE(Near2(Vector2(copy->transform()->localPosition()), c.localPosition));
    }
}

TEST_F(RectAlgebra, MovingOffsetsIntoAnchorsKeepsTheRectInPlace) {
    // Turn pixel offsets into parent fractions (anchor += offset / parent size, offsets zeroed),
    // the conversion HUD widgets use to pin themselves to the canvas.
    RectTransform* rect = RectTransform::Of(UiObject("Widget", parent->transform()));
    // The offsets come to (14, -38) and (94, 2). Divided by 400 x 200 and added to the anchors,
    // they give anchors (0.285, 0.31) and (0.485, 0.51), which span the same 80 x 40.
    rect->SetLayout({0.25f, 0.5f}, {0.25f, 0.5f}, {30, -10}, {80, 40}, {0.2f, 0.7f});
    const auto before = rect->GetWorldCorners();
    const Vector2 parentSize = RectTransform::Of(parent)->size();
    const Vector2 offMin = rect->offsetMin();
    const Vector2 offMax = rect->offsetMax();
    rect->SetAnchorMin(rect->anchorMin() + Vector2(offMin.x / parentSize.x, offMin.y / parentSize.y));
    rect->SetAnchorMax(rect->anchorMax() + Vector2(offMax.x / parentSize.x, offMax.y / parentSize.y));
    // The new anchors already include the offsets, so the rect is out of place until both offsets
    // are zero and its edges lie on the anchors.
    rect->SetOffsetMin(Vector2::zero());
    rect->SetOffsetMax(Vector2::zero());
    // With zero offsets the edges are the anchors whatever the pivot is, so changing it now does
    // not move the corners.
    rect->SetPivot(Vector2(0.5f, 0.5f));
    const auto after = rect->GetWorldCorners();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near2(Vector2(after[i]), Vector2(before[i]))) << "corner " << i;
    EXPECT_TRUE(Near2(rect->anchoredPosition(), Vector2::zero()));
    EXPECT_TRUE(Near2(rect->sizeDelta(), Vector2::zero()));
}

TEST_F(RectAlgebra, EdgeInsetsAndSizesAlongOneAxis) {
    RectTransform* rect = RectTransform::Of(UiObject("Bar", parent->transform()));
    rect->SetPivot(Vector2(0.5f, 0.5f));
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10.0f, 60.0f);
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5.0f, 20.0f);
    const auto corners = rect->GetWorldCorners();  // parent spans x -200..200, y -100..100
    // Corners run clockwise from the lower left, so 1 is the upper left and 3 the lower right.
    // Left inset 10 with size 60 gives x -190..-130; top inset 5 with size 20 gives y 95 down to
    // 75.
    EXPECT_TRUE(Near2(Vector2(corners[1]), Vector2(-190.0f, 95.0f)));
    EXPECT_TRUE(Near2(Vector2(corners[3]), Vector2(-130.0f, 75.0f)));

    // Right and Bottom replace what Left and Top set on the same axis; they do not add to it.
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 0.0f, 50.0f);
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 0.0f, 30.0f);
    EXPECT_TRUE(Near2(Vector2(rect->GetWorldCorners()[3]), Vector2(200.0f, -100.0f)));
    EXPECT_TRUE(Near2(rect->size(), Vector2(50.0f, 30.0f)));

    rect->SetAnchorMin(Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(Vector2(0.5f, 1.0f));
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150.0f);
    EXPECT_FLOAT_EQ(rect->size().x, 150.0f);
    // The anchors now span half the parent, 200, so a width of 150 needs a size delta of 150 - 200
    // = -50.
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, -50.0f);
}

TEST_F(RectAlgebra, OutsideTransformWritesAreTakenIntoTheRect) {
    RectTransform* rect = RectTransform::Of(UiObject("Free", nullptr));
    rect->SetAnchorMin(Vector2(0.0f, 0.0f));
    rect->SetAnchorMax(Vector2(0.0f, 0.0f));
    rect->SetAnchoredPosition(Vector2(-150.0f, 60.0f));  // no parent rect: the local position itself
    // Reparented keeping its world position (the parent sits at the origin, so the local position
    // is unchanged): now measured from the parent's lower-left corner.
    rect->transform()->SetParent(parent->transform(), true);
    // The parent's lower-left corner is at (-200, -100), so the distances are -150 + 200 = 50 and
    // 60 + 100 = 160.
    EXPECT_TRUE(Near2(rect->anchoredPosition(), Vector2(50.0f, 160.0f)));
    EXPECT_TRUE(Near2(Vector2(rect->transform()->position()), Vector2(-150.0f, 60.0f)));
    // A direct move of the transform.
    rect->transform()->SetLocalPosition(Vector3(-190.0f, -90.0f, 0.0f));
    EXPECT_TRUE(Near2(rect->anchoredPosition(), Vector2(10.0f, 10.0f)));
    // The anchored position 10 less the pivot's share of the default size, 50 on each axis.
    EXPECT_TRUE(Near2(rect->offsetMin(), Vector2(-40.0f, -40.0f)));
    // And the rect values move the transform again.
    rect->SetAnchorMin(Vector2(1.0f, 1.0f));
    rect->SetAnchorMax(Vector2(1.0f, 1.0f));
    // Moving the anchors keeps the anchored position (10, 10), now measured from the parent's
    // upper-right corner at (200, 100).
    EXPECT_TRUE(Near2(Vector2(rect->transform()->position()), Vector2(210.0f, 110.0f)));
}

TEST_F(RectAlgebra, ResizingAParentCarriesItsChildrenWithTheirAnchors) {
    RectTransform* pinned = RectTransform::Of(UiObject("Pinned", parent->transform()));
    pinned->SetLayout({1, 1}, {1, 1}, {-10, -10}, {20, 20}, {1, 1});  // upper-right corner
    RectTransform* filler = RectTransform::Of(UiObject("Filler", parent->transform()));
    filler->SetLayout({0, 0}, {1, 1}, {0, 0}, {-4, -4}, {0.5f, 0.5f});
    RectTransform* grandchild = RectTransform::Of(UiObject("Dot", filler->transform()));
    grandchild->SetLayout({0, 0}, {0, 0}, {1, 1}, {2, 2}, {0, 0});  // lower-left corner of the filler

    RectTransform::Of(parent)->SetSizeDelta(Vector2(600.0f, 300.0f));
    // The parent now spans x -300..300 and y -150..150, so 10 in from the upper-right corner is
    // (290, 140).
    EXPECT_TRUE(Near2(Vector2(pinned->transform()->position()), Vector2(290.0f, 140.0f)));
    EXPECT_TRUE(Near2(pinned->anchoredPosition(), Vector2(-10.0f, -10.0f)));
    EXPECT_TRUE(Near2(filler->size(), Vector2(596.0f, 296.0f)));
    // The resize reaches two levels down: the filler's lower-left corner moves to (-298, -148),
    // and the dot sits 1 further in on each axis.
    EXPECT_TRUE(Near2(Vector2(grandchild->transform()->position()), Vector2(-297.0f, -147.0f)));
}

TEST_F(UiTest, WorldPositionOfAChildFollowsTheScaledCanvas) {
    // Twice the reference resolution on both axes, so the scale is 2 whether it is taken from
    // width or height.
    Screen::SetResolution(1080, 1920);
    GameObject* root = BuildUi(R"({"name": "Canvas",
        "Canvas": {"scaleMode": "ScaleWithScreenSize", "referenceResolution": [540, 960]},
        "children": [{"name": "Bar", "RectTransform": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                      "pivot": [0, 0.5], "anchoredPosition": [30, 0], "sizeDelta": [100, 40]},
                      "children": [{"name": "Segment", "RectTransform": {"anchorMin": [1, 0.5],
                                    "anchorMax": [1, 0.5], "anchoredPosition": [-10, 0], "sizeDelta": [20, 20]}}]}]})");
    const auto* canvas = root->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas->effectiveScaleFactor(), 2.0f);
    EXPECT_TRUE(Near2(RectTransform::Of(root)->size(), Vector2(540.0f, 960.0f)));

    // The bar starts 30 reference pixels from the left edge (-270): world x = -240 * 2.
    const Transform* bar = root->transform()->Find("Bar");
    EXPECT_FLOAT_EQ(bar->position().x, -480.0f);
    const auto corners = RectTransform::Of(bar->gameObject())->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, -480.0f);
    // The bar is 100 reference pixels wide, so its right end is at (-240 + 100) * 2 = -280.
    EXPECT_FLOAT_EQ(corners[2].x, -280.0f);
    // The segment's centre sits 10 reference pixels left of the bar's right end (-140).
    EXPECT_FLOAT_EQ(root->transform()->Find("Bar/Segment")->position().x, -300.0f);
}

TEST_F(UiTest, CopiesOfUiObjectsKeepTheirRectValues) {
    GameObject* root = BuildUi(R"({"name": "Canvas", "Canvas": {},
        "children": [{"name": "Row", "RectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1],
                      "pivot": [0.5, 1], "anchoredPosition": [0, -20], "sizeDelta": [-40, 60]}},
                     {"name": "List", "RectTransform": {"sizeDelta": [300, 500]}}]})");
    const GameObject* row = root->transform()->Find("Row")->gameObject();
    GameObject* copy = Instantiate(*row, root->transform());
    RectTransform* rect = RectTransform::Of(copy);
    EXPECT_TRUE(Near2(rect->anchoredPosition(), Vector2(0.0f, -20.0f)));
    // The row stretches with its parent, so the width is the canvas's 1080 less 40.
    EXPECT_TRUE(Near2(rect->size(), Vector2(1040.0f, 60.0f)));
    EXPECT_TRUE(Near2(Vector2(copy->transform()->position()), Vector2(row->transform()->position())));

    // Placed in another parent, the copy keeps its place in the world until given new values.
    GameObject* moved = Instantiate(*row, root->transform()->Find("List"));
    RectTransform* movedRect = RectTransform::Of(moved);
    // The copy keeps its anchors and pivot, so zero puts its top centre on the middle of the
    // list's top edge. The list is 500 high and centred, hence y = 250.
    movedRect->SetAnchoredPosition(Vector2(0.0f, 0.0f));
    EXPECT_TRUE(Near2(Vector2(moved->transform()->position()), Vector2(0.0f, 250.0f)));
}

}  // namespace
}  // namespace engine::test
