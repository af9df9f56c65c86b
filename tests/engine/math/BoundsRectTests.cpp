/*
 * Checks axis-aligned boxes and 2D rectangles against small hand-computed values. Boxes are built
 * from a centre and a full size, rectangles from a minimum corner and a size. The two treat their
 * edges differently: box faces count as inside and touching boxes intersect, while a rectangle
 * leaves out its maximum edges and touching rectangles do not overlap.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"

#include "tests/engine/math/Near.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing_support::Near;

TEST(Bounds, MinMaxContainsAndEncapsulate) {
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    EXPECT_TRUE(b.Contains({2, 4, 6}));  // faces are inside
    EXPECT_FALSE(b.Contains({2.01f, 1, 1}));
    b.Encapsulate(Vector3(-1, 5, 3));
    EXPECT_EQ(b.min(), Vector3(-1, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 5, 6));
    // The added box spans (9, -1, -1) to (11, 1, 1), so it raises max.x to 11 and lowers min.y and
    // min.z to -1.
    b.Encapsulate(Bounds({10, 0, 0}, {2, 2, 2}));
    EXPECT_EQ(b.max(), Vector3(11, 5, 6));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    // Expand adds to the full size, not to each side: (12, 6, 7) plus 2 gives (14, 8, 9).
    b.Expand(2.0f);
    EXPECT_EQ(b.size(), Vector3(14, 8, 9));
    b.SetMinMax({0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(b.center, Vector3(0.5f, 0.5f, 0.5f));
}

TEST(Bounds, IntersectsClosestPointAndDistance) {
    const Bounds a({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching
    EXPECT_FALSE(a.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_EQ(a.ClosestPoint({0.5f, 0.2f, -0.3f}), Vector3(0.5f, 0.2f, -0.3f));
    EXPECT_EQ(a.ClosestPoint({5, 0.5f, -7}), Vector3(1, 0.5f, -1));
    // The closest point to (4, 5, 0) is (1, 1, 0), which leaves offsets of 3 and 4.
    EXPECT_FLOAT_EQ(a.SqrDistance({4, 5, 0}), 9.0f + 16.0f);
    EXPECT_EQ(a.SqrDistance({0.9f, 0, 0}), 0.0f);
}

TEST(Bounds, IntersectRay) {
    const Bounds a({0, 0, 10}, {2, 2, 2});
    struct Case {
        Vector3 origin, direction;
        bool hit;
        float distance;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, true, 9},   {{0, 0, 0}, {0, 0, 5}, true, 9},   // any length of direction
        {{0, 0, 0}, {0, 0, -1}, false, 0},                                    // behind
        {{0, 0, 10}, {1, 0, 0}, true, 0},                                     // from inside
        {{0, 2, 0}, {0, 0, 1}, false, 0},                                     // parallel, outside the slab
        {{0, 1, 0}, {0, 0, 1}, true, 9},                                      // along a face
        {{-3, 0, 10}, {1, 0, 0}, true, 2}, {{0, 0, 10}, {0, 0, 0}, true, 0},  // zero direction, inside
        {{0, 0, 0}, {0, 0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        float distance = -1.0f;
        EXPECT_EQ(a.IntersectRay(c.origin, c.direction, distance), c.hit)
            << fmt::format("{} {}", c.origin, c.direction);
        // The distance means something only on a hit, so a miss puts no demand on it.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f);
        }
    }
    float distance = 0.0f;
    // All three axes enter their slabs after 2 steps, at the corner (1, 1, 9). The distance is a
    // true length, sqrt(4 + 4 + 4), although the direction is not normalized.
    EXPECT_TRUE(a.IntersectRay({3, 3, 7}, Vector3(-1, -1, 1), distance));
    EXPECT_NEAR(distance, std::sqrt(12.0f), 1e-5f);
}

TEST(Rect, EdgesContainsAndOverlaps) {
    const Rect r(1, 2, 3, 4);
    EXPECT_EQ(r.xMax(), 4.0f);
    EXPECT_EQ(r.yMax(), 6.0f);
    EXPECT_EQ(r.center(), Vector2(2.5f, 4));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), r);
    EXPECT_NE(Rect(1, 2, 3, 4.0001f), r);
    EXPECT_TRUE(r.Contains({1, 2}));   // minimum edges in
    EXPECT_FALSE(r.Contains({4, 3}));  // maximum edges out
    EXPECT_FALSE(r.Contains({2, 6}));
    EXPECT_TRUE(r.Contains({3.99f, 5.99f}));
    EXPECT_TRUE(r.Overlaps(Rect(3, 5, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(4, 2, 1, 1)));  // touching only
}
