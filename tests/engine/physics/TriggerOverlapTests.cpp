/*
 * Checks engine::detail::ConvexOverlap against answers worked out in other ways. Box pairs are
 * compared with a plain separating axis test at the very floats where the answer flips, and every
 * ordered pair of shape kinds is compared with a distance from Bullet's GJK solver. A last test
 * uses hand-placed shapes whose gaps can be read off the numbers. The random tests use fixed
 * seeds, and they count the cases they really exercised so that they cannot pass on empty work.
 */
#include "engine/physics/TriggerOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr btScalar kThreshold = btScalar(0.02);

// The kinds follow the order of the names array in the pair test, and any value above 2 gives a
// capsule along X. Sizes are half extents for boxes; capsules get a radius of 0.025 to 0.75 and a
// core length of 0.1 to 3.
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

// Centres within 2 of the origin on each axis, against sizes up to 1.5, give both overlapping and
// separate pairs in useful numbers.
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
    // Distance measures the cores without margins and returns false when they overlap. For a
    // sphere the core is its centre and the margin its radius: radii of 0.5 with centres 1.2 apart
    // give 1.2 - 0.5 - 0.5 = 0.2, and centres 0.9 apart give -0.1.
    if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result)) {
        return result.distance - a.getMargin() - b.getMargin();
    }
    btGjkEpaSolver2::Penetration(&a, poseA, &b, poseB, guess, result);
    // A marker for overlapping cores, not a measured depth. The caller only asks whether the
    // distance is below 0.005.
    return -btScalar(1);
}

// Box against box, the fifteen separating axes one at a time, the first box grown by `grow`.
bool BoxesOverlapOneAxisAtATime(const btBoxShape& boxA, const btTransform& poseA, const btBoxShape& boxB,
                                const btTransform& poseB, btScalar grow) {
    // Growing the half extents moves faces out by grow but corners by up to the square root of 3
    // times as much, about 0.035 for a threshold of 0.02. The pair test's gap limit of 0.04 stays
    // above that.
    const btVector3 halfA = boxA.getHalfExtentsWithMargin() + btVector3(grow, grow, grow);
    const btVector3 halfB = boxB.getHalfExtentsWithMargin();
    // Everything is worked out in the first box's frame: r[i][j] is the dot product of A's axis i
    // and B's axis j, and t is the offset between the centres. In Bullet, vector times matrix
    // applies the transpose, which here is the inverse rotation.
    const btMatrix3x3 r = poseA.getBasis().transposeTimes(poseB.getBasis());
    const btVector3 t = (poseB.getOrigin() - poseA.getOrigin()) * poseA.getBasis();
    btScalar abs[3][3];
    for (int i = 0; i < 3; ++i) {
        // With nearly parallel edges the cross axes shrink towards zero and both sides of their
        // comparison become rounding noise. The small term keeps that noise from being taken for a
        // gap.
        for (int j = 0; j < 3; ++j) abs[i][j] = std::abs(r[i][j]) + btScalar(1e-6);
    }
    // A's face axes. For aligned boxes of half extent 1 and grow 0.02 the limit is about 2.02, so
    // an offset of 2.015 overlaps and 2.03 does not.
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = halfB[0] * abs[i][0] + halfB[1] * abs[i][1] + halfB[2] * abs[i][2];
        if (std::abs(t[i]) > halfA[i] + rb) return false;
    }
    // B's face axes; column j of r is that axis in A's frame, so the offset is projected onto it
    // with a dot product.
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = halfA[0] * abs[0][j] + halfA[1] * abs[1][j] + halfA[2] * abs[2][j];
        const btScalar distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(distance) > ra + halfB[j]) return false;
    }
    // The nine cross products of an edge of A and an edge of B. Each is perpendicular to both its
    // edges, so halfA[i] and halfB[j] drop out. The axes are not normalised, which is fine because
    // both sides of the comparison scale alike.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const btScalar ra = halfA[i1] * abs[i2][j] + halfA[i2] * abs[i1][j];
            const btScalar rb = halfB[j1] * abs[i][j2] + halfB[j2] * abs[i][j1];
            const btScalar distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(distance) > ra + rb) return false;
        }
    }
    // Convex boxes with no separating axis among these fifteen must meet. The comparisons are
    // strict, so exact touching counts as overlap.
    return true;
}

}  // namespace

TEST(TriggerOverlap, BoxPairsAnswerAsTheirAxesTestedOneAtATime) {
    // The axes are tested several at a time; the answer must be the same to the last bit of a
    // pose, so boxes are slid apart along random directions and probed around where they part,
    // nearly parallel ones (edge axes close to zero) included.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> size(0.02f, 1.5f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> tilt(-0.002f, 0.002f);
    int flips = 0;
    for (int trial = 0; trial < 600; ++trial) {
        btBoxShape boxA(btVector3(size(random), size(random), size(random)));
        btBoxShape boxB(btVector3(size(random), size(random), size(random)));
        // The first box keeps Bullet's default margin, so the pair also shows that the answer
        // rests on the full extents and not on the margins.
        boxB.setMargin(btScalar(0.01));
        const btTransform poseA = RandomPose(random);
        btTransform poseB = RandomPose(random);
        if (trial % 3 == 0) {  // nearly parallel
            btQuaternion nudge;
            nudge.setEulerZYX(tilt(random), tilt(random), tilt(random));
            poseB.setBasis(poseA.getBasis() * btMatrix3x3(nudge));
        }
        const btVector3 direction = btVector3(unit(random), unit(random), unit(random)).normalized();
        // Keeps poseB's rotation and replaces its origin, so distance is the only thing that
        // varies within a trial.
        auto placed = [&](btScalar distance) {
            btTransform pose = poseB;
            pose.setOrigin(poseA.getOrigin() + direction * distance);
            return pose;
        };
        btCollisionObject a;
        btCollisionObject b;
        a.setCollisionShape(&boxA);
        b.setCollisionShape(&boxB);
        a.setWorldTransform(poseA);
        auto check = [&](btScalar distance) {
            b.setWorldTransform(placed(distance));
            // The pose is read back from b so that both tests see the same floats. An empty
            // optional compares unequal to either answer and fails as well.
            const bool expected = BoxesOverlapOneAxisAtATime(boxA, poseA, boxB, b.getWorldTransform(), kThreshold);
            EXPECT_EQ(engine::detail::ConvexOverlap(a, b, kThreshold), std::optional<bool>(expected))
                << "trial " << trial << " at " << distance;
            return expected;
        };
        // Bisect to where the answer flips, then probe the floats around it.
        btScalar inside = 0;
        // A half extent of at most 1.5 puts a corner at most 2.6 from its centre, so two boxes
        // reach about 5.2 and are clearly apart at 8. At 0 the centres coincide and the boxes must
        // overlap.
        btScalar outside = 8;
        if (!check(inside) || check(outside)) continue;
        // The answer holds at inside and fails at outside throughout. Along a line, convex shapes
        // part only once, so halving closes in on that one flip; 40 halvings of 8 go below float
        // resolution.
        for (int step = 0; step < 40; ++step) {
            const btScalar middle = (inside + outside) / 2;
            (check(middle) ? inside : outside) = middle;
        }
        btScalar probe = inside;
        // Steps back 8 floats, so the 16 checks that follow run from 8 below the flip to 7 above
        // it.
        for (int k = 0; k < 8; ++k) probe = std::nextafter(probe, btScalar(-1));
        for (int k = 0; k < 16; ++k, probe = std::nextafter(probe, btScalar(9))) check(probe);
        ++flips;
    }
    EXPECT_GT(flips, 500);
}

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
                // btCollisionObject keeps only a raw pointer to its shape, so the owning pointers
                // must stay in scope while the objects are used.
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
                // Reading *answer below is valid only with a value present, so a missing one ends
                // the test here.
                ASSERT_TRUE(answer.has_value()) << pair;
                // Distances from 0.005 to 0.04 are left unjudged and uncounted, because there the
                // answer may differ between pairs near the threshold.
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
        // The box adds its half extent of 1 to the other's 1; the sphere and the capsule, whose
        // core runs along Y, add a radius of 0.5. The gaps along X are then 0.015, within the
        // threshold, and 0.03, beyond it.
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
