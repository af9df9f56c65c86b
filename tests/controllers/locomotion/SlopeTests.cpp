#include "LocomotionFixture.h"

#include <cmath>

using namespace controllers;
using namespace controllers::test;
using engine::Quaternion;
using engine::QueryKind;
using engine::Vector3;

namespace {

// A V trench whose floor line runs through the origin along `along` (x or z), faces rising by
// `degrees` to either side.
void Trench(const Vector3& along, float degrees) {
    const bool alongX = along.x != 0.0f;
    for (const float side : {1.0f, -1.0f}) {
        // Each face is a slab turned about the trench's axis, its top edge on the floor line.
        const Quaternion turn =
            alongX ? Quaternion::Euler(-side * degrees, 0.0f, 0.0f) : Quaternion::Euler(0.0f, 0.0f, side * degrees);
        const Vector3 outward = alongX ? Vector3(0.0f, 0.0f, side * 1.5f) : Vector3(side * 1.5f, 0.0f, 0.0f);
        const Vector3 size = alongX ? Vector3(12.0f, 1.0f, 3.0f) : Vector3(3.0f, 1.0f, 12.0f);
        Box(side > 0 ? "FaceA" : "FaceB", turn * (outward + Vector3(0.0f, -0.5f, 0.0f)), size, turn);
    }
}

// The rays of MeasureSlope that start at `origin` with `length`, answered with `normal`.
void AnswerRay(engine::ScriptedCaster& caster, const Vector3& origin, float length, const Vector3& normal) {
    caster.When(
        [origin, length](const engine::QueryRecord& q) {
            return q.kind == QueryKind::Raycast && q.origin == origin && std::abs(q.maxDistance - length) < 1e-6f;
        },
        {{HitWith(normal, origin - Vector3(0.0f, length * 0.5f, 0.0f))}, {}});
}

Vector3 Tilted(float degrees) {
    return Quaternion::Euler(0.0f, 0.0f, degrees) * Vector3::up();
}

}  // namespace

TEST_F(PlayerWorld, LevelGroundReadsFlatAndFacingUphill) {
    Floor();
    PlayerController* p = Spawn(Body::Mover, {0, 0, 0});
    Step(10);
    EXPECT_TRUE(p->slopeRayHit);
    EXPECT_TRUE(p->groundBelow);
    EXPECT_EQ(p->groundSlopeAngle, 0.0f);
    EXPECT_FALSE(p->inSteepCrease);
    EXPECT_TRUE(p->facingUphill) << "both facing rays hit at the same height";
}

TEST_F(PlayerWorld, AtTheTopOfADropTheBodyFacesDownhillOnlyWhenTheGroundAheadIsMissing) {
    Box("Ledge", {-5.0f, 4.5f, 0.0f}, {10.0f, 1.0f, 6.0f});  // its edge at x = 0, top at y = 5
    PlayerController* edgeAhead = Spawn(Body::Mover, {-0.3f, 5.0f, 0.0f}, 90.0f);
    PlayerController* edgeBehind = Spawn(Body::Mover, {-0.3f, 5.0f, 2.0f}, -90.0f);
    Step(5);
    EXPECT_FALSE(edgeAhead->facingUphill);
    EXPECT_TRUE(edgeBehind->facingUphill);
}

TEST_F(PlayerWorld, AProbeSteeperThanTheGroundRayReplacesItTheFirstOneNotTheSteepest) {
    PlayerController* p = Spawn(Body::Mover, {0, 3, 0});
    Step();
    const Vector3 f = p->transform()->forward() / 10.0f;
    const Vector3 r = p->transform()->right() / 10.0f;
    const float reach = p->groundCheckDistance;
    struct Case {
        float ground, front, back, right;
        float expected;
    };
    // Probes in order: +F, -F, +R, ...; an equally steep one does not end the search.
    for (const Case& c : {Case{20, 20, 30, 40, 30}, Case{20, 25, 40, 0, 25}, Case{20, 10, 20, 15, 20}}) {
        engine::ScriptedCaster& caster = Script();
        AnswerRay(caster, p->feetPoint, reach, Tilted(c.ground));
        AnswerRay(caster, p->feetPoint + f, reach, Tilted(c.front));
        AnswerRay(caster, p->feetPoint - f, reach, Tilted(c.back));
        AnswerRay(caster, p->feetPoint + r, reach, Tilted(c.right));
        p->MeasureSlope();
        EXPECT_TRUE(p->groundBelow);
        EXPECT_NEAR(p->groundSlopeAngle, c.expected, 1e-3f) << c.ground << " " << c.front << " " << c.back;
    }
}

TEST_F(PlayerWorld, OffTheGroundWithNothingBelowTheSlopeKeepsItsLastValue) {
    PlayerController* p = Spawn(Body::Mover, {0, 30, 0});
    Step();
    p->groundSlopeAngle = 17.0f;
    p->MeasureSlope();
    EXPECT_FALSE(p->groundBelow);
    EXPECT_FALSE(p->slopeRayHit);
    EXPECT_EQ(p->groundSlopeAngle, 17.0f);
}

TEST_F(PlayerWorld, ATrenchAlongXIsASteepCreaseAndOneAlongZIsNot) {
    for (const Vector3& along : {Vector3::right(), Vector3::forward()}) {
        Trench(along, 40.0f);
        PlayerController* p = Spawn(Body::Mover, {0, 0.8f, 0});
        Step(30);
        EXPECT_EQ(p->inSteepCrease, along.x != 0.0f) << "along " << (along.x != 0.0f ? "x" : "z");
        if (along.x != 0.0f) {
            EXPECT_FALSE(p->slidingDownSlope) << "steep creases never slide";
        }
        // Start again with a fresh runtime's worth of objects.
        for (const char* name : {"FaceA", "FaceB"}) engine::Destroy(engine::GameObject::Find(name));
        engine::Destroy(p->gameObject());
        Step();
    }
}
