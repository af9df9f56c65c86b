/*
 * Builds a quad and checks its components, then casts line segments at it to show which side and
 * what area of it can be hit.
 */
#include "engine/Primitives.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Primitives, AQuadIsDrawnAndHitFromItsMinusZSideOnly) {
    Runtime runtime;
    GameObject* quad = CreateQuad("Black");
    EXPECT_EQ(quad->name(), "Black");
    ASSERT_NE(quad->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(quad->GetComponent<MeshRenderer>()->mesh, "Quad");
    ASSERT_NE(quad->GetComponent<MeshCollider>(), nullptr);
    runtime.RunFrameWithFixedSteps(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0.2f, 0.2f, -1.0f}, {0.2f, 0.2f, 1.0f}, hit));
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-5f);
    EXPECT_NEAR(hit.point.z, 0.0f, 1e-5f);
    EXPECT_FALSE(Physics::Linecast({0.2f, 0.2f, 1.0f}, {0.2f, 0.2f, -1.0f})) << "the back face";
    // The unit square spans -0.5 to 0.5 on each axis, so x = 0.7 misses it while x = 0.2 hits.
    EXPECT_FALSE(Physics::Linecast({0.7f, 0.0f, -1.0f}, {0.7f, 0.0f, 1.0f})) << "outside the unit square";
}
