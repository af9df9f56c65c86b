/*
 * Checks the closed-form capsule-box collision against two independent references. Contacts runs
 * one detection pass in a throwaway Bullet world, with or without the closed form registered, and
 * the first test compares the two answers over random poses. The second test holds
 * ClosestSegmentBox against a brute-force walk along the segment, measured with
 * SquaredDistanceToBox. Trials a reference cannot judge are skipped, so both tests end by
 * requiring a minimum number of real comparisons.
 */
#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <btBulletCollisionCommon.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Works in the box's own space, centred on the origin. A point inside gives exactly 0. For p = (3,
// 0, 2) and half = (1, 1, 1) the sum is 4 + 0 + 1 = 5.
float SquaredDistanceToBox(const btVector3& p, const btVector3& half) {
    float sum = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float outside = std::abs(p[axis]) - half[axis];
        if (outside > 0) sum += outside * outside;
    }
    return sum;
}

struct Contact {
    float distance;
    btVector3 normal;
    btVector3 onB;
};

// The contact points one detection pass gives a capsule and a box, with Bullet's own algorithm or
// with the closed form registered for the pair; `boxFirst` puts the box first in the pair.
std::vector<Contact> Contacts(bool closedForm, bool boxFirst, const btTransform& capsulePose,
                              const btTransform& boxPose, float radius, float height, const btVector3& half) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btGjkEpaPenetrationDepthSolver deep;
    // Bullet looks up an algorithm by the ordered pair of shape types, so each order needs its own
    // creator. The dispatcher keeps only pointers to them, so they must live through the detection
    // pass.
    engine::detail::CapsuleBoxAlgorithm::CreateFunc capsuleBox(&deep, false);
    engine::detail::CapsuleBoxAlgorithm::CreateFunc boxCapsule(&deep, true);
    if (closedForm) {
        dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxCapsule);
    }
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    btCapsuleShape capsule(radius, height);
    btBoxShape box(half);
    box.setMargin(0.01f);
    btCollisionObject capsuleObject;
    btCollisionObject boxObject;
    capsuleObject.setCollisionShape(&capsule);
    capsuleObject.setWorldTransform(capsulePose);
    boxObject.setCollisionShape(&box);
    boxObject.setWorldTransform(boxPose);
    // The first object added is the first of the pair.
    world.addCollisionObject(boxFirst ? &boxObject : &capsuleObject);
    world.addCollisionObject(boxFirst ? &capsuleObject : &boxObject);
    world.performDiscreteCollisionDetection();
    std::vector<Contact> contacts;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        // Bullet's normal points from body B to body A. With the box as A it runs from the capsule
        // to the box and has to be negated.
        const bool boxIsB = manifold->getBody1() == &boxObject;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // Always as the box's point with the normal from the box toward the capsule.
            contacts.push_back({point.getDistance(), boxIsB ? point.m_normalWorldOnB : -point.m_normalWorldOnB,
                                boxIsB ? point.getPositionWorldOnB() : point.getPositionWorldOnA()});
        }
    }
    // The objects are declared after the world and so are destroyed before it; left in, the
    // world's destructor would reach them when they are gone.
    world.removeCollisionObject(&capsuleObject);
    world.removeCollisionObject(&boxObject);
    return contacts;
}

}  // namespace

TEST(CapsuleBox, ContactsMatchBulletsGeneralAlgorithmInEitherOrder) {
    // Capsules near boxes, upright (as runners) or turned, clear or touching but not reaching into
    // the box's core (those go through Bullet's algorithm anyway): the same contact, measured
    // from the box's rounded core, as Bullet's convex test gives.
    std::mt19937 random(9);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> size(0.2f, 2.0f);
    int compared = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        const btVector3 half(size(random), size(random) * 0.5f, size(random));
        const float radius = size(random) * 0.25f;
        const float height = size(random);
        btQuaternion boxTurn;
        boxTurn.setEulerZYX(unit(random), unit(random), unit(random));
        const btTransform boxPose(boxTurn, btVector3(unit(random), unit(random), unit(random)));
        btQuaternion capsuleTurn = btQuaternion::getIdentity();
        if (trial % 3 != 0) capsuleTurn.setEulerZYX(3.0f * unit(random), 3.0f * unit(random), 3.0f * unit(random));
        // Somewhere just off the box's surface, in a random direction from its centre.
        btVector3 direction(unit(random), unit(random), unit(random));
        if (direction.length2() < 1e-4f) direction = btVector3(0, 1, 0);
        direction.normalize();
        // half.length() is the distance to a corner. With half = (1, 0.5, 1), radius 0.25 and
        // height 1 the centre lies 1.75 to 2.25 m out, and a capsule pointing at the box reaches
        // in to between 1 and 1.5 m.
        btVector3 place = boxPose(direction * (half.length() + radius + height * 0.5f * std::abs(unit(random))));
        const btTransform capsulePose(capsuleTurn, place);
        const bool boxFirst = trial % 2 == 1;
        const auto bullet = Contacts(false, boxFirst, capsulePose, boxPose, radius, height, half);
        const auto closed = Contacts(true, boxFirst, capsulePose, boxPose, radius, height, half);
        const std::string what = "trial " + std::to_string(trial);
        if (bullet.size() != 1) continue;  // clear of each other, or deep enough for the penetration solve
        ++compared;
        ASSERT_FALSE(closed.empty()) << what << " at distance " << bullet[0].distance;
        const Contact& ours = closed.front();
        EXPECT_NEAR(ours.distance, bullet[0].distance, 1e-3f) << what;
        EXPECT_GT(ours.normal.dot(bullet[0].normal), 0.999f) << what;
        // The closed form may return several contacts where Bullet gave one, and its first need
        // not be the same point. Each extra contact allows 5 cm more, so two give 0.052 m.
        EXPECT_LT((ours.onB - bullet[0].onB).length(), 2e-3f + 0.05f * (closed.size() - 1)) << what;
    }
    EXPECT_GT(compared, 100);
}

TEST(CapsuleBox, TheClosestPointsOfASegmentAndABoxMatchADenseSearch) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-3.0f, 3.0f);
    std::uniform_real_distribution<float> size(0.1f, 2.0f);
    int separated = 0;
    int touching = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        const btVector3 half(size(random), size(random), size(random));
        btVector3 from(place(random), place(random), place(random));
        btVector3 to(place(random), place(random), place(random));
        if (trial % 5 == 0) to = from + btVector3(0, place(random), 0);  // upright, as runners stand
        // In every 35th trial this line and the one above both apply and `to` equals `from`, which
        // covers a segment of zero length.
        if (trial % 7 == 0) to = btVector3(to.x(), from.y(), from.z());  // along an axis
        constexpr int kSamples = 4000;
        float best = 1e9f;
        for (int i = 0; i <= kSamples; ++i) {
            best = std::min(best, SquaredDistanceToBox(from + (to - from) * (float(i) / kSamples), half));
        }
        const auto closest = engine::detail::ClosestSegmentBox(from, to, half);
        const std::string what = "trial " + std::to_string(trial);
        if (best > 1e-4f) {
            ASSERT_TRUE(closest.has_value()) << what;
            ++separated;
            // Segments are at most 6 x sqrt(3) = 10.4 m long, so samples lie up to 2.6 mm apart
            // and the best is within 1.3 mm of the true minimum.
            EXPECT_NEAR(std::sqrt(closest->squaredDistance), std::sqrt(best), 2e-3f) << what;
            EXPECT_LE(closest->squaredDistance, best * (1.0f + 1e-5f) + 1e-6f) << what << ": no sample is closer";
            // A segment parallel to a face can have a whole stretch of closest points; both
            // parameters must lie at the reported distance.
            for (const float t : {closest->first, closest->last}) {
                EXPECT_NEAR(SquaredDistanceToBox(from + (to - from) * t, half), closest->squaredDistance, 1e-4f)
                    << what;
            }
        } else if (best == 0.0f && SquaredDistanceToBox(from + (to - from) * 0.5f, half) == 0.0f) {
            // Demanded only when the midpoint is in the box. A segment that just clips it, or
            // passes within 1 cm, is left unjudged.
            EXPECT_FALSE(closest.has_value()) << what << ": the segment enters the box";
            ++touching;
        }
    }
    EXPECT_GT(separated, 500);
    EXPECT_GT(touching, 20);
}
