#include "engine/physics/TriggerOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace {

constexpr btScalar kThreshold = btScalar(0.02);

std::unique_ptr<btConvexShape> MakeShape(int kind, std::mt19937& random) {
    std::uniform_real_distribution<float> size(0.05f, 1.5f);
    switch (kind) {
        case 0:
            return std::make_unique<btSphereShape>(size(random));
        case 1: {
            auto box = std::make_unique<btBoxShape>(btVector3(size(random), size(random), size(random)));
            box->setMargin(btScalar(0.01));
            return box;
        }
        case 2:
            return std::make_unique<btCapsuleShape>(size(random) * 0.5f, size(random) * 2.0f);
        default:
            return std::make_unique<btCapsuleShapeX>(size(random) * 0.5f, size(random) * 2.0f);
    }
}

btTransform RandomPose(std::mt19937& random) {
    std::uniform_real_distribution<float> place(-2.0f, 2.0f);
    std::uniform_real_distribution<float> turn(-3.14159f, 3.14159f);
    btQuaternion rotation;
    rotation.setEulerZYX(turn(random), turn(random), turn(random));
    return btTransform(rotation, btVector3(place(random), place(random), place(random)));
}

// The distance between the full shapes (negative: they overlap), from GJK and EPA on the cores.
btScalar ReferenceDistance(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                           const btTransform& poseB) {
    btGjkEpaSolver2::sResults result;
    const btVector3 guess(1, 0, 0);
    if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result)) {
        return result.distance - a.getMargin() - b.getMargin();
    }
    btGjkEpaSolver2::Penetration(&a, poseA, &b, poseB, guess, result);
    return -btScalar(1);
}

}  // namespace

TEST(TriggerOverlap, AgreesWithTheDistanceOfTheShapesForEveryPairOfKinds) {
    // Spheres, boxes and capsules along two axes, in random sizes and poses: an overlap (or a
    // distance below the threshold) must be reported, and a clear gap must not. Box against box
    // may say yes up to about 1.7 thresholds apart, near edges and corners.
    std::mt19937 random(7);
    const char* names[] = {"sphere", "box", "capsule", "capsuleX"};
    for (int kindA = 0; kindA < 4; ++kindA) {
        for (int kindB = 0; kindB < 4; ++kindB) {
            int overlaps = 0;
            int gaps = 0;
            for (int trial = 0; trial < 400; ++trial) {
                const auto shapeA = MakeShape(kindA, random);
                const auto shapeB = MakeShape(kindB, random);
                btCollisionObject a;
                btCollisionObject b;
                a.setCollisionShape(shapeA.get());
                b.setCollisionShape(shapeB.get());
                a.setWorldTransform(RandomPose(random));
                b.setWorldTransform(RandomPose(random));
                const btScalar distance =
                    ReferenceDistance(*shapeA, a.getWorldTransform(), *shapeB, b.getWorldTransform());
                const std::optional<bool> answer = engine::detail::ConvexOverlap(a, b, kThreshold);
                const std::string pair = std::string(names[kindA]) + " and " + names[kindB];
                ASSERT_TRUE(answer.has_value()) << pair;
                if (distance < btScalar(0.005)) {
                    EXPECT_TRUE(*answer) << pair << " at distance " << distance;
                    ++overlaps;
                } else if (distance > btScalar(0.04)) {
                    EXPECT_FALSE(*answer) << pair << " at distance " << distance;
                    ++gaps;
                }
            }
            EXPECT_GT(overlaps, 20) << names[kindA] << " and " << names[kindB];
            EXPECT_GT(gaps, 20) << names[kindA] << " and " << names[kindB];
        }
    }
}

TEST(TriggerOverlap, TouchingWithinTheThresholdCountsAndJustBeyondDoesNot) {
    btBoxShape box(btVector3(1, 1, 1));
    btSphereShape sphere(0.5f);
    btCapsuleShape capsule(0.5f, 1.0f);
    btCollisionObject boxObject;
    btCollisionObject other;
    boxObject.setCollisionShape(&box);
    boxObject.setWorldTransform(btTransform::getIdentity());
    for (btCollisionShape* shape : {static_cast<btCollisionShape*>(&sphere), static_cast<btCollisionShape*>(&capsule),
                                    static_cast<btCollisionShape*>(&box)}) {
        other.setCollisionShape(shape);
        const btScalar reach = shape == &box ? btScalar(2) : btScalar(1.5);  // centre distance at touching
        other.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(reach + 0.015f, 0, 0)));
        EXPECT_EQ(engine::detail::ConvexOverlap(boxObject, other, kThreshold), std::optional<bool>(true));
        other.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(reach + 0.03f, 0, 0)));
        EXPECT_EQ(engine::detail::ConvexOverlap(boxObject, other, kThreshold), std::optional<bool>(false));
        other.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.2f, 0.1f, 0)));
        EXPECT_EQ(engine::detail::ConvexOverlap(other, boxObject, kThreshold), std::optional<bool>(true))
            << "deep inside, either order";
    }
}
