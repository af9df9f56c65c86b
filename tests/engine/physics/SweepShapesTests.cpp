#include "engine/physics/SweepShapes.h"

#include <btBulletCollisionCommon.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

namespace {

using engine::detail::SweepAnswer;
using engine::detail::SweepPrimitive;
using engine::detail::SweepShapeHit;

// The agreement promised with Bullet's sweep: both stop within 1 mm of touching, so their stopping
// distances differ by at most that gap over the closing rate; normals within about 1.5 degrees
// (8 on grazes); points within 2 mm, or, where the contact is a stretch (parallel faces and
// axes), anywhere on it. Hit or miss may differ only on grazes within the millimetre and on starts.
constexpr float kGap = 0.001f;             // m
constexpr float kNormalDot = 0.9997f;      // cos 1.4 degrees
constexpr float kGrazeNormalDot = 0.99f;   // cos 8 degrees, where the sweep closes in at under 0.1
constexpr float kPointTolerance = 0.002f;  // m

// A shape's core (a segment, or a box) and rounding, measured independently of the code under test.
struct Reference {
    std::unique_ptr<btConvexShape> shape;
    btVector3 half{0, 0, 0};  // segment half axis (local), or box core half extents
    bool box = false;
    float radius = 0;

    float Distance(const btTransform& pose, const btVector3& world) const {
        const btVector3 p = pose.invXform(world);
        btVector3 core;
        if (box) {
            core = p;
            core.setMax(-half);
            core.setMin(half);
        } else {
            const float length2 = half.length2();
            const float t = length2 > 0 ? std::clamp(p.dot(half) / length2, -1.0f, 1.0f) : 0.0f;
            core = half * t;
        }
        return (p - core).length() - radius;
    }
};

Reference MakeShape(int kind, std::mt19937& random) {
    std::uniform_real_distribution<float> size(0.1f, 1.2f);
    Reference out;
    switch (kind) {
        case 0: {
            out.radius = size(random) * 0.6f;
            out.shape = std::make_unique<btSphereShape>(out.radius);
            break;
        }
        case 1: {
            out.radius = size(random) * 0.5f;
            const float height = size(random) * 2.0f;
            const int up = static_cast<int>(random() % 3);
            if (up == 0) out.shape = std::make_unique<btCapsuleShapeX>(out.radius, height);
            if (up == 1) out.shape = std::make_unique<btCapsuleShape>(out.radius, height);
            if (up == 2) out.shape = std::make_unique<btCapsuleShapeZ>(out.radius, height);
            out.half[up] = height * 0.5f;
            break;
        }
        default: {
            const btVector3 half(size(random), size(random), size(random));
            auto box = std::make_unique<btBoxShape>(half);
            box->setMargin(std::min(0.01f, half[half.minAxis()] * 0.5f));  // as the world makes them
            out.half = box->getHalfExtentsWithoutMargin();
            out.radius = box->getMargin();
            out.box = true;
            out.shape = std::move(box);
            break;
        }
    }
    return out;
}

struct BulletResult {
    bool hit = false;
    float fraction = 1;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
};

struct Closest final : btCollisionWorld::ConvexResultCallback {
    BulletResult* out;
    explicit Closest(BulletResult* result) : out(result) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        *out = {true, result.m_hitFraction, result.m_hitPointLocal, result.m_hitNormalLocal};
        return m_closestHitFraction = result.m_hitFraction;
    }
};

BulletResult BulletSweep(const btConvexShape& cast, const btQuaternion& turn, const btVector3& from,
                         const btVector3& to, const btConvexShape& target, const btTransform& pose) {
    btCollisionObject object;
    object.setCollisionShape(const_cast<btConvexShape*>(&target));
    object.setWorldTransform(pose);
    BulletResult result;
    Closest callback(&result);
    btCollisionWorld::objectQuerySingle(&cast, btTransform(turn, from), btTransform(turn, to), &object, &target, pose,
                                        callback, 0);
    return result;
}

// Minimum of a convex function on [low, high], by ternary search.
template <typename F>
float ConvexMinimum(F f, float low, float high) {
    for (int i = 0; i < 40; ++i) {
        const float a = low + (high - low) / 3.0f;
        const float b = high - (high - low) / 3.0f;
        if (f(a) < f(b)) {
            high = b;
        } else {
            low = a;
        }
    }
    return f((low + high) * 0.5f);
}

// The smallest gap between the shapes along the sweep. The gap is convex both along the sweep and
// along the cast's core, so two nested searches find it.
float SmallestGap(const Reference& cast, const btQuaternion& turn, const btVector3& from, const btVector3& to,
                  const Reference& target, const btTransform& pose) {
    if (cast.box) {
        // Along the target's core instead (a swept box meets spheres and capsules only).
        return ConvexMinimum(
            [&](float lambda) {
                const btTransform placed(turn, from + (to - from) * lambda);
                return ConvexMinimum([&](float s) { return cast.Distance(placed, pose(target.half * s)); }, -1.0f,
                                     1.0f) -
                       target.radius;
            },
            0.0f, 1.0f);
    }
    const btVector3 axis = quatRotate(turn, cast.half);
    const auto at = [&](float lambda) {
        const btVector3 centre = from + (to - from) * lambda;
        return ConvexMinimum([&](float s) { return target.Distance(pose, centre + axis * s); }, -1.0f, 1.0f) -
               cast.radius;
    };
    return ConvexMinimum(at, 0.0f, 1.0f);
}

// A turn of the cast that lays its axis along the target's x axis.
btQuaternion LyingFlat(const Reference& cast, const btTransform& pose) {
    if (cast.half.length2() == 0) return pose.getRotation();
    return pose.getRotation() * shortestArcQuat(cast.half.normalized(), btVector3(1, 0, 0));
}

btQuaternion RandomTurn(std::mt19937& random) {
    std::uniform_real_distribution<float> angle(-3.14159f, 3.14159f);
    btQuaternion turn;
    turn.setEulerZYX(angle(random), angle(random), angle(random));
    return turn;
}

}  // namespace

TEST(SweepShapes, AgreeWithBulletsSweepOverRandomPosesAndShapes) {
    // Spheres and capsules swept at spheres, capsules and boxes, boxes at spheres and capsules, in random poses: aimed
    // through the target, past it, from inside it, along a face, grazing it, and not moving at all.
    constexpr int kTrials = 420;  // per pair of shapes, in six families
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-3.0f, 3.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const char* castNames[] = {"sphere", "capsule", "box"};
    const char* targetNames[] = {"sphere", "capsule", "box"};
    for (int castKind = 0; castKind < 3; ++castKind) {
        for (int targetKind = 0; targetKind < (castKind == 2 ? 2 : 3); ++targetKind) {
            int hits = 0;
            int misses = 0;
            for (int trial = 0; trial < kTrials; ++trial) {
                const Reference cast = MakeShape(castKind, random);
                const Reference target = MakeShape(targetKind, random);
                btQuaternion turn = RandomTurn(random);
                const btTransform pose(RandomTurn(random),
                                       btVector3(place(random), place(random), place(random)) * 0.2f);
                btVector3 from(place(random), place(random), place(random));
                btVector3 to(place(random), place(random), place(random));
                const int family = trial % 6;
                if (family == 0) to = pose.getOrigin() + (to - from) * 0.05f;  // through the middle
                if (family == 1) from = pose.getOrigin();                      // from inside
                if (family == 2) to = from;                                    // not moving
                if (family == 3) {
                    // Along the target's up face (a box's top, a capsule's or sphere's top), at a
                    // height from touching to clear.
                    turn = LyingFlat(cast, pose);
                    const float top = std::abs(target.half.y()) + target.radius;
                    const btVector3 lift(0, top + cast.radius + (unit(random) - 0.3f) * 0.004f, 0);
                    from = pose(lift + btVector3(place(random) * 0.1f, 0, -3));
                    to = pose(lift + btVector3(place(random) * 0.1f, 0, 3));
                }
                if (family == 4) {
                    // Falling flat onto the face: the contact is a stretch or a patch.
                    turn = LyingFlat(cast, pose);
                    const float top = std::abs(target.half.y()) + target.radius;
                    from = pose(btVector3(place(random) * 0.1f, top + 2.0f, place(random) * 0.1f));
                    to = pose(btVector3(place(random) * 0.1f, top - 1.0f, place(random) * 0.1f));
                }
                if (family == 5) {
                    // Grazing: passing beside the target with a smallest gap of -1.5..1.5 mm.
                    const btVector3 direction = (to - from).normalized();
                    const btVector3 side =
                        direction.cross(btVector3(place(random), place(random), place(random))).normalized();
                    const float wanted = (unit(random) - 0.5f) * 3.0f * kGap;
                    float near = 0.0f;
                    float far = 6.0f;
                    for (int i = 0; i < 24; ++i) {
                        const float offset = (near + far) * 0.5f;
                        const btVector3 middle = pose.getOrigin() + side * offset;
                        const float gap =
                            SmallestGap(cast, turn, middle - direction * 4.0f, middle + direction * 4.0f, target, pose);
                        (gap < wanted ? near : far) = offset;
                    }
                    const btVector3 middle = pose.getOrigin() + side * far;
                    from = middle - direction * 4.0f;
                    to = middle + direction * 4.0f;
                }
                const std::string what = std::string(castNames[castKind]) + " at " + targetNames[targetKind] +
                                         ", trial " + std::to_string(trial);

                SweepShapeHit mine;
                const SweepAnswer answer = SweepPrimitive(*cast.shape, turn, from, to, *target.shape, pose, mine);
                const BulletResult bullet = BulletSweep(*cast.shape, turn, from, to, *target.shape, pose);
                const float startGap = SmallestGap(cast, turn, from, from, target, pose);
                if (answer == SweepAnswer::NotAPrimitive) {
                    // Only cores that overlap at the start go to Bullet's penetration solve.
                    EXPECT_LT(startGap, -std::min(cast.radius, target.radius) + 1e-3f) << what;
                    continue;
                }
                if (family == 2) {
                    EXPECT_EQ(answer, SweepAnswer::Miss) << what << ": a sweep that does not move";
                }
                if ((answer == SweepAnswer::Hit) != bullet.hit) {
                    if (startGap <= kGap) {
                        // Starting in or at the target: a hit there can only be at the start (Bullet's
                        // GJK gives up on some deep starts that are not core overlaps).
                        if (answer == SweepAnswer::Hit) {
                            EXPECT_EQ(mine.fraction, 0.0f) << what;
                        }
                    } else {
                        // Only a graze within Bullet's millimetre may go either way.
                        EXPECT_LT(std::abs(SmallestGap(cast, turn, from, to, target, pose)), 2.0f * kGap) << what;
                    }
                    continue;
                }
                if (!bullet.hit) {
                    ++misses;
                    continue;
                }
                ++hits;
                const btVector3 along = to - from;
                // Both stop where the shapes are apart by no more than the millimetre.
                for (const float fraction : {mine.fraction, bullet.fraction}) {
                    const btVector3 centre = from + along * fraction;
                    const float gap = SmallestGap(cast, turn, centre, centre, target, pose);
                    if (fraction > 0) {
                        EXPECT_GT(gap, -1e-4f) << what;
                    }
                    EXPECT_LT(gap, kGap + 1e-4f) << what;
                }
                EXPECT_NEAR(mine.normal.length(), 1.0f, 1e-4f) << what;
                const float closing = -along.normalized().dot(mine.normal);
                if (closing >= 0.1f) {
                    EXPECT_NEAR(mine.fraction * along.length(), bullet.fraction * along.length(),
                                kGap / closing + 1e-4f)
                        << what;
                    EXPECT_GT(mine.normal.dot(bullet.normal.normalized()), kNormalDot) << what;
                } else {
                    // A graze: the normal turns along the path, and a millimetre's gap is far along it.
                    EXPECT_GT(mine.normal.dot(bullet.normal.normalized()), kGrazeNormalDot) << what;
                }
                if (mine.point.distance(bullet.point) > kPointTolerance && closing >= 0.1f) {
                    // A stretch of contact: both points on the target and at the swept shape.
                    const btVector3 centre = from + along * mine.fraction;
                    for (const btVector3& p : {mine.point, bullet.point}) {
                        EXPECT_NEAR(target.Distance(pose, p), 0.0f, 1e-3f) << what;
                        EXPECT_LT(cast.Distance(btTransform(turn, centre), p), 3.0f * kGap) << what;
                    }
                }
            }
            EXPECT_GT(hits, kTrials / 7) << castNames[castKind] << " at " << targetNames[targetKind];
            EXPECT_GT(misses, kTrials / 7) << castNames[castKind] << " at " << targetNames[targetKind];
        }
    }
}

TEST(SweepShapes, OtherShapesAreLeftToBullet) {
    const btSphereShape sphere(0.5f);
    const btBoxShape box(btVector3(1, 1, 1));
    const btCylinderShape cylinder(btVector3(1, 1, 1));
    const btVector3 from(0, 5, 0);
    const btVector3 to(0, -5, 0);
    SweepShapeHit hit;
    const btQuaternion still = btQuaternion::getIdentity();
    EXPECT_EQ(SweepPrimitive(sphere, still, from, to, cylinder, btTransform::getIdentity(), hit),
              SweepAnswer::NotAPrimitive);
    EXPECT_EQ(SweepPrimitive(box, still, from, to, box, btTransform::getIdentity(), hit), SweepAnswer::NotAPrimitive)
        << "a box against a box";
    ASSERT_EQ(SweepPrimitive(sphere, still, from, to, box, btTransform::getIdentity(), hit), SweepAnswer::Hit);
    EXPECT_NEAR(hit.fraction * 10.0f, 3.5f, kGap) << "the sphere meets the box's top at y = 1";
    EXPECT_NEAR(hit.point.y(), 1.0f, 1e-5f);
    EXPECT_NEAR(hit.normal.y(), 1.0f, 1e-6f);
}

TEST(SweepShapes, BoxPairsPassedOverAreOnesBulletNeverHits) {
    // Turned boxes swept past, through and just beside turned boxes: a pair the sweep is said to stay
    // clear of must be one Bullet's own sweep misses, and most of the far ones are said to be clear.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> size(0.05f, 0.6f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> offset(0.0f, 1.5f);
    int clear = 0;
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const btVector3 castHalf(i % 4 == 0 ? 0.0005f : size(random), size(random), size(random));
        btBoxShape cast(castHalf);
        cast.setMargin(std::min(0.01f, castHalf[castHalf.minAxis()] * 0.5f));
        const btVector3 targetHalf(size(random), size(random), size(random));
        btBoxShape target(targetHalf);
        target.setMargin(std::min(0.01f, targetHalf[targetHalf.minAxis()] * 0.5f));
        const btQuaternion turn = i % 3 == 0 ? btQuaternion::getIdentity() : RandomTurn(random);
        const btTransform pose(i % 5 == 0 ? btQuaternion::getIdentity() : RandomTurn(random),
                               btVector3(unit(random), unit(random), unit(random)));
        // Aimed at a point on or beside the target's box, from a few metres off.
        const btVector3 aim = pose(btVector3(unit(random) * targetHalf.x(), unit(random) * targetHalf.y(),
                                             unit(random) * targetHalf.z())) +
                              btVector3(unit(random), unit(random), unit(random)).normalized() * offset(random);
        const btVector3 from = aim + btVector3(unit(random), unit(random), unit(random)).normalized() * 3.0f;
        const btVector3 to = from + (aim - from) * (1.0f + offset(random) * 2.0f);
        const bool bullet = BulletSweep(cast, turn, from, to, target, pose).hit;
        hits += bullet;
        if (!engine::detail::SweepClearOfBox(cast, turn, from, to, target, pose)) continue;
        ++clear;
        EXPECT_FALSE(bullet) << "trial " << i;
    }
    EXPECT_GT(hits, 600);
    EXPECT_GT(clear, 600);
    // Other pairs are never said to be clear.
    const btSphereShape sphere(0.5f);
    const btBoxShape box(btVector3(1, 1, 1));
    const btVector3 far(100, 0, 0);
    EXPECT_FALSE(engine::detail::SweepClearOfBox(sphere, btQuaternion::getIdentity(), far, far * 2.0f, box,
                                                 btTransform::getIdentity()));
    EXPECT_FALSE(engine::detail::SweepClearOfBox(box, btQuaternion::getIdentity(), far, far * 2.0f, sphere,
                                                 btTransform::getIdentity()));
    EXPECT_TRUE(engine::detail::SweepClearOfBox(box, btQuaternion::getIdentity(), far, far * 2.0f, box,
                                                btTransform::getIdentity()));
}
