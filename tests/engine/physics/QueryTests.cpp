/*
 * Runs rays, swept shapes and overlap queries against small scenes and compares the hits with
 * distances that follow from the box faces. Most tests need no simulation step: they create
 * colliders inside a Runtime, change them and query at once, so they also check that queries see
 * the current size, pose, layer and enabled state. Later tests put an observer or a table of
 * scripted answers in front of the world, both installed through static calls on Physics. Results
 * are compared in order, which makes the order in which the colliders are created part of several
 * expectations.
 */
#include "PhysicsFixtures.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/ScriptedCaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace engine;
using namespace engine::test;

namespace {

using Cast = std::function<bool(const Vector3& origin, const Vector3& direction, float distance, RaycastHit& hit)>;

// Gives the different casts one signature, so a single loop can drive them. Expected distances are
// the ray's distance minus reach, such as 4.5 - 0.25 = 4.25 for the sphere.
struct CastKind {
    const char* name;
    Cast cast;
    float reach;  // how far the cast shape reaches ahead of its origin
};

std::vector<CastKind> CastKinds() {
    // Half of the capsule's axis. It stands upright across casts along x, so only the radius adds
    // to the reach. The lambda captures it by value because the returned list outlives this
    // function.
    const Vector3 up(0.0f, 0.3f, 0.0f);
    // Linecast takes an end point instead of a length, so the direction is multiplied in without
    // normalising: (2, 0, 0) with length 20 ends 40 units away, while the other kinds get 20 as
    // their limit.
    return {
        {"Raycast", [](auto o, auto d, float l, auto& h) { return Physics::Raycast(o, d, h, l); }, 0.0f},
        {"Linecast", [](auto o, auto d, float l, auto& h) { return Physics::Linecast(o, o + d * l, h); }, 0.0f},
        {"SphereCast", [](auto o, auto d, float l, auto& h) { return Physics::SphereCast(o, 0.25f, d, h, l); }, 0.25f},
        {"CapsuleCast",
         [up](auto o, auto d, float l, auto& h) { return Physics::CapsuleCast(o - up, o + up, 0.25f, d, h, l); },
         0.25f},
        {"BoxCast",
         [](auto o, auto d, float l, auto& h) {
             // Half extents, so this is a cube with edges of 0.5.
             return Physics::BoxCast(o, {0.25f, 0.25f, 0.25f}, d, h, Quaternion::identity(), l);
         },
         0.25f},
        {"BoxCast segment",
         [](auto o, auto d, float l, auto& h) {
             // Only y has an extent, which leaves an upright segment 0.8 long; such a box still
             // has to hit.
             return Physics::BoxCast(o, {0.0f, 0.4f, 0.0f}, d, h, Quaternion::identity(), l);
         },
         0.0f},
        {"BoxCast flat",
         [](auto o, auto d, float l, auto& h) {
             // No thickness along x: a flat plate that faces the cast.
             return Physics::BoxCast(o, {0.0f, 0.4f, 0.3f}, d, h, Quaternion::identity(), l);
         },
         0.0f},
    };
}

bool IsEmpty(const RaycastHit& hit) {
    return hit.collider == nullptr && SameBits(hit.point, Vector3::zero()) && SameBits(hit.normal, Vector3::zero()) &&
           hit.distance == 0.0f;
}

}  // namespace

TEST(Queries, EachCastHitsMissesAndIgnoresTheColliderItStartsIn) {
    Runtime runtime;
    MakeFloor();
    BoxCollider* near = MakeBox("Near", {5.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 4.0f});  // faces at x = 4.5 and 5.5
    BoxCollider* far = MakeBox("Far", {8.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 4.0f});    // near face at x = 7.5
    for (const CastKind& kind : CastKinds()) {
        SCOPED_TRACE(kind.name);
        RaycastHit hit;
        // The direction has length 2, but the hit distance is still measured in world units.
        ASSERT_TRUE(kind.cast({0.0f, 2.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, 20.0f, hit));  // any length of direction
        EXPECT_EQ(hit.collider, near);
        EXPECT_NEAR(hit.distance, 4.5f - kind.reach, 0.002f);
        EXPECT_NEAR(hit.point.x, 4.5f, 0.002f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
        EXPECT_EQ(hit.transform(), near->transform());

        // Fills the record first, so the check below shows that a miss clears it.
        hit.collider = near;
        EXPECT_FALSE(kind.cast({0.0f, 2.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 20.0f, hit));
        EXPECT_TRUE(IsEmpty(hit)) << "a miss leaves an empty record";
        // Each shape's front stops at x = 4, half a unit before the face; for the sphere the
        // length is 3.75.
        EXPECT_FALSE(kind.cast({0.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 4.0f - kind.reach, hit)) << "too short";

        // Near contains the start and is skipped, so the cast goes on to the face at 7.5, which is
        // 2.5 away less the reach.
        ASSERT_TRUE(kind.cast({5.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 20.0f, hit)) << "starts inside Near";
        EXPECT_EQ(hit.collider, far);
        EXPECT_NEAR(hit.distance, 2.5f - kind.reach, 0.002f);
        EXPECT_FALSE(kind.cast({8.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 20.0f, hit)) << "starts inside Far";
    }
}

TEST(Queries, OverlapsFindWhatTouchesOrContainsThem) {
    Runtime runtime;
    // Created before the wall, so it comes first in the expected lists, which are compared in
    // order.
    BoxCollider* floor = MakeFloor();
    BoxCollider* wall = MakeBox("Wall", {5.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
    const Quaternion none = Quaternion::identity();
    EXPECT_EQ(Physics::OverlapSphere({5.0f, 2.0f, 0.0f}, 0.1f), (std::vector<Collider*>{wall})) << "inside";
    // Reaches x = 4.49, just short of the wall's face at 4.5.
    EXPECT_EQ(Physics::OverlapSphere({4.0f, 2.0f, 0.0f}, 0.49f), std::vector<Collider*>{});
    // Reaches x = 4.51 and y = -0.11, so it touches both the wall and the floor.
    EXPECT_EQ(Physics::OverlapSphere({4.0f, 0.4f, 0.0f}, 0.51f), (std::vector<Collider*>{floor, wall}));
    EXPECT_EQ(Physics::OverlapCapsule({3.0f, 1.0f, 0.0f}, {3.0f, 3.0f, 0.0f}, 0.4f), std::vector<Collider*>{});
    // Upright at x = 3 the capsule ends at 3.4; with its upper end moved to 4.3 it reaches 4.7 and
    // enters the wall.
    EXPECT_EQ(Physics::OverlapCapsule({3.0f, 1.0f, 0.0f}, {4.3f, 3.0f, 0.0f}, 0.4f), (std::vector<Collider*>{wall}));
    EXPECT_EQ(Physics::OverlapBox({4.0f, 2.0f, 0.0f}, {0.45f, 0.5f, 0.5f}, none), std::vector<Collider*>{});
    // Unturned, the box ends at x = 4.45. Turned by 45 degrees it reaches (0.45 + 0.5) * 0.707 =
    // 0.67 from its centre, so about 4.67.
    EXPECT_EQ(Physics::OverlapBox({4.0f, 2.0f, 0.0f}, {0.45f, 0.5f, 0.5f}, Quaternion::Euler(0.0f, 45.0f, 0.0f)),
              (std::vector<Collider*>{wall}));
    // The mask leaves out layer 8, which has no effect while the wall is on the default layer; the
    // same call after SetLayer loses the wall.
    EXPECT_EQ(Physics::OverlapBox({4.0f, 2.0f, 0.0f}, {5.0f, 5.0f, 5.0f}, none, ~(1 << 8)),
              (std::vector<Collider*>{floor, wall}));
    wall->gameObject()->SetLayer(8);
    EXPECT_EQ(Physics::OverlapBox({4.0f, 2.0f, 0.0f}, {5.0f, 5.0f, 5.0f}, none, ~(1 << 8)),
              (std::vector<Collider*>{floor}));
}

TEST(Queries, MasksAndTheTriggerRule) {
    Runtime runtime;
    // Seen from the origin the order is Hidden, Zone, Wall, so the collider that is hit tells
    // which filters were applied.
    BoxCollider* wall = MakeBox("Wall", {5.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
    BoxCollider* zone = MakeBox("Zone", {2.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f}, true);
    BoxCollider* hidden = MakeBox("Hidden", {1.0f, 0.0f, 0.0f}, {0.2f, 4.0f, 4.0f});
    hidden->gameObject()->SetLayer(2);  // Ignore Raycast
    const Vector3 origin = Vector3::zero();
    const Vector3 right = Vector3::right();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, right, hit));
    EXPECT_EQ(hit.collider, zone) << "triggers are hit by default; layer 2 is not in the default mask";
    ASSERT_TRUE(Physics::Raycast(origin, right, hit, Mathf::Infinity, Physics::AllLayers));
    EXPECT_EQ(hit.collider, hidden);
    ASSERT_TRUE(Physics::Raycast(origin, right, hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, wall);
    // Changes the rule for calls that don't state one; the explicit Collide further down still
    // overrides it.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(origin, right, hit));
    EXPECT_EQ(hit.collider, wall);
    ASSERT_TRUE(Physics::Raycast(origin, right, hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, zone);
    wall->gameObject()->SetLayer(8);  // read at query time
    // With triggers off and layer 8 masked out, neither Zone nor Wall can be hit, and Hidden is
    // outside the default mask.
    EXPECT_FALSE(Physics::Raycast(origin, right, hit, Mathf::Infinity, Physics::DefaultRaycastLayers & ~(1 << 8)));
    EXPECT_TRUE(Physics::Raycast(origin, right, hit, Mathf::Infinity, 1 << 8));
    EXPECT_EQ(hit.collider, wall);
}

TEST(Queries, AllFormsAreSortedAndTiesKeepTheWorldOrder) {
    Runtime runtime;
    // Created first although it is the farthest, so creation order alone would give the wrong
    // list.
    BoxCollider* third = MakeBox("Third", {9.0f, 0.0f, 0.0f}, Vector3::one());
    BoxCollider* first = MakeBox("First", {3.0f, 0.0f, 0.0f}, Vector3::one());
    BoxCollider* twinA = MakeBox("TwinA", {6.0f, 0.0f, 0.0f}, Vector3::one());
    BoxCollider* twinB = MakeBox("TwinB", {6.0f, 0.0f, 0.0f}, Vector3::one());
    const std::vector<RaycastHit> rays = Physics::RaycastAll({0.0f, 0.0f, 0.0f}, Vector3::right());
    ASSERT_EQ(rays.size(), 4u);
    EXPECT_EQ(rays[0].collider, first);
    EXPECT_EQ(rays[1].collider, twinA);
    EXPECT_EQ(rays[2].collider, twinB);
    EXPECT_EQ(rays[3].collider, third);
    EXPECT_NEAR(rays[3].distance, 8.5f, 1e-4f);
    // The sphere's front ends at 7.2, short of Third's face at 8.5, so three hits remain.
    const std::vector<RaycastHit> spheres = Physics::SphereCastAll({0.0f, 0.0f, 0.0f}, 0.2f, Vector3::right(), 7.0f);
    ASSERT_EQ(spheres.size(), 3u);
    EXPECT_EQ(spheres[1].collider, twinA);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20.0f, 0.0f, 0.0f}, Vector3::left(), hit));
    EXPECT_EQ(hit.collider, third);
    // Both twins have their face at x = 6.5, one unit from the start.
    ASSERT_TRUE(Physics::Raycast({7.5f, 0.0f, 0.0f}, Vector3::left(), hit));
    EXPECT_EQ(hit.collider, twinA) << "equal distances: the collider that came first";
    EXPECT_TRUE(Physics::RaycastAll({0.0f, 5.0f, 0.0f}, Vector3::right()).empty());
}

TEST(Queries, EndlessCastsKeepTheirPrecisionAndDegenerateOnesMiss) {
    Runtime runtime;
    BoxCollider* box = MakeBox("Box", Vector3::zero(), Vector3::one());
    RaycastHit hit;
    // No length is given, so the cast is endless. Near 1000 a float moves in steps of about
    // 0.00006, so the tolerance of 0.001 leaves room for little more than ten steps of error.
    ASSERT_TRUE(Physics::Raycast({0.2f, 0.1f, -1000.0f}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 999.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
    // A zero direction, a negative or zero length and a line whose ends coincide all count as a
    // miss.
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, -5.0f}, Vector3::zero(), hit));
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, -5.0f}, Vector3::forward(), hit, -1.0f));
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, -0.5f}, Vector3::forward(), hit, 0.0f)) << "no length, on the face";
    EXPECT_FALSE(Physics::Linecast({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, -5.0f}, hit));
    EXPECT_FALSE(Physics::Raycast({0.0f, 50.0f, -5.0f}, Vector3::forward(), hit)) << "passes beside everything";
}

TEST(Queries, SizeAndPoseChangesAreSeenByTheNextQuery) {
    Runtime runtime;
    BoxCollider* box = MakeBox("Box", Vector3::zero(), Vector3::one());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-5f);
    // No simulation step follows; the next ray has to find the new top at 3 / 2 = 1.5.
    box->SetSize({1.0f, 3.0f, 1.0f});
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-5f);
    box->SetCenter({0.0f, 1.0f, 0.0f});
    box->transform()->SetLocalScale({1.0f, 2.0f, 1.0f});
    // The ray starts at 10 because the scaled top now lies at 5, where the earlier rays began.
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 5.0f, 1e-5f);  // (1 + 1.5) scaled by 2
    box->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    EXPECT_FALSE(Physics::Raycast({0.0f, 10.0f, 0.0f}, Vector3::down(), hit));
    box->SetEnabled(false);
    // This ray goes through the box's new place at z = 10, so only the disabled state can make it
    // miss.
    EXPECT_FALSE(Physics::Raycast({0.0f, 10.0f, 10.0f}, Vector3::down(), hit));
}

TEST(Queries, MeshFacesAreHitFromTheFrontOnly) {
    Runtime runtime;
    GameObject* object = GameObject::Create("Ground");
    auto* mesh = object->AddComponent<MeshCollider>();
    // A 2 x 2 quad at y = 1 whose winding faces up.
    ASSERT_TRUE(mesh->SetMesh({{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}, {0, 2, 1, 0, 3, 2}).ok());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.2f, 5.0f, 0.3f}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-5f);
    // The normal follows the winding: triangle 0, 2, 1 has the edges (2, 0, 2) and (2, 0, 0) from
    // its first corner, and their cross product (0, 4, 0) points up.
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_GE(hit.triangleIndex, 0);
    // Coming from below the ray meets the back of the quad and passes through.
    EXPECT_FALSE(Physics::Raycast({0.2f, -5.0f, 0.3f}, Vector3::up(), hit));
    RaycastHit sphere;
    ASSERT_TRUE(Physics::SphereCast({0.0f, 5.0f, 0.0f}, 0.5f, Vector3::down(), sphere));
    // The centre travels from 5 to 1.5, where a sphere of radius 0.5 touches y = 1.
    EXPECT_NEAR(sphere.distance, 3.5f, 0.002f);
    // Index 1 points past the only vertex.
    EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}}, {0, 0, 1}).ok());  // refused, the quad stays
    EXPECT_TRUE(Physics::Raycast({0.2f, 5.0f, 0.3f}, Vector3::down()));
    // Mirrored in y: the quad is at y = -1 and faces down, as a mirrored surface does.
    object->transform()->SetLocalScale({1.0f, -1.0f, 1.0f});
    // From above the ray now meets the back of the mirrored quad; the next one comes from below
    // and hits its front.
    EXPECT_FALSE(Physics::Raycast({0.2f, 5.0f, 0.3f}, Vector3::down(), hit));
    ASSERT_TRUE(Physics::Raycast({0.2f, -5.0f, 0.3f}, Vector3::up(), hit));
    EXPECT_NEAR(hit.point.y, -1.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f);
}

TEST(Queries, HitsOnABodyNameTheColliderTheBodyAndItsTransform) {
    Runtime runtime;
    Rigidbody* body = MakeBoxBody("Cart", {0.0f, 0.0f, 0.0f}, Vector3::one());
    body->SetIsKinematic(true);
    // Arm has a collider but no Rigidbody of its own, so its hits belong to the body on its
    // parent.
    GameObject* arm = GameObject::Create("Arm", body->transform());
    arm->transform()->SetLocalPosition({0.0f, 0.0f, 3.0f});
    auto* sphere = arm->AddComponent<SphereCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 3.0f}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_EQ(hit.rigidbody(), body);
    // This is the body's transform, not Arm's; only hit.collider tells which part was hit.
    EXPECT_EQ(hit.transform(), body->transform());
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, body->GetComponent<BoxCollider>());
    arm->SetLayer(8);
    // The layer is that of the collider's own object: Arm is masked out although Cart keeps its
    // layer.
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 3.0f}, Vector3::down(), hit, 10.0f, ~(1 << 8)));
    // The query covers z from 1.4 to 2.6, which reaches Arm's sphere at 2.5 but not Cart's box,
    // which ends at 0.5.
    EXPECT_EQ(Physics::OverlapSphere({0.0f, 0.0f, 2.0f}, 0.6f), (std::vector<Collider*>{sphere}));
}

TEST(Queries, BoundsAndClosestPoints) {
    Runtime runtime;
    BoxCollider* box =
        MakeBox("Box", {1.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, false, Quaternion::Euler(0.0f, 45.0f, 0.0f));
    const Bounds bounds = box->bounds();
    // Turned by 45 degrees, half extents of 1 and 1 add up to 2 * 0.707 = 1.414 along x.
    EXPECT_NEAR(bounds.extents.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(bounds.extents.y, 1.0f, 1e-5f);
    EXPECT_TRUE(box->ClosestPoint({1.2f, 0.1f, 0.0f}) == Vector3(1.2f, 0.1f, 0.0f)) << "inside";
    EXPECT_NEAR(box->ClosestPoint({1.0f, 5.0f, 0.0f}).y, 1.0f, 1e-5f);

    GameObject* object = GameObject::Create("Capsule");
    object->transform()->SetLocalScale({2.0f, 1.0f, 1.0f});
    auto* capsule = object->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(4.0f);
    capsule->SetDirection(0);  // along x, scaled by 2: 8 long, radius 0.5
    // The height takes the scale along its axis, 4 * 2 / 2 = 4, while the radius takes the scale
    // across it and stays 0.5.
    EXPECT_NEAR(capsule->bounds().extents.x, 4.0f, 1e-5f);
    EXPECT_NEAR(capsule->bounds().extents.y, 0.5f, 1e-5f);
    EXPECT_TRUE(capsule->ClosestPoint({10.0f, 0.0f, 0.0f}) == Vector3(4.0f, 0.0f, 0.0f));
    // The axis ends at x = 3.5, so x = 2 lies beside the straight part and the nearest point is
    // directly below.
    EXPECT_TRUE(capsule->ClosestPoint({2.0f, 3.0f, 0.0f}) == Vector3(2.0f, 0.5f, 0.0f));
    capsule->SetEnabled(false);
    // A disabled collider reports bounds without extent.
    EXPECT_TRUE(capsule->bounds().extents == Vector3::zero());
}

TEST(Queries, TheObserverRecordsEveryCast) {
    Runtime runtime;
    BoxCollider* wall = MakeBox("Wall", {5.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
    std::vector<QueryRecord> records;
    Physics::SetQueryObserver([&](const QueryRecord& record) { records.push_back(record); });
    Physics::Linecast({0.0f, 1.0f, 0.0f}, {10.0f, 1.0f, 0.0f}, 1 << 0);
    // The direction has length 3, and the record is expected to hold it normalised. The sphere
    // moves along z and passes the wall by, so this is also the recorded miss.
    Physics::SphereCast({0.0f, 1.0f, 0.0f}, 0.5f, {0.0f, 0.0f, 3.0f}, *std::make_unique<RaycastHit>(), 2.0f);
    Physics::OverlapBox({5.0f, 0.0f, 0.0f}, Vector3::one());
    Physics::SetQueryObserver(nullptr);
    // Made with the observer removed, so the count below stays at three.
    Physics::Raycast(Vector3::zero(), Vector3::right());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, QueryKind::Linecast);
    EXPECT_TRUE(records[0].origin == Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(records[0].end == Vector3(10.0f, 1.0f, 0.0f));
    EXPECT_TRUE(records[0].direction == Vector3::right());
    // A line has no length argument; the record derives it from the two ends.
    EXPECT_FLOAT_EQ(records[0].maxDistance, 10.0f);
    EXPECT_EQ(records[0].layerMask, 1);
    ASSERT_TRUE(records[0].hit);
    ASSERT_EQ(records[0].hits.size(), 1u);
    EXPECT_EQ(records[0].hits[0].collider, wall);
    EXPECT_EQ(records[1].kind, QueryKind::SphereCast);
    EXPECT_FLOAT_EQ(records[1].radius, 0.5f);
    EXPECT_TRUE(records[1].direction == Vector3::forward());
    EXPECT_FALSE(records[1].hit);
    EXPECT_TRUE(records[1].hits.empty());
    EXPECT_EQ(records[2].kind, QueryKind::OverlapBox);
    // Overlaps are recorded through colliders, casts through hits.
    EXPECT_EQ(records[2].colliders, (std::vector<Collider*>{wall}));
    EXPECT_STREQ(QueryKindName(records[2].kind), "OverlapBox");
}

TEST(Queries, TheScriptedCasterAnswersFromItsTable) {
    Runtime runtime;
    BoxCollider* wall = MakeBox("Wall", {5.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
    // Lies at y = 50, out of reach of the queries below, so a hit on it can only come from the
    // table.
    BoxCollider* ledge = MakeBox("Ledge", {0.0f, 50.0f, 0.0f}, Vector3::one());
    RaycastHit scripted;
    scripted.collider = ledge;
    scripted.point = {1.0f, 2.0f, 3.0f};
    scripted.normal = Vector3::up();
    scripted.distance = 0.5f;
    auto caster = std::make_shared<ScriptedCaster>();
    // Row 0 matches the kind together with both ends of the line.
    caster->WhenHit(QueryKind::Linecast, {0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, scripted);
    // Row 1 matches by predicate, whatever the centre and radius; its answer holds no ray hits and
    // one collider.
    caster->When([](const QueryRecord& q) { return q.kind == QueryKind::OverlapSphere; }, {{}, {wall}});
    Physics::SetScriptedCaster(caster);
    std::vector<QueryRecord> records;
    Physics::SetQueryObserver([&](const QueryRecord& record) { records.push_back(record); });

    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.collider, ledge);
    EXPECT_TRUE(hit.point == Vector3(1.0f, 2.0f, 3.0f));
    // The wall does lie on this ray, which shows that an unmatched query stays away from the
    // world.
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, Vector3::right(), hit)) << "no row: a miss, not the world";
    EXPECT_EQ(Physics::OverlapSphere({100.0f, 0.0f, 0.0f}, 1.0f), (std::vector<Collider*>{wall}));
    // From here on a query without a matching row goes to the world, so the same ray finds the
    // wall.
    caster->SetFallThrough(true);
    ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, Vector3::right(), hit));
    EXPECT_EQ(hit.collider, wall);
    // Counts go by row in the order the rows were added; the two raycasts matched neither.
    EXPECT_EQ(caster->answeredCount(0), 1);
    EXPECT_EQ(caster->answeredCount(1), 1);
    // The observer sees all four queries: two answered by the table, one miss and one passed on to
    // the world.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_TRUE(records[0].hit);
    EXPECT_EQ(records[0].hits.at(0).collider, ledge);
    EXPECT_FALSE(records[1].hit);
    EXPECT_EQ(records[3].hits.at(0).collider, wall);
    Physics::SetScriptedCaster(nullptr);
    // Without the caster the line from x = -1 to 9 is tested against the world again and crosses
    // the wall.
    EXPECT_TRUE(Physics::Linecast({-1.0f, 0.0f, 0.0f}, {9.0f, 0.0f, 0.0f}));
}

namespace engine::test {

// Queries see every transform write since the last one, however the write reached the collider:
// its own transform, a parent's, or a new parent.
TEST(Queries, SeeStaticCollidersMovedByThemselvesTheirParentsOrReparenting) {
    Runtime runtime;
    BoxCollider* box = MakeBox("Crate", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    GameObject* holder = GameObject::Create("Holder");
    GameObject* other = GameObject::Create("Other");
    // Probes one column from y = 5 down to -5, so a hit means that the crate covers this x within
    // 0.5.
    const auto hitX = [](float x) {
        RaycastHit hit;
        return Physics::Raycast(Vector3(x, 5.0f, 0.0f), Vector3::down(), hit, 10.0f);
    };
    EXPECT_TRUE(hitX(0.0f));
    box->transform()->SetPosition(Vector3(3.0f, 0.0f, 0.0f));
    // The crate's own move has to survive a later write to another object before the next query.
    other->transform()->SetPosition(Vector3(9.0f, 0.0f, 0.0f));  // an unrelated write in between
    EXPECT_FALSE(hitX(0.0f));
    EXPECT_TRUE(hitX(3.0f));

    // The holder is still at the origin here, so the crate stays at x = 3; moving the holder to -4
    // then takes it to -1.
    box->transform()->SetParent(holder->transform());
    holder->transform()->SetPosition(Vector3(-4.0f, 0.0f, 0.0f));
    EXPECT_TRUE(hitX(-1.0f)) << "moved with its new parent";
    // Half a turn about y flips the crate's offset from 3 to -3, and -4 - 3 = -7.
    holder->transform()->SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    EXPECT_TRUE(hitX(-7.0f)) << "turned about its parent";
    EXPECT_FALSE(hitX(-1.0f));
}

}  // namespace engine::test
