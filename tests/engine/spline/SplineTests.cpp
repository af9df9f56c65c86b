/*
 * Checks the spline component and the follower that moves an object along it, both living inside a
 * Runtime held for the whole test. A Spline takes its shape from public fields and its object's
 * transform, and the tests edit these directly between calls. A follower keeps its own percent and
 * direction, so each Travel call starts where the one before ended and the order of the steps
 * matters.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "tests/engine/math/Near.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing_support::Near;

namespace {

// Straight segments keep the expected lengths simple sums of point distances.
Spline* MakePath(std::vector<Vector3> points) {
    auto* spline = GameObject::Create("path")->AddComponent<Spline>();
    spline->points = std::move(points);
    spline->type = SplineType::Linear;
    return spline;
}

}  // namespace

TEST(Spline, LocalPointsMoveWithTheObjectAndEditsAreSeen) {
    Runtime runtime;
    Spline* path = MakePath({{0, 0, 0}, {10, 0, 0}});
    path->transform()->SetPosition({0, 5, 0});
    path->transform()->SetLocalScale({2, 2, 2});
    // Ten local units at scale 2 are 20 world units.
    EXPECT_NEAR(path->length(), 20.0f, 1e-4f) << "lengths are measured in the world";
    EXPECT_TRUE(Near(path->Evaluate(0.5f), {10, 5, 0}, 1e-4f));
    // The field is changed with no notifying call. The new segment is 10 local units, so 20 more
    // in the world.
    path->points.push_back({10, 10, 0});
    EXPECT_NEAR(path->length(), 40.0f, 1e-4f);
    // In world space the transform is ignored, so the first point is back at y = 0.
    path->space = SplineSpace::World;
    EXPECT_TRUE(Near(path->Evaluate(0.0f), {0, 0, 0}));
}

TEST(SplineFollower, TravelsByArcLengthAndHandlesTheEnds) {
    Runtime runtime;
    Spline* path = MakePath({{0, 0, 0}, {2, 0, 0}, {10, 0, 0}});
    auto* follower = GameObject::Create("coin")->AddComponent<SplineFollower>();
    follower->spline = path;
    follower->applyRotation = true;
    // Travel returns the distance actually moved, which can be less than asked for.
    EXPECT_FLOAT_EQ(follower->Travel(2.5f), 2.5f);
    EXPECT_TRUE(Near(follower->transform()->position(), {2.5f, 0, 0}, 1e-4f));
    EXPECT_TRUE(Near(follower->transform()->forward(), {1, 0, 0}, 1e-4f));
    EXPECT_FLOAT_EQ(follower->Travel(2.5f), 2.5f);
    EXPECT_TRUE(Near(follower->transform()->position(), {5, 0, 0}, 1e-4f)) << "equal steps across uneven points";

    EXPECT_NEAR(follower->Travel(20.0f), 5.0f, 1e-4f) << "clamped at the end";
    EXPECT_EQ(follower->percent, 1.0f);

    // The follower stands at the end facing forward, so it turns round at once and goes from 10
    // back to 7.
    follower->wrapMode = SplineWrapMode::PingPong;
    follower->Travel(3.0f);
    EXPECT_EQ(follower->direction, -1);
    EXPECT_TRUE(Near(follower->transform()->position(), {7, 0, 0}, 1e-4f));
    EXPECT_TRUE(Near(follower->transform()->forward(), {-1, 0, 0}, 1e-4f)) << "faces the way it goes";

    follower->wrapMode = SplineWrapMode::Loop;
    // The bounce left the direction at -1, so it is reset. Then 7 + 5 = 12 wraps to 2.
    follower->direction = 1;
    follower->Travel(5.0f);
    EXPECT_TRUE(Near(follower->transform()->position(), {2, 0, 0}, 1e-4f));

    Destroy(path->gameObject());
    // The frame lets the destruction take effect. The follower's spline field isn't cleared by
    // hand.
    runtime.RunFrame();
    EXPECT_EQ(follower->Travel(1.0f), 0.0f) << "without its spline it stays put";
}
