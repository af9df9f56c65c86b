/*
 * Builds a small level out of colliders, gathers the walkable ones into triangles and plans a path
 * over the resulting mesh. Only box colliders on the selected layer may contribute, and the gap
 * between the two floors can be crossed only through an off-mesh link.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavColliderGeometry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The walkable surface is half the height above the centre: with centre y -0.5 and height 1 the
// top lies at 0, the height used by the links and paths below.
GameObject* Floor(Transform* level, const Vector3& center, const Vector3& size, int layer = 8) {
    GameObject* floor = GameObject::Create("floor", level);
    floor->SetLayer(layer);
    floor->transform()->SetPosition(center);
    floor->AddComponent<BoxCollider>()->SetSize(size);
    return floor;
}

}  // namespace

TEST(NavColliderGeometry, ALevelsGroundCollidersMakeItsMesh) {
    Runtime runtime;
    Transform* level = GameObject::Create("Level")->transform();
    Floor(level, Vector3(5, -0.5f, 0), Vector3(10, 1, 2));
    Floor(level, Vector3(16.5f, -0.5f, 0), Vector3(7, 1, 2));
    Floor(level, Vector3(40, -0.5f, 0), Vector3(5, 1, 2), 0);  // not on a walkable layer
    GameObject* ball = GameObject::Create("ball", level);
    ball->AddComponent<SphereCollider>();  // props are not ground

    // The last argument is a bit mask, so 1 << 8 selects layer 8 alone and leaves out the floor on
    // layer 0.
    const NavMeshSourceGeometry geometry = GatherColliderGeometry(*level, 1 << 8);
    EXPECT_EQ(geometry.triangleCount(), 24) << "two boxes of twelve triangles";

    // The floors end at 5 + 5 = 10 and start again at 16.5 - 3.5 = 13, so each end of the link
    // lies 0.5 inside a floor.
    auto mesh = NavMesh::Build(geometry, {OffMeshLink{Vector3(9.5f, 0, 0), Vector3(13.5f, 0, 0), 0.5f, true}},
                               NavMeshBuildSettings{});
    ASSERT_TRUE(mesh.ok()) << mesh.error().message;
    NavMeshPath path;
    (*mesh)->CalculatePath(Vector3(1, 0, 0), Vector3(19, 0, 0), path);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Straight along x from 1 to 19, link included.
    EXPECT_NEAR(path.Length(), 18.0f, 0.05f);
    const auto crossesAt = [&](const Vector3& point) {
        for (const Vector3& corner : path.corners) {
            if ((corner - point).magnitude() < 0.3f) return true;
        }
        return false;
    };
    EXPECT_TRUE(crossesAt(Vector3(9.5f, 0, 0)) && crossesAt(Vector3(13.5f, 0, 0))) << "the gap is crossed by its link";
    NavMeshPath toTheIgnoredFloor;
    (*mesh)->CalculatePath(Vector3(1, 0, 0), Vector3(40, 0, 0), toTheIgnoredFloor);
    EXPECT_NE(toTheIgnoredFloor.status, NavMeshPathStatus::PathComplete);
}
