/*
 * Checks the answers of RayPrimitive against signed distances worked out separately. MakeShape
 * pairs a random Bullet shape with its distance function; the random test poses the shape, samples
 * that distance along a ray, and compares hit or miss, entry fraction and normal. One generator
 * with a fixed seed feeds sizes, poses and rays in turn, so adding or reordering a draw changes
 * the trials after it. A second test covers a shape that is refused.
 */
#include "engine/physics/RayShapes.h"

#include <btBulletCollisionCommon.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace {

using engine::detail::RayAnswer;
using engine::detail::RayPrimitive;
using engine::detail::RayShapeHit;

// A shape with its signed distance in its own frame (negative inside), the reference the closed
// forms are checked against.
struct TestShape {
    std::unique_ptr<btCollisionShape> shape;
    std::function<float(const btVector3&)> distance;
};

// Kinds 0 to 3 follow the order of the names array in the random test: sphere, box, capsule along
// y, capsule along z.
TestShape MakeShape(int kind, std::mt19937& random) {
    std::uniform_real_distribution<float> size(0.1f, 1.5f);
    switch (kind) {
        case 0: {
            const float radius = size(random);
            return {std::make_unique<btSphereShape>(radius),
                    [radius](const btVector3& p) { return p.length() - radius; }};
        }
        case 1: {
            const btVector3 half(size(random), size(random), size(random));
            auto box = std::make_unique<btBoxShape>(half);
            // Bullet counts a box's margin inside its half extents, so the distance below can use
            // the full size.
            box->setMargin(btScalar(0.01));
            return {std::move(box), [half](const btVector3& p) {
                        const btVector3 q(std::abs(p.x()) - half.x(), std::abs(p.y()) - half.y(),
                                          std::abs(p.z()) - half.z());
                        const btVector3 outside(std::max(q.x(), 0.0f), std::max(q.y(), 0.0f), std::max(q.z(), 0.0f));
                        // Outside, the first term is the distance to the nearest face, edge or
                        // corner; inside, the second is minus the depth to the nearest face. With
                        // half extents of 1, (2, 0, 0) gives 1 and (0.5, 0, 0) gives -0.5.
                        return outside.length() + std::min(std::max(q.x(), std::max(q.y(), q.z())), 0.0f);
                    }};
        }
        default: {
            const float radius = size(random) * 0.5f;
            const float height = size(random) * 2.0f;
            const int up = kind == 2 ? 1 : 2;
            std::unique_ptr<btCollisionShape> capsule;
            if (up == 1) {
                capsule = std::make_unique<btCapsuleShape>(radius, height);
            } else {
                capsule = std::make_unique<btCapsuleShapeZ>(radius, height);
            }
            return {std::move(capsule), [radius, height, up](const btVector3& p) {
                        btVector3 core(0, 0, 0);
                        // Bullet's capsule height runs between the cap centres, so the core
                        // segment ends at half the height and the radius comes on top.
                        core[up] = std::clamp(p[up], -height * 0.5f, height * 0.5f);
                        return (p - core).length() - radius;
                    }};
        }
    }
}

}  // namespace

TEST(RayShapes, EnterWhereTheSignedDistanceFirstTurnsNegative) {
    // Random rays at boxes, spheres and capsules (two axes) in random poses, checked against the
    // shapes' signed distance sampled along the ray: whether it hits, where it enters (on the
    // surface), the outward normal there, and that a ray starting inside misses. Grazes the
    // sampling cannot decide are skipped.
    constexpr int kSamples = 2000;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-3.0f, 3.0f);
    std::uniform_real_distribution<float> turn(-3.14159f, 3.14159f);
    const char* names[] = {"sphere", "box", "capsule", "capsuleZ"};
    for (int kind = 0; kind < 4; ++kind) {
        int hits = 0;
        int misses = 0;
        int inside = 0;
        for (int trial = 0; trial < 400; ++trial) {
            const TestShape test = MakeShape(kind, random);
            btQuaternion rotation;
            rotation.setEulerZYX(turn(random), turn(random), turn(random));
            const btTransform pose(rotation, btVector3(place(random), place(random), place(random)) * 0.3f);
            // Every tenth ray starts at the shape's centre, which guarantees 40 inside starts per
            // kind. These trials are odd and those aimed at the centre below are even, so no ray
            // gets the centre for both ends.
            const btVector3 from =
                trial % 10 == 1 ? pose.getOrigin() : btVector3(place(random), place(random), place(random));
            const btVector3 to =
                trial % 8 == 0 ? pose.getOrigin() : btVector3(place(random), place(random), place(random));
            // The pose only turns and moves, so a distance measured in the shape's frame is also
            // the world distance.
            const auto distanceAt = [&](float t) { return test.distance(pose.invXform(from + (to - from) * t)); };
            const std::string what = std::string(names[kind]) + " trial " + std::to_string(trial);

            RayShapeHit hit;
            const RayAnswer answer = RayPrimitive(*test.shape, pose, from, to, hit);
            ASSERT_NE(answer, RayAnswer::NotAPrimitive) << what;
            if (distanceAt(0) <= 0.0f) {
                EXPECT_EQ(answer, RayAnswer::Miss) << what << ": starts inside";
                ++inside;
                continue;
            }
            int first = -1;
            float closest = 1e9f;
            for (int i = 0; i <= kSamples; ++i) {
                const float d = distanceAt(static_cast<float>(i) / kSamples);
                closest = std::min(closest, d);
                if (d < 0.0f && first < 0) first = i;
            }
            const float length = (to - from).length();
            // Samples lie length / 2000 apart and the distance changes no faster than the point
            // moves, so the true minimum is at most a quarter of this threshold below the sampled
            // one. What falls between the two thresholds is skipped.
            if (closest > 1e-3f * length) {
                EXPECT_EQ(answer, RayAnswer::Miss) << what;
                ++misses;
            } else if (closest < -1e-3f * length) {
                ASSERT_EQ(answer, RayAnswer::Hit) << what;
                ++hits;
                // The entry lies between sample first - 1 and sample first: for first = 700,
                // between 0.3495 and 0.35. One and a half spacings leave room for rounding.
                EXPECT_NEAR(hit.fraction, static_cast<float>(first) / kSamples, 1.5f / kSamples) << what;
                const btVector3 point = from + (to - from) * hit.fraction;
                EXPECT_NEAR(test.distance(pose.invXform(point)), 0.0f, 1e-4f * std::max(length, 1.0f)) << what;
                EXPECT_NEAR(hit.normal.length(), 1.0f, 1e-4f) << what;
                const float step = 1e-3f;
                // A step along the true normal gains its whole length in distance; an inward
                // normal would make the distance negative.
                EXPECT_GT(test.distance(pose.invXform(point + hit.normal * step)), 0.5f * step) << what << ": outward";
                EXPECT_LT(hit.normal.dot(to - from), 0.0f) << what << ": against the ray";
            }
        }
        // Without these counts the test could pass with nearly all trials skipped or of one sort.
        EXPECT_GT(hits, 50) << names[kind];
        EXPECT_GT(misses, 50) << names[kind];
        EXPECT_GT(inside, 5) << names[kind];
    }
}

TEST(RayShapes, OtherShapesAreLeftToBullet) {
    RayShapeHit hit;
    // The ray runs straight through the cylinder, so the answer must come from the shape's type
    // and not from a miss.
    btCylinderShape cylinder(btVector3(1, 1, 1));
    EXPECT_EQ(RayPrimitive(cylinder, btTransform::getIdentity(), btVector3(0, 5, 0), btVector3(0, -5, 0), hit),
              RayAnswer::NotAPrimitive);
    btCapsuleShape capsule(0.5f, 2.0f);
    ASSERT_EQ(RayPrimitive(capsule, btTransform::getIdentity(), btVector3(0, 5, 0), btVector3(0, -5, 0), hit),
              RayAnswer::Hit);
    EXPECT_FLOAT_EQ(hit.fraction, (5.0f - 1.5f) / 10.0f) << "the capsule's cap top is at 1.5";
}
