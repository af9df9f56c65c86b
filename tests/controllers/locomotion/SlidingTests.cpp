/*
 * Checks when a body starts to slide on steep ground, how fast the slide builds up and fades, and
 * how gravity caps the fall. Some tests step the world once, write the controller's state by hand
 * and call SlideOnSteepSlope or ApplyGravity directly, so one rule is seen without the rest of the
 * step. The others put a body on a real slope or in free fall and let Step run everything. The
 * slope tests run for a mover and for a Rigidbody body, since the two carry their motion
 * differently.
 */
#include "LocomotionFixture.h"

#include "engine/physics/Rigidbody.h"

#include <fmt/format.h>

#include <cmath>

using namespace controllers;
using namespace controllers::test;
using engine::Vector3;

namespace {

// A body in the air with every slide condition met; cases then break one.
void MakeSlideCandidate(PlayerController& p) {
    // The angles lie above the 25 degree limit used in the cases, and the contact normal leans
    // toward +x by about 35 degrees to match. Zeroing the motion means that a downward speed seen
    // afterwards comes from the slide itself.
    p.groundSlopeAngle = 35.0f;
    p.contactAngle = 35.0f;
    p.jumpStarted = p.inJump = p.inSteepCrease = false;
    p.groundBelow = true;
    p.stepsSinceContact = 0.0f;
    p.grounded.currentlyGrounded = false;
    p.slidingDownSlope = false;
    p.slideSpeedFactor = 6.0f;
    p.steepContactNormal = Vector3(0.57f, 0.82f, 0.0f).normalized();
    p.moveDirection = Vector3::zero();
}

// The parameter is the kind of body, so a TEST_P on this fixture runs once with a mover and once
// with a Rigidbody.
class Slope35 : public PlayerWorld, public ::testing::WithParamInterface<Body> {
protected:
    // A 35 degree slope falling toward +x from (0, top), on a floor, the body on it.
    PlayerController* OnTheSlope() {
        // The slab is 8 long, so its top must be 8 sin 35, about 4.59, for its foot to meet the
        // floor, near x = 6.55.
        top = 8.0f * std::sin(35.0f * engine::Mathf::Deg2Rad);
        Floor();
        Slab("Steep", {0.0f, top, 0.0f}, 8.0f, -35.0f);
        const float x = 1.0f;
        // At x = 1 the surface is at about 4.59 - 0.70 = 3.89. The body starts 0.2 above that and
        // drops onto it, facing downhill.
        return Spawn(GetParam(), {x, top - x * std::tan(35.0f * engine::Mathf::Deg2Rad) + 0.2f, 0.0f}, 90.0f);
    }
    float top = 0.0f;
};

}  // namespace

// The first case proves that the candidate slides as set up, so a refusal in a later case is down
// to the one field that case changes.
TEST_F(PlayerWorld, ASlideNeedsASlopeSteeperThanTheLimitWithoutAWallOrACrease) {
    PlayerController* p = Spawn(Body::Mover, {0, 20, 0});
    Step();
    struct Case {
        const char* what;
        void (*change)(PlayerController&);
        bool slides;
    };
    for (const Case& c : {Case{"35 degrees", [](PlayerController&) {}, true},
                          Case{"exactly the limit", [](PlayerController& q) { q.groundSlopeAngle = 25.0f; }, false},
                          Case{"an 89 degree contact", [](PlayerController& q) { q.contactAngle = 89.0f; }, false},
                          Case{"a steep crease", [](PlayerController& q) { q.inSteepCrease = true; }, false},
                          Case{"a jump", [](PlayerController& q) { q.inJump = true; }, false},
                          Case{"no ground below", [](PlayerController& q) { q.groundBelow = false; }, false},
                          Case{"no contact for five steps, airborne",
                               [](PlayerController& q) { q.stepsSinceContact = 5.0f; }, false}}) {
        // The whole state is rebuilt for each case, because both the previous change and the
        // previous slide have written to the same body.
        MakeSlideCandidate(*p);
        c.change(*p);
        p->SlideOnSteepSlope();
        EXPECT_EQ(p->slidingDownSlope, c.slides) << c.what;
        if (c.slides) {
            EXPECT_EQ(p->jumpNumber, 0) << "the jump chain restarts while sliding";
            EXPECT_LT(p->moveDirection.y, -8.0f) << "a mover is pushed down the slope";
        }
    }
}

// The slide direction points downward, so subtracting its y raises the factor: at y = -0.5 a step
// adds 0.5 x 0.02 x 20 = 0.2, taking 1 to 1.2.
TEST_P(Slope35, TheSlideFactorStartsAtOneAndGrowsWithTheSlideDirection) {
    PlayerController* p = OnTheSlope();
    int sliding = 0;
    // Stopping at x = 5 keeps the measurements on the slope, before its foot.
    for (int step = 0; step < 40 && p->transform()->position().x < 5.0f; ++step) {
        const bool was = p->slidingDownSlope;
        const float before = p->slideSpeedFactor;
        Step();
        if (!p->slidingDownSlope) continue;
        ++sliding;
        // The first sliding step counts from 1, whatever factor was left from before; later steps
        // build on the previous value.
        const float start = was ? before : 1.0f;
        EXPECT_FLOAT_EQ(p->slideSpeedFactor, start - p->slideDirection.y * 0.02f * 20.0f) << "step " << step;
    }
    EXPECT_GT(sliding, 5);
    EXPECT_LT(p->slideDirection.y, -0.5f) << "turned toward the slope's mirrored normal, downward";
    EXPECT_GT(p->transform()->position().x, 2.0f) << "it went down";
}

// The same descent is made with friction 4 and with 0, and the distance covered after the slide
// ends is compared.
TEST_P(Slope35, TheRunOutFadesWithTheSlideFrictionAndThereIsNoneWithout) {
    for (const float friction : {4.0f, 0.0f}) {
        PlayerController* p = OnTheSlope();
        p->movement.slideFriction = friction;
        // Down the slope until the slide ends on the floor.
        int step = 0;
        bool slid = false;
        // The body is not yet sliding while it drops onto the slope, so the loop waits for a slide
        // to have begun before it accepts that one has ended.
        while (step < 300 && !(slid && !p->slidingDownSlope)) {
            Step();
            ++step;
            slid = slid || p->slidingDownSlope;
        }
        ASSERT_LT(step, 300);
        EXPECT_LT(p->transform()->position().y, 0.05f) << "on the floor";
        const float reached = p->transform()->position().x;
        // At 0.02 a step this gives the run-out two seconds, enough for the sideways motion to be
        // exactly zero below.
        Step(100);
        const float runOut = p->transform()->position().x - reached;
        if (friction > 0.0f) {
            EXPECT_GT(runOut, 0.5f) << BodyName(GetParam());
        } else {
            EXPECT_LT(runOut, 0.05f) << BodyName(GetParam());
            EXPECT_EQ(p->slideSpeedFactor, 1.0f);
        }
        EXPECT_EQ(p->moveDirection.x, 0.0f) << "the run-out is over";
        // The next round builds a floor and a slope with the same names, so the old ones and the
        // body have to go first.
        for (const char* name : {"Floor", "Steep"}) engine::Destroy(engine::GameObject::Find(name));
        engine::Destroy(p->gameObject());
        Step();
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, Slope35, ::testing::Values(Body::Mover, Body::Rigidbody),
                         [](const auto& info) { return std::string(BodyName(info.param)); });

// Each block sets up one reason for ApplyGravity to clamp, zero or leave the vertical speed, then
// undoes its flag so that the next block starts from a neutral state.
TEST_F(PlayerWorld, GravityStopsTheFallAtExactlyTheLimitAndNotOnWallsOrWhenBlocked) {
    PlayerController* mover = Spawn(Body::Mover, {0, 50, 0});
    PlayerController* body = Spawn(Body::Rigidbody, {5, 50, 0});
    Step();
    const float dt = engine::Time::deltaTime();

    // Already past the default limit, so the speed is pulled back to -90 and not increased
    // further.
    mover->moveDirection.y = -100.0f;
    mover->ApplyGravity();
    EXPECT_EQ(mover->moveDirection.y, -90.0f);

    // The motion alone, at -10, is far from the limit. The clamp can come only from the
    // Rigidbody's -95.
    body->moveDirection.y = -10.0f;
    body->playerRigidbody->SetVelocity({0, -95, 0});
    body->ApplyGravity();
    EXPECT_EQ(body->moveDirection.y, -90.0f) << "tested on the body's velocity, written into the motion";

    mover->moveDirection.y = -5.0f;
    mover->verticalBlocked = true;
    mover->ApplyGravity();
    EXPECT_EQ(mover->moveDirection.y, 0.0f);
    mover->verticalBlocked = false;

    mover->moveDirection.y = 2.0f;
    mover->currentlyOnWall = true;
    mover->ApplyGravity();
    EXPECT_EQ(mover->moveDirection.y, 2.0f);
    mover->currentlyOnWall = false;

    // Being grounded is not enough to hold gravity off: once the buffered jump is cleared, the
    // same body gets its normal pull again, 2 - 20 x 0.02 = 1.6 for a step of 0.02.
    mover->grounded.currentlyGrounded = true;
    mover->jumpBuffered = true;
    mover->ApplyGravity();
    EXPECT_EQ(mover->moveDirection.y, 2.0f) << "a grounded body holding a buffered jump";
    mover->jumpBuffered = false;
    mover->ApplyGravity();
    EXPECT_FLOAT_EQ(mover->moveDirection.y, 2.0f - 20.0f * dt);
}

TEST_F(PlayerWorld, AFallingBodyReachesTheFallLimit) {
    for (Body kind : {Body::Mover, Body::Rigidbody}) {
        // With a pull of 20 per second the limit of 30 is reached after 1.5 s, or 75 steps. In 150
        // steps the body falls less than 90, so a start at 500 keeps it clear of any landing.
        PlayerController* p = Spawn(kind, {kind == Body::Mover ? 0.0f : 5.0f, 500, 0});
        p->jumping.maxFallingSpeed = 30.0f;
        Step(150);
        EXPECT_EQ(p->moveDirection.y, -30.0f) << BodyName(kind);
        engine::Destroy(p->gameObject());
        Step();
    }
}
