// The query layer's own walk of the broadphase trees must meet objects exactly as Bullet's ray walk
// reports them: ties between equal hits and the order of All hits depend on it.
#include "PhysicsFixtures.h"

#include "engine/math/Random.h"
#include "engine/physics/BroadphaseWalk.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Still boxes, spheres and capsules (the fixed tree, once the broadphase has settled) and falling
// bodies (the moving one).
void BuildCourse() {
    Random::InitState(5);
    test::MakeFloor();
    for (int i = 0; i < 60; ++i) {
        const Vector3 at(Random::Range(-15.0f, 15.0f), Random::Range(0.5f, 6.0f), Random::Range(-15.0f, 15.0f));
        const Quaternion turn = Quaternion::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), 0.0f);
        switch (i % 4) {
            case 0:
                test::MakeBox("Box", at, {Random::Range(0.3f, 3.0f), Random::Range(0.2f, 1.0f), 1.0f}, false, turn);
                break;
            case 1: {
                GameObject* sphere = GameObject::Create("Sphere");
                sphere->transform()->SetPosition(at);
                sphere->AddComponent<SphereCollider>()->SetRadius(Random::Range(0.2f, 1.0f));
                break;
            }
            case 2:
                test::MakeCapsuleBody("Falling", at + Vector3(0.0f, 4.0f, 0.0f));
                break;
            default:
                test::MakeBoxBody("Crate", at + Vector3(0.0f, 4.0f, 0.0f), {0.6f, 0.6f, 0.6f});
                break;
        }
    }
    Physics::SyncTransforms();
    Physics::SetAutoSimulation(false);
    for (int step = 0; step < 20; ++step) Physics::Simulate(0.02f);
}

// Bullet's own walk, object by object.
struct Recorder final : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*> met;
    bool process(const btBroadphaseProxy* proxy) override {
        met.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

Recorder BulletWalk(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                    const btVector3& low, const btVector3& high) {
    Recorder recorder;
    btVector3 direction = to - from;
    direction.normalize();
    for (int axis = 0; axis < 3; ++axis) {
        recorder.m_rayDirectionInverse[axis] =
            direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[axis];
        recorder.m_signs[axis] = recorder.m_rayDirectionInverse[axis] < btScalar(0);
    }
    recorder.m_lambda_max = direction.dot(to - from);
    const_cast<btDbvtBroadphase&>(broadphase).rayTest(from, to, recorder, low, high);
    return recorder;
}

}  // namespace

TEST(BroadphaseWalk, MeetsObjectsInBulletsOrder) {
    Runtime runtime;
    BuildCourse();
    const auto& broadphase = *static_cast<const btDbvtBroadphase*>(PhysicsWorld::Get().bullet().getBroadphase());
    ASSERT_NE(broadphase.m_sets[0].m_root, nullptr) << "the moving tree is walked";
    ASSERT_NE(broadphase.m_sets[1].m_root, nullptr) << "the fixed tree is walked";

    Random::InitState(9);
    int compared = 0;
    for (int i = 0; i < 200; ++i) {
        const btVector3 from(Random::Range(-16.0f, 16.0f), Random::Range(0.2f, 8.0f), Random::Range(-16.0f, 16.0f));
        btVector3 along(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 0.3f), Random::Range(-1.0f, 1.0f));
        if (i % 5 == 0) along = btVector3(0, -1, 0);  // straight down: two zero components
        const btVector3 to = from + along.normalized() * Random::Range(1.0f, 40.0f);
        const bool sweep = i % 2 == 1;
        const btVector3 grow = sweep ? btVector3(0.4f, 0.9f, 0.4f) : btVector3(0, 0, 0);
        const std::string what = std::string(sweep ? "sweep " : "ray ") + std::to_string(i);
        const detail::BroadphaseCast cast =
            sweep ? detail::BroadphaseCast::Sweep(from, to, -grow, grow) : detail::BroadphaseCast::Ray(from, to);
        const std::vector<const btCollisionObject*> bullet = BulletWalk(broadphase, from, to, -grow, grow).met;

        // The whole length: the same objects in the same order.
        std::vector<const btCollisionObject*> met;
        cast.Walk(broadphase, [&](btCollisionObject* object) {
            met.push_back(object);
            return true;
        });
        EXPECT_EQ(met, bullet) << what;
        // Subtrees deeper than its stack: walked by recursion, in the same order.
        met.clear();
        cast.Walk<2>(broadphase, [&](btCollisionObject* object) {
            met.push_back(object);
            return true;
        });
        EXPECT_EQ(met, bullet) << what << ", two-node stack";

        // A visit that says so ends the walk, in either tree.
        if (bullet.empty()) continue;
        ++compared;
        const std::size_t stop = static_cast<std::size_t>(i) % bullet.size();
        met.clear();
        cast.Walk(broadphase, [&](btCollisionObject* object) {
            met.push_back(object);
            return met.size() <= stop;
        });
        EXPECT_EQ(met, std::vector<const btCollisionObject*>(bullet.begin(), bullet.begin() + stop + 1)) << what;
    }
    EXPECT_GT(compared, 120) << "casts that meet something";
}

}  // namespace engine
