/*
 * Drives a player controller through water made of trigger boxes and reads its fields after chosen
 * physics steps. Staying in contact with a trigger zeroes noCollisionWithWaterTimer, DetectWater
 * turns a low timer into inWater, and the swim code then works on pitch, speed, the surface and
 * the ways out. Many tests step the world until inWater changes; others write the timer or swim
 * fields themselves and call one method, to isolate a single condition. Order matters in the
 * latter: a step between setup and call could move the body or change the timer.
 */
#include "LedgeStandIn.h"
#include "LocomotionFixture.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

using namespace controllers;
using namespace controllers::test;
using engine::KeyCode;
using engine::Vector3;

namespace {

class SwimWorld : public PlayerWorld {
protected:
    // A water volume: a box trigger on the water layer, its top at `top`.
    engine::BoxCollider* Water(float top, float depth = 6.0f, float width = 20.0f) {
        // A box is placed by its middle, so the middle lies half the depth under the surface:
        // Water(10, 20) is centred on y = 0 and reaches from -10 to 10, while Water(1.5) with the
        // default depth of 6 reaches from -4.5 to 1.5.
        engine::BoxCollider* water = Box("Water", {0, top - depth * 0.5f, 0}, {width, depth, width});
        water->SetIsTrigger(true);
        water->gameObject()->SetLayer(4);
        return water;
    }
    // Steps until the body is in water (or out of it); the steps taken, -1 if it never is.
    int StepUntilInWater(PlayerController& p, bool in, int limit = 100) {
        // The step comes before the check, so a body already in the wanted state gives 1 and not
        // 0. Callers can therefore assert a result above 0, and only the -1 of a used-up limit
        // fails.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (p.inWater == in) return i;
        }
        return -1;
    }
};

int Count(const engine::LogCapture& log, const std::string& text) {
    int n = 0;
    // Compares whole messages, so an entry with any further text is not counted; the comparison
    // adds 0 or 1.
    for (const engine::LogEntry& entry : log.entries()) n += entry.message == text;
    return n;
}

}  // namespace

TEST_F(SwimWorld, ABodyWhollyInWaterIsTouchedEveryStepWhileLinesFromInsideMissTheWater) {
    Water(10.0f, 20.0f);
    PlayerController* p = Spawn(Body::Rigidbody, {0, 0, 0});
    // The first contact is a trigger enter, which does not zero the timer. This step takes it, so
    // that the loop sees stays only.
    Step();
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_EQ(p->noCollisionWithWaterTimer, 0.0f) << "trigger stay at step " << i;
    }
    engine::RaycastHit hit;
    // The line starts at y = 1, inside the box that ends at y = 10, and a cast does not report a
    // collider it starts in. A submerged body therefore can't find its water by casting outward;
    // contact has to tell.
    EXPECT_FALSE(engine::Physics::Linecast({0, 1, 0}, {0, 12, 0}, hit)) << "a line from inside out misses the box";
    EXPECT_TRUE(engine::Physics::Linecast({0, 12, 0}, {0, 1, 0}, hit)) << "from outside in it hits";
}

TEST_F(SwimWorld, DeepWaterIsEnteredOnlyWhenTouchedAndNotWhileRising) {
    Water(1.5f);  // the surface half a metre above the body's middle
    PlayerController* p = Spawn(Body::Mover, {0, 0, 0});
    Step();
    ASSERT_FALSE(p->inWater) << "not touched before the first step";
    // Five counts as out of touch, although the body still overlaps the box: the timer decides,
    // not the position. DetectWater is called directly, so that no trigger stay zeroes the timer
    // first.
    p->noCollisionWithWaterTimer = 5.0f;
    p->DetectWater();
    EXPECT_FALSE(p->inWater) << "five steps without a touch";

    p->noCollisionWithWaterTimer = 0.0f;
    p->inJump = true;
    p->moveDirection.y = 5.0f;
    p->DetectWater();
    EXPECT_FALSE(p->inWater) << "a rising jump";
    // The touch is renewed and inJump stays true, so the sign of the vertical speed is all that
    // separates this call from the refused one: 5 is turned away, -1 goes in.
    p->noCollisionWithWaterTimer = 0.0f;
    p->moveDirection.y = -1.0f;
    p->DetectWater();
    EXPECT_TRUE(p->inWater) << "the same jump falling";
    EXPECT_FALSE(p->inJump);
    EXPECT_EQ(p->waterEntryTimer, 0.2f);
}

TEST_F(SwimWorld, ShallowWaterIsWadedThrough) {
    Floor();
    // Top and depth are equal, so the water reaches from y = 0 up to 0.8, too low for this body to
    // swim in.
    Water(0.8f, 0.8f);
    for (const Body body : {Body::Mover, Body::Rigidbody}) {
        PlayerController* p = Spawn(body, {-6, 0, 0}, 90.0f);
        Camera(*p, 0.0f);
        Hold(KeyCode::D);
        for (int i = 0; i < 250; ++i) {
            Step();
            // Checked after each step, since a short switch to swimming and back would not show in
            // the final position.
            ASSERT_FALSE(p->inWater) << BodyName(body) << " step " << i;
        }
        EXPECT_GT(p->transform()->position().x, 6.0f) << "walked through and out";
        Release(KeyCode::D);
        // The old body must be gone before the next one spawns at the same place; the step carries
        // out the destruction, which waits for the end of the frame.
        engine::Destroy(p->gameObject());
        Step();
    }
}

TEST_F(SwimWorld, EnteringClearsWallAndSlideStateAndSwitchesTheNamedScriptsOncePerEntry) {
    engine::LogCapture log;
    engine::BoxCollider* water = Water(10.0f, 20.0f);
    PlayerController* p = Spawn(Body::Rigidbody, {0, 0, 0});
    auto* ledge = p->gameObject()->AddComponent<LedgeClimbController>();
    // No component of the player has this name, so switching the scripts logs one message per
    // entry. The number of messages then tells how often the switching ran.
    p->swimming.scriptsToEnableOnEnter = {"Snorkel"};
    Step();
    p->currentlyOnWall = p->inWallJump = true;
    p->slideDirection = p->steepContactNormal = Vector3(1, 0, 0);
    p->noCollisionWithWaterTimer = 0.0f;  // the trigger's first contact is an enter, not a stay
    p->DetectWater();
    ASSERT_TRUE(p->inWater);
    EXPECT_FALSE(p->currentlyOnWall || p->inWallJump);
    EXPECT_EQ(p->slideDirection, Vector3::zero());
    EXPECT_EQ(p->steepContactNormal, Vector3::zero());
    // Ten more steps in the water must add no message: the scripts are switched on the change of
    // state and not on each step spent swimming.
    Step(10);
    EXPECT_FALSE(ledge->enabled()) << "the ledge controller is off in water";
    const std::string missing =
        "<color=red>The script to enable on enter named: </color>\"Snorkel\"<color=red> was not found on the "
        "player</color>";
    EXPECT_EQ(Count(log, missing), 1);

    // Without its object the trigger sends no more stays, so the timer runs up until the
    // controller counts itself out of the water.
    water->gameObject()->SetActive(false);
    ASSERT_GT(StepUntilInWater(*p, false), 0);
    Step();
    EXPECT_TRUE(ledge->enabled()) << "and back on out of it";
    water->gameObject()->SetActive(true);
    ASSERT_GT(StepUntilInWater(*p, true), 0);
    Step(5);
    EXPECT_EQ(Count(log, missing), 2) << "once more for the second entry";
}

TEST_F(SwimWorld, AMoverSwimsAsARigidBodyOfItsOwnSizeAndGetsItsMoverBack) {
    engine::BoxCollider* water = Water(10.0f, 20.0f);
    PlayerController* p = Spawn(Body::Mover, {0, 0, 0});
    engine::GameObject& object = *p->gameObject();
    ASSERT_GT(StepUntilInWater(*p, true), 0);
    auto* mover = object.GetComponent<engine::CharacterMover>();
    auto* capsule = object.GetComponent<engine::CapsuleCollider>();
    ASSERT_TRUE(object.GetComponent<engine::Rigidbody>() && capsule);
    // The mover is switched off but kept, so its radius, height and centre can still be compared
    // with those of the capsule that stands in for it.
    EXPECT_FALSE(mover->enabled());
    EXPECT_EQ(capsule->radius(), mover->radius());
    EXPECT_EQ(capsule->height(), mover->height());
    EXPECT_EQ(capsule->center(), mover->center());
    Step(5);
    EXPECT_FALSE(p->MoverInUse());
    EXPECT_TRUE(p->playerRigidbody);

    // Leaving: the added body and capsule are out of play at once, before the frame's end destroys
    // them, so that a second physics step of the same frame does not simulate them.
    engine::Rigidbody* body = object.GetComponent<engine::Rigidbody>();
    p->inWater = false;
    p->SwapColliderForSwimming();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(capsule->enabled());
    EXPECT_TRUE(mover->enabled());
    // The water has to go too, or its contact could put the body back into swimming on the next
    // step.
    water->gameObject()->SetActive(false);
    Step();
    ASSERT_FALSE(p->inWater);
    Step();
    EXPECT_TRUE(mover->enabled());
    EXPECT_EQ(object.GetComponent<engine::Rigidbody>(), nullptr) << "no body left";
    EXPECT_EQ(object.GetComponent<engine::CapsuleCollider>(), nullptr);
    EXPECT_TRUE(p->MoverInUse());
}

TEST_F(SwimWorld, WithoutTheRigidBodyOptionAMoverSwimsAsItself) {
    Water(10.0f, 20.0f);
    PlayerController* p = Spawn(Body::Mover, {0, 0, 0});
    // Set before the first step, because the exchange of mover and rigid body takes place on
    // entry.
    p->swimming.allowColliderRotationByUsingRigidbody = false;
    ASSERT_GT(StepUntilInWater(*p, true), 0);
    Step(5);
    EXPECT_EQ(p->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(p->MoverInUse());
}

TEST_F(SwimWorld, TheSwimInputsShareTheStickBetweenItsAxes) {
    PlayerController* p = Spawn(Body::Mover, {0, 50, 0});
    // No water is made here, so the inputs are worked out on dry land as well. The two axes share
    // a total of 1: a full diagonal gives 0.5 and 0.5, full right alone gives 1 and 0.
    Stick("X", 1.0f);
    Stick("Y", 1.0f);
    Step(3);
    EXPECT_FLOAT_EQ(p->swimInputX, 0.5f) << "full diagonal from rest";
    EXPECT_FLOAT_EQ(p->swimInputY, 0.5f);
    Stick("Y", -1.0f);
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_GE(p->swimInputX, 0.0f) << "pulling back keeps the side input";
    }
    Stick("Y", 0.0f);
    Step(3);
    EXPECT_FLOAT_EQ(p->swimInputX, 1.0f) << "full right alone";
    EXPECT_FLOAT_EQ(p->swimInputY, 0.0f);
}

TEST_F(SwimWorld, ThePitchRangeWidensWhileSteeringAndALevelSwimmerStaysLevel) {
    Water(10.0f, 20.0f);
    PlayerController* p = Spawn(Body::Rigidbody, {0, 0, 0});
    ASSERT_GT(StepUntilInWater(*p, true), 0);
    Step(3);
    // Pitch 90 is level, less is head up and more is head down. At rest the range is 40 to 130, so
    // an upright body entering below it is brought to 40; steering widens both ends by 30, to 10
    // and 160.
    EXPECT_EQ(p->swimPitchLow, 40.0f);
    EXPECT_EQ(p->swimPitchHigh, 130.0f);
    EXPECT_EQ(p->yDeg, 40.0f) << "an upright entry tilts to 40";
    // 90 lies inside the resting range, so nothing may move it: the limits clamp the pitch but
    // don't pull it toward a middle value.
    p->yDeg = 90.0f;
    Step(20);
    EXPECT_EQ(p->yDeg, 90.0f) << "a level swimmer keeps its pitch";
    Stick("Y", 1.0f);
    Step();
    EXPECT_EQ(p->swimPitchLow, 10.0f);
    EXPECT_EQ(p->swimPitchHigh, 160.0f);
    EXPECT_GT(p->yDeg, 90.0f) << "forward on the stick pitches down";
}

TEST_F(SwimWorld, WithTheZAxisLockedAShortTapDoesNotTurnTheSwimmer) {
    Water(10.0f, 20.0f);
    PlayerController* p = Spawn(Body::Rigidbody, {0, 0, 0});
    p->movement.sideScrolling.lockMovementOnZAxis = true;
    ASSERT_GT(StepUntilInWater(*p, true), 0);
    Step(3);
    ASSERT_EQ(p->facingSign, 1.0f);
    Stick("X", -0.2f);
    Step(5);
    // Makes sure the input really stayed within a quarter after five steps; otherwise the
    // unchanged facing would prove nothing about the threshold.
    EXPECT_LE(std::abs(p->swimInputX), 0.25f);
    EXPECT_EQ(p->facingSign, 1.0f) << "a tap below a quarter";
    Stick("X", -1.0f);
    Step(5);
    EXPECT_EQ(p->facingSign, -1.0f);
}

TEST_F(SwimWorld, AnIdleSwimmerDriftsUpUntilItFloatsAndAStrokeEasesToFullSpeed) {
    Water(4.0f, 10.0f);
    PlayerController* p = Spawn(Body::Rigidbody, {0, 0, 0});
    ASSERT_GT(StepUntilInWater(*p, true), 0);
    Step(100);  // the fall's motion fades
    float y = p->transform()->position().y;
    Step();
    EXPECT_NEAR(p->transform()->position().y - y, 0.2f * engine::Time::fixedDeltaTime(), 1e-4f) << "0.2 m/s up";
    int steps = 0;
    // Ends at the first step that does not raise the body, with y holding the resting height. The
    // limit of 1000 keeps a body that never settles from hanging the test.
    for (; steps < 1000 && p->transform()->position().y > y; ++steps) {
        y = p->transform()->position().y;
        Step();
    }
    ASSERT_LT(steps, 1000) << "stops rising";
    ASSERT_TRUE(p->surfaceFound);
    EXPECT_NEAR(y, p->surfaceFloatHeight, 0.01f) << "floating";
    Step(50);
    EXPECT_EQ(p->transform()->position().y, y) << "no rising past the surface";

    Hold(KeyCode::Space);
    Step();
    // Each step closes 0.12 of the gap to 6, which leaves 0.88 of it. From rest that is 0.72 after
    // one step, and after n steps 6 * (1 - 0.88^n), about 5.53 for the 20 steps made here.
    EXPECT_NEAR(p->swimSpeed, 6.0f * 0.12f, 1e-4f) << "a fraction of 0.12 a step";
    Step(19);
    ASSERT_TRUE(p->inWater);
    EXPECT_NEAR(p->swimSpeed, 6.0f * (1.0f - std::pow(0.88f, 20.0f)), 1e-3f) << "toward 6";
}

TEST_F(SwimWorld, JumpingOutNeedsJumpReleasedAtTheSurfaceThenPressedBelowTheAngle) {
    Water(4.0f, 10.0f);
    PlayerController* p = Spawn(Body::Rigidbody, {0, 3.5f, 0});  // falls in from above the float height
    Hold(KeyCode::Space);
    ASSERT_GT(StepUntilInWater(*p, true), 0);
    Step();
    ASSERT_TRUE(p->atSurface);
    Stick("Y", -1.0f);  // pulls the head up
    // The resting range stops at 40, so a pitch under 39 is reached only while the stick is held
    // and the lower limit is 10.
    for (int i = 0; i < 100 && p->yDeg >= 39.0f; ++i) Step();
    ASSERT_LT(p->yDeg, 39.0f);
    Step(3);
    EXPECT_FALSE(p->jumpOutPressed) << "held since before the surface";
    Release(KeyCode::Space);
    Step(2);
    EXPECT_TRUE(p->jumpOutArmed);
    Hold(KeyCode::Space);
    Step();
    // The press may take the body out in this step or only set jumpingOutOfWater, with the exit in
    // the next one; both are accepted.
    EXPECT_TRUE(!p->inWater || p->jumpingOutOfWater);
    if (p->inWater) Step();
    EXPECT_FALSE(p->inWater) << "jumped out";
    EXPECT_LT(p->outOfWaterTimer, 1.0f);
}

TEST_F(SwimWorld, APitchOf39DegreesArmsNoJumpOut) {
    Water(4.0f, 10.0f);
    PlayerController* p = Spawn(Body::Rigidbody, {0, 3.5f, 0});
    ASSERT_GT(StepUntilInWater(*p, true), 0);
    Step();
    ASSERT_TRUE(p->atSurface);
    p->yDeg = 39.0f;
    // Arming is forced, so that the pitch is what refuses the jump. The bound is strict: 39 itself
    // is not enough.
    p->jumpOutArmed = true;
    Hold(KeyCode::Space);
    Step();
    EXPECT_FALSE(p->jumpOutPressed || p->jumpingOutOfWater);
}

TEST_F(SwimWorld, ASwimmerPointingDownLeavesTheSurface) {
    Water(4.0f, 10.0f);
    PlayerController* p = Spawn(Body::Rigidbody, {0, 3.5f, 0});
    ASSERT_GT(StepUntilInWater(*p, true), 0);
    Step();
    ASSERT_TRUE(p->atSurface);
    p->yDeg = 95.0f;
    p->SwimMovement();
    EXPECT_FALSE(p->atSurface);
}

TEST_F(SwimWorld, OnAShoreTheSwimmerWalksOutAboveTheFloatHeight) {
    struct Case {
        float walkOutHeight, above;
        bool leaves;
    };
    // Brackets the height above the float line at which a swimmer in contact walks out: between
    // 0.16 and 0.17 with a walkOutHeight of 0, between 1.1 and 1.17 with 10. The extra 1e-4 below
    // keeps float rounding from deciding a case.
    for (const Case c : {Case{0, 0.17f, true}, Case{0, 0.16f, false}, Case{10, 1.17f, true}, Case{10, 1.1f, false}}) {
        PlayerController* p = Spawn(Body::Mover, {0, 20, 0});
        Step();
        // In the air: the surface search finds no water and keeps the float height.
        p->inWater = p->surfaceFound = true;
        p->swimming.walkOutHeight = c.walkOutHeight;
        p->surfaceFloatHeight = p->transform()->position().y - c.above - 1e-4f;
        // Zero steps since contact stands for ground underfoot, which a body hanging at y = 20
        // does not have.
        p->stepsSinceContact = 0.0f;
        p->yDeg = 100.0f;
        p->SwimMovement();
        EXPECT_EQ(!p->inWater, c.leaves) << c.walkOutHeight << " " << c.above;
        if (c.leaves) {
            EXPECT_TRUE(p->walkedOutOfWater && p->Grounded());
            EXPECT_NEAR(p->transform()->eulerAngles().x, 90.0f, 1e-3f) << "levelled by the swim pitch";
        }
        engine::Destroy(p->gameObject());
        Step();
    }
}

TEST_F(SwimWorld, ARigidBodySwimmerPushedIntoAWallReturnsToItsLastFreePose) {
    Water(10.0f, 20.0f);
    PlayerController* p = Spawn(Body::Rigidbody, {0, 0, 0});
    ASSERT_GT(StepUntilInWater(*p, true), 0);
    Step(3);
    const Vector3 free = p->lastFreeSwimPosition;
    ASSERT_LT(Vector3::Distance(free, p->transform()->position()), 0.1f);
    p->transform()->SetPosition(free + Vector3(3, 0, 0));
    // The transform was moved by hand; the physics scene must take over the new pose before the
    // bounds are read and the overlap is tested.
    engine::Physics::SyncTransforms();
    engine::Bounds bounds;
    ASSERT_TRUE(p->BodyBounds(bounds));
    // A slab across the tilted body's axis, through its middle.
    Box("Wall", bounds.center, {6, 0.2f, 6});
    p->FloatAtSurface();
    EXPECT_LT(Vector3::Distance(p->transform()->position(), free), 1e-4f);
}

TEST_F(SwimWorld, TheFirstPoseInWaterIsTheOneToReturnTo) {
    Water(10.0f, 20.0f);
    PlayerController* p = Spawn(Body::Rigidbody, {2, 0, 0});
    Step();
    // Read after the step and just before entry, so it includes any fall. Starting at x = 2 tells
    // the entry pose apart from a zero vector that was never written.
    const Vector3 entry = p->transform()->position();
    p->noCollisionWithWaterTimer = 0.0f;
    p->DetectWater();
    ASSERT_TRUE(p->inWater);
    EXPECT_EQ(p->lastFreeSwimPosition, entry) << "never the origin";
}

TEST_F(SwimWorld, OutOfWaterTheBodyStopsSwimmingAndTurnsUpright) {
    engine::BoxCollider* water = Water(10.0f, 20.0f);
    PlayerController* p = Spawn(Body::Rigidbody, {0, 0, 0});
    ASSERT_GT(StepUntilInWater(*p, true), 0);
    Hold(KeyCode::Space);
    Stick("Y", 1.0f);
    Step(30);
    // Proves there was speed to lose; without it the zeros after leaving would pass for a body
    // that never swam.
    ASSERT_GT(p->swimSpeed, 1.0f);
    water->gameObject()->SetActive(false);
    ASSERT_GT(StepUntilInWater(*p, false), 0);
    EXPECT_EQ(p->swimVelocity, Vector3::zero()) << "from the leaving step";
    EXPECT_EQ(p->swimSpeed, 0.0f);
    Release(KeyCode::Space);
    Stick("Y", 0.0f);
    Step(25);
    EXPECT_LT(Vector3::Angle(p->transform()->up(), Vector3::up()), 1.0f) << "upright within 25 steps";
}

TEST_F(SwimWorld, ABodyThatStartsInTheWaterIsNeverClearOfIt) {
    Water(10.0f, 20.0f);
    PlayerController* p = Spawn(Body::Mover, {0, 0, 0});
    Step(100);
    EXPECT_FALSE(p->beenClearOfWater);
    EXPECT_LT(p->noCollisionWithWaterTimer, 5.0f);
}

TEST_F(SwimWorld, JumpHeldOnEntryStartsTheStrokeAtItsEnd) {
    Water(2.0f, 10.0f);
    PlayerController* p = Spawn(Body::Mover, {0, 4, 0});
    // Held through the whole fall from y = 4 to the surface at 2, so jump is already down when the
    // body goes in and no new press follows.
    Hold(KeyCode::Space);
    ASSERT_GT(StepUntilInWater(*p, true), 0);
    Step();
    ASSERT_TRUE(p->animator);
    EXPECT_TRUE(p->animator->GetCurrentAnimatorStateInfo(0).IsName("Swimming"));
    EXPECT_EQ(p->animator->GetFloat("swimState"), 2.0f);
    EXPECT_FALSE(p->jumpHeldOnEntry);
}
