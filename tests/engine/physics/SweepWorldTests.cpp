// The layer's sweeps against Bullet's own world sweep on one course: turned boxes, spheres and
// capsules over a terrain mesh. The layer answers primitives in closed form, passes over mesh
// triangles out of reach and sweeps meshes last, as far as the nearest hit; none of it may change
// what is hit.
#include "PhysicsFixtures.h"

#include "engine/math/Random.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kGap = 0.001f;  // m: Bullet stops a sweep within this of touching

// Random::InitState makes the course the same on every run. ASSERT_TRUE expands to a bare return
// on failure, so this function has to return void.
void BuildCourse() {
    Random::InitState(21);
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    constexpr int kCells = 24;
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) {
            // The grid has 25 by 25 vertices, half a metre apart, covering -6 to 6 on X and Z,
            // with heights within 0.25 of zero.
            vertices.emplace_back(-6.0f + x * 0.5f, 0.25f * std::sin(x * 0.7f) * std::cos(z * 0.5f), -6.0f + z * 0.5f);
        }
    }
    for (int z = 0; z < kCells; ++z) {
        for (int x = 0; x < kCells; ++x) {
            // The index of the cell's first corner; a row holds kCells + 1 = 25 vertices. For z =
            // 1 and x = 2 it is 27, which gives the triangles 27, 52, 28 and 28, 52, 53. Both are
            // wound so that the cross product of their edges points up; a new triangle has to keep
            // that order.
            const int a = z * (kCells + 1) + x;
            triangles.insert(triangles.end(), {a, a + kCells + 1, a + 1, a + 1, a + kCells + 1, a + kCells + 2});
        }
    }
    ASSERT_TRUE(GameObject::Create("Terrain")->AddComponent<MeshCollider>()->SetMesh(vertices, triangles));
    // Centres stay within 5 of the middle, inside the terrain's 6, and start at 0.4, above its
    // highest point of 0.25. Obstacles may overlap each other and the ground.
    const auto place = [](GameObject* object) {
        object->transform()->SetPositionAndRotation(
            {Random::Range(-5.0f, 5.0f), Random::Range(0.4f, 2.5f), Random::Range(-5.0f, 5.0f)},
            Quaternion::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f)));
    };
    for (int i = 0; i < 12; ++i) {
        GameObject* box = GameObject::Create("Box");
        place(box);
        box->AddComponent<BoxCollider>()->SetSize(
            {Random::Range(0.3f, 2.0f), Random::Range(0.2f, 1.0f), Random::Range(0.3f, 2.0f)});
        GameObject* sphere = GameObject::Create("Sphere");
        place(sphere);
        sphere->AddComponent<SphereCollider>()->SetRadius(Random::Range(0.2f, 0.8f));
        GameObject* capsule = GameObject::Create("Capsule");
        place(capsule);
        auto* collider = capsule->AddComponent<CapsuleCollider>();
        collider->SetRadius(Random::Range(0.2f, 0.5f));
        collider->SetHeight(Random::Range(1.2f, 2.5f));
        // Four of the twelve capsules get each direction value, 0, 1 and 2.
        collider->SetDirection(i % 3);
    }
    // The test also sweeps the Bullet world directly, so the poses set above have to be in it
    // before the first cast.
    Physics::SyncTransforms();
}

// Bullet's world sweep, leaving out hits at the start as the layer does.
struct BulletHits final : btCollisionWorld::ConvexResultCallback {
    // When false, fractions and objects hold at most one entry, the nearest hit. When true, they
    // gain an entry for each result Bullet reports past the start.
    bool all = false;
    std::vector<float> fractions;
    std::vector<const btCollisionObject*> objects;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        // Handing back the unchanged limit keeps a contact at the start from ending the sweep, so
        // a later hit on another object is still found.
        if (result.m_hitFraction <= 0) return m_closestHitFraction;
        if (all || fractions.empty()) {
            fractions.push_back(result.m_hitFraction);
            objects.push_back(result.m_hitCollisionObject);
        } else if (result.m_hitFraction < fractions.front()) {
            fractions.front() = result.m_hitFraction;
            objects.front() = result.m_hitCollisionObject;
        }
        // The return value and m_closestHitFraction tell Bullet how far it still needs to look. In
        // all mode the limit stays at its initial 1, since lowering it would cut off the objects
        // behind the first hit.
        return all ? m_closestHitFraction : (m_closestHitFraction = result.m_hitFraction);
    }
};

// The zeros choose the cast: a positive halfHeight means a capsule, otherwise a positive radius
// means a sphere, otherwise a box. A new entry must leave the fields of the other kinds at zero.
struct Shape {
    const char* name;
    float radius;      // sphere, capsule
    float halfHeight;  // capsule core
    Vector3 boxHalf;   // box
};

}  // namespace

TEST(SweepWorld, SpheresCapsulesAndBoxesHitWhatBulletsSweepHits) {
    // Single and All forms of each swept shape, down onto the terrain, level among the obstacles
    // and slanted. Closed-form hits may come up to Bullet's millimetre apart along the normal, so a
    // graze may go either way: a few such casts are allowed, and every shared hit must agree.
    Runtime runtime;
    BuildCourse();
    const btCollisionWorld& world = PhysicsWorld::Get().bullet();
    const Shape shapes[] = {
        {"sphere", 0.3f, 0.0f, {}}, {"capsule", 0.3f, 0.5f, {}}, {"box", 0.0f, 0.0f, {0.3f, 0.2f, 0.25f}}};
    // Seeding again separates the casts from the course, so a change in how many numbers
    // BuildCourse draws does not shift them. The sequence runs on across the three shapes, so each
    // gets casts of its own.
    Random::InitState(8);
    for (const Shape& shape : shapes) {
        int compared = 0;
        int grazes = 0;
        for (int i = 0; i < 300; ++i) {
            const Vector3 origin(Random::Range(-5.0f, 5.0f), Random::Range(0.6f, 3.0f), Random::Range(-5.0f, 5.0f));
            Vector3 direction =
                i % 3 == 0 ? Vector3(0.0f, -1.0f, 0.0f)
                           : Vector3(Random::Range(-1.0f, 1.0f), i % 3 == 1 ? 0.0f : -0.5f, Random::Range(-1.0f, 1.0f));
            // Unit length is needed because direction * distance below must be exactly distance
            // long; otherwise Bullet's fractions would not convert to metres.
            direction = direction.normalized();
            const float distance = Random::Range(1.0f, 6.0f);
            const Quaternion turn = Quaternion::Euler(Random::Range(-40.0f, 40.0f), Random::Range(0.0f, 360.0f), 0.0f);
            // The layer takes a capsule as the two end centres of its core, while Bullet takes a
            // core length along local Y plus a rotation. With halfHeight 0.5 both describe a core
            // 1.0 long, turned by the same quaternion.
            const Vector3 half = turn * Vector3(0.0f, shape.halfHeight, 0.0f);
            const std::string what = std::string(shape.name) + " cast " + std::to_string(i);

            RaycastHit hit;
            bool found = false;
            std::vector<RaycastHit> hits;
            btSphereShape sphere(shape.radius);
            btCapsuleShape capsule(shape.radius, 2.0f * shape.halfHeight);
            btBoxShape box(detail::ToBt(shape.boxHalf));
            // Bullet keeps a box's margin inside its half extents, so the outer size stays as
            // given and only the rounding at edges and corners shrinks.
            box.setMargin(0.01f);
            const btConvexShape* raw = &sphere;
            if (shape.halfHeight > 0.0f) {
                raw = &capsule;
                found = Physics::CapsuleCast(origin - half, origin + half, shape.radius, direction, hit, distance);
                hits = Physics::CapsuleCastAll(origin - half, origin + half, shape.radius, direction, distance);
            } else if (shape.radius > 0.0f) {
                found = Physics::SphereCast(origin, shape.radius, direction, hit, distance);
                hits = Physics::SphereCastAll(origin, shape.radius, direction, distance);
            } else {
                raw = &box;
                found = Physics::BoxCast(origin, shape.boxHalf, direction, hit, turn, distance);
                hits = Physics::BoxCastAll(origin, shape.boxHalf, direction, turn, distance);
            }
            const btTransform from(detail::ToBt(turn), detail::ToBt(origin));
            // Both ends share one rotation, so the sweep is a pure translation and a fraction of
            // 0.25 over 4 m means a hit at 1 m.
            const btTransform to(detail::ToBt(turn), detail::ToBt(origin + direction * distance));
            BulletHits nearest;
            world.convexSweepTest(raw, from, to, nearest);
            BulletHits every;
            every.all = true;
            world.convexSweepTest(raw, from, to, every);

            // Either kind of disagreement, hit against miss or a different number of hits, makes
            // the cast a graze. Past this check the two lists have equal length, which the
            // indexing below relies on.
            if (found != !nearest.fractions.empty() || hits.size() != every.fractions.size()) {
                ++grazes;
                continue;
            }
            ++compared;
            if (found) {
                EXPECT_NEAR(hit.distance, nearest.fractions.front() * distance, 0.02f) << what;
                // The share of the motion that goes against the surface normal. A gap along the
                // normal grows by its inverse along the path: head on the tolerance is 1.1 mm, at
                // 0.5 it is 2.1 mm. The floor of 0.1 avoids a division by zero and caps the
                // tolerance at 10.1 mm.
                const float closing = std::max(-Vector3::Dot(direction, hit.normal), 0.1f);
                EXPECT_NEAR(hit.distance, nearest.fractions.front() * distance, kGap / closing + 1e-4f) << what;
            }
            std::vector<float> bulletDistances;
            for (const float fraction : every.fractions) bulletDistances.push_back(fraction * distance);
            // Bullet reports hits in no order of distance, so its list is sorted before hits are
            // paired by rank. Only distances are compared, not which object was hit; the layer's
            // own order is checked separately below.
            std::sort(bulletDistances.begin(), bulletDistances.end());
            for (std::size_t k = 0; k < hits.size(); ++k) {
                EXPECT_NEAR(hits[k].distance, bulletDistances[k], 0.02f) << what << " hit " << k;
            }
            for (std::size_t k = 1; k < hits.size(); ++k) {
                EXPECT_LE(hits[k - 1].distance, hits[k].distance) << what << ": sorted";
            }
        }
        // Every cast adds to one of the two counters, so they sum to 300 and three grazes leave
        // 297 compared.
        EXPECT_LE(grazes, 3) << shape.name;
        EXPECT_GT(compared, 290) << shape.name;
    }
}

}  // namespace engine
