/*
 * Checks how the controller finds ground: up to 17 short vertical lines around the feet, cast in a
 * fixed order until one hits. A scripted caster decides which line hits, so the order and the end
 * points can be compared one by one. The other tests use real boxes for a gap, for water and for
 * the drawn lines. They also show that the two body kinds differ, since a rigid body that is not
 * sliding depends on its centre line.
 */
#include "LocomotionFixture.h"

#include "engine/core/DebugDraw.h"

#include <array>

using namespace controllers;
using namespace controllers::test;
using engine::QueryKind;
using engine::Vector3;

namespace {

// The ground lines' offsets as (forward, right) multiples of the ring radius, in their order.
constexpr std::array<std::array<float, 2>, 17> kOrder{{{0, 0},
                                                       {-0.5f, 0},
                                                       {0.5f, 0},
                                                       {0, -0.5f},
                                                       {0, 0.5f},
                                                       {-0.5f, -0.5f},
                                                       {0.5f, 0.5f},
                                                       {-0.5f, 0.5f},
                                                       {0.5f, -0.5f},
                                                       {-1, 0},
                                                       {1, 0},
                                                       {0, -1},
                                                       {0, 1},
                                                       {-0.75f, -0.75f},
                                                       {0.75f, 0.75f},
                                                       {-0.75f, 0.75f},
                                                       {0.75f, -0.75f}}};

}  // namespace

TEST_F(PlayerWorld, GroundLinesAreCastInTheirOrderUntilOneHits) {
    // Facing +x, so that forward and right are not the world's z and x.
    PlayerController* p = Spawn(Body::Mover, {0, 3, 0}, 90.0f);
    // One step fills in the feet point and the line offsets that the expected positions are built
    // from.
    Step();
    const Vector3 forward = p->transform()->forward() * p->groundCheckRadius;
    const Vector3 right = p->transform()->right() * p->groundCheckRadius;
    // Covers the centre line, one at half the radius, the first at the full radius, the last of
    // the 17, and -1 for none hitting.
    for (const int hitting : {0, 4, 9, 16, -1}) {
        int seen = 0;
        engine::ScriptedCaster& caster = Script();
        // The kind is tested first, so only line casts advance the counter. The line whose index
        // equals `hitting` gets a hit with an upward normal.
        caster.When([&seen, hitting](
                        const engine::QueryRecord& q) { return q.kind == QueryKind::Linecast && seen++ == hitting; },
                    {{HitWith(Vector3::up())}, {}});
        // Emptied just before the direct call, so the record holds DetectGround's queries and not
        // those of the earlier step.
        queries.clear();
        Observe();
        p->DetectGround();
        // A hit ends the search: index 4 means 5 casts, while no hit means all 17.
        const std::size_t cast = hitting < 0 ? kOrder.size() : static_cast<std::size_t>(hitting) + 1;
        ASSERT_EQ(queries.size(), cast) << "line " << hitting;
        for (std::size_t i = 0; i < cast; ++i) {
            const Vector3 at = p->feetPoint + forward * kOrder[i][0] + right * kOrder[i][1];
            EXPECT_EQ(queries[i].origin, at + p->groundCheckUpOffset) << "line " << i;
            EXPECT_EQ(queries[i].end, at + p->groundCheckDownOffset) << "line " << i;
        }
        EXPECT_EQ(p->Grounded(), hitting >= 0) << "line " << hitting;
    }
}

TEST_F(PlayerWorld, OverAGapTheMoverIsGroundedByItsEdgeLinesAndTheRigidBodyIsNot) {
    // Two ledges 0.3 apart, nothing within a metre below the gap.
    Box("Left", {-2.65f, -0.5f, 0.0f}, {5.0f, 1.0f, 12.0f});
    Box("Right", {2.65f, -0.5f, 0.0f}, {5.0f, 1.0f, 12.0f});
    // Its top is at -3.5 + 0.5 = -3, so the centre line has something below it but far out of
    // reach.
    Box("Deep", {0.0f, -3.5f, 0.0f}, {10.0f, 1.0f, 12.0f});
    PlayerController* mover = Spawn(Body::Mover, {0, 0.2f, 0});
    // Three metres along the gap from the mover, so that the two bodies do not touch.
    PlayerController* body = Spawn(Body::Rigidbody, {0, 0.2f, 3.0f});
    Step(30);
    EXPECT_TRUE(mover->Grounded());
    EXPECT_FALSE(mover->slopeRayHit);
    // 90 degrees stands for no measured slope; the mover is grounded all the same.
    EXPECT_NEAR(mover->groundSlopeAngle, 90.0f, 1e-4f) << "the centre line missed: no normal";
    EXPECT_FALSE(body->Grounded());
    EXPECT_GT(body->transform()->position().y, -0.1f) << "it rests on the edges";
    // Sliding down a slope grounds a rigid body without its centre line.
    body->slidingDownSlope = true;
    // Only the detection is repeated, with the sliding flag set by hand, so the changed result
    // comes from that flag.
    body->DetectGround();
    EXPECT_TRUE(body->Grounded());
}

TEST_F(PlayerWorld, WaterNeverGroundsTheBody) {
    engine::BoxCollider* water = Box("Water", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    // The layer is what sets this box apart from ordinary floor. It still holds the body up, but
    // the ground checks pass over it.
    water->gameObject()->SetLayer(4);
    PlayerController* p = Spawn(Body::Mover, {0, 0, 0});
    Step(20);
    EXPECT_NEAR(p->transform()->position().y, 0.0f, 0.02f) << "it stands on the solid water box";
    EXPECT_FALSE(p->Grounded());
    EXPECT_FALSE(p->groundBelow);
}

TEST_F(PlayerWorld, GroundDetectionRaysAreDrawnWhenAsked) {
    Floor();
    engine::DebugDrawRecorder::Current();
    PlayerController* p = Spawn(Body::Mover, {0, 0, 0});
    p->grounded.showGroundDetectionRays = true;
    Step(2);
    const auto lines = engine::DebugDrawRecorder::Current().LastFrameLines();
    // One drawn line for each of the 17, counted for the last frame only. On a flat floor the
    // first line already hits, so drawing does not stop where the search does.
    ASSERT_EQ(lines.size(), 17u);
    for (const engine::DrawnShape& line : lines) EXPECT_EQ(line.color, engine::Color::yellow());
    // The centre line has no ring offset, so it starts at the feet point plus the up offset.
    EXPECT_EQ(lines[0].start, p->feetPoint + p->groundCheckUpOffset);
}
