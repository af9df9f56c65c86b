/*
 * Checks the jump logic for both body kinds: the chain of jump heights, presses buffered before
 * landing, double jumps, slopes, ceilings, effects and animation. Press plays one frame itself, so
 * a jump shows in the state right after it, and the frame counts here include that frame. The
 * chain moves on only if the next jump comes soon enough after a landing, so the number of steps
 * between jumps decides which height is expected. Grounded can still be true in the first frames
 * of a jump, so landing checks look at the jump flags too.
 */
#include "ActionFixture.h"

#include "engine/core/Debug.h"
#include "engine/physics/Rigidbody.h"

using namespace controllers;
using namespace controllers::test;
using namespace controllers::test::actions;
using engine::KeyCode;
using engine::Vector3;

namespace {

class Jumps : public ActionWorld, public ::testing::WithParamInterface<Body> {
protected:
    PlayerController* Standing(float x = 0.0f) {
        PlayerController* p = Spawn(GetParam(), {x, 0.01f, 0});
        Land(*p);
        return p;
    }
    // Jumps, returns the vertical speed the jump set, and plays until the landing.
    float JumpAndLand(PlayerController& p) {
        Press(KeyCode::Space);
        // Read straight after the press, before later steps take gravity off it.
        const float speed = p.moveDirection.y;
        EXPECT_TRUE(p.inJump);
        Land(p);
        return speed;
    }
};

}  // namespace

TEST_P(Jumps, TheChainClimbsTheTableWhilePressesComeWithinTheLimit) {
    Floor();
    PlayerController* p = Standing();
    std::vector<float> speeds;
    for (int i = 0; i < 4; ++i) {
        speeds.push_back(JumpAndLand(*p));
        Step(40);  // within 50 frames of the landing
    }
    // The table holds 6, 8 and 12, so the fourth jump wraps round to the first entry.
    EXPECT_EQ(speeds, (std::vector<float>{6, 8, 12, 6}));

    JumpAndLand(*p);  // 8 next, but wait out the limit
    // 51 steps of 0.02 s are 1.02 s, just over the limit of one second.
    Step(51);
    EXPECT_EQ(JumpAndLand(*p), 6.0f) << "more than 1 s on the ground restarts the chain";

    p->jumping.timeLimitBetweenJumps = 0.0f;
    Step();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(JumpAndLand(*p), 6.0f) << "a limit of 0 makes every jump the first";
}

TEST_P(Jumps, AJumpRisesAsItsSpeedAllowsUnderGravity) {
    Floor();
    PlayerController* p = Standing();
    // (v - g·dt·k)·dt summed while positive: 0.84 m for 6 m/s, 3.48 m for 12 m/s.
    for (const float expected : {0.84f, -1.0f, 3.48f}) {
        const float start = p->transform()->position().y;
        float top = start;
        Press(KeyCode::Space);
        while (p->inJump) {
            top = std::max(top, p->transform()->position().y);
            Step();
        }
        Land(*p);
        // Short enough to stay within the chain's time limit, so the next press takes the next
        // height.
        Step(10);
        if (expected > 0.0f) {
            EXPECT_NEAR(top - start, expected, expected < 1 ? 0.03f : 0.05f);
        }
    }
}

TEST_P(Jumps, APressUpToTenFramesBeforeTouchDownJumpsOnLanding) {
    Floor();
    struct Case {
        int framesBefore;
        bool jumps;
    };
    for (const Case c : {Case{10, true}, Case{11, false}}) {
        // A first drop to learn on which frame the body touches down, then the same drop again.
        PlayerController* probe = Spawn(GetParam(), {0, 3, 0});
        Step();
        // Both drops start at the same height and begin with one plain step, so this count also
        // holds for the second body.
        const int fall = StepUntil([&] { return probe->Grounded(); });
        engine::Destroy(probe->gameObject());
        Step();

        PlayerController* p = Spawn(GetParam(), {0, 3, 0});
        // With double jumps on, a press in mid-air would be spent on one instead of waiting for
        // the landing.
        p->jumping.allowDoubleJump = false;
        Step();
        // For 10 frames before: fall - 11 steps, one frame in Press and 9 more make fall - 1, so
        // the body is still one frame short of the ground.
        Step(fall - c.framesBefore - 1);
        Press(KeyCode::Space);
        Step(c.framesBefore - 1);
        ASSERT_FALSE(p->Grounded()) << c.framesBefore;
        Step();
        ASSERT_TRUE(p->Grounded()) << c.framesBefore;
        // The buffered press turns into a jump in the step after touch-down.
        Step();
        EXPECT_EQ(p->inJump, c.jumps) << c.framesBefore << " frames before touch-down";
        engine::Destroy(p->gameObject());
        Step();
    }
}

TEST_P(Jumps, ALedgeControllerThatRefusesGrabBackSwallowsThePress) {
    Floor();
    PlayerController* p = Standing();
    auto* ledge = p->gameObject()->AddComponent<LedgeClimbController>();
    ledge->grabBackOn = false;
    Press(KeyCode::Space);
    // The press is dropped, not kept, so it cannot cause a jump later once grabbing back is
    // allowed.
    EXPECT_FALSE(p->jumpBuffered);
    EXPECT_FALSE(p->inJump);
    ledge->grabBackOn = true;
    Step();
    Press(KeyCode::Space);
    EXPECT_TRUE(p->inJump);
}

TEST_P(Jumps, OnASteepSlopeTheDefaultsAllowAJumpFacingDownhillOnly) {
    const float top = 8.0f * std::sin(35.0f * engine::Mathf::Deg2Rad);
    Floor();
    Slab("Steep", {0.0f, top, 0.0f}, 8.0f, -35.0f);
    for (const float yaw : {90.0f, -90.0f}) {
        const float x = 2.0f;
        // Placed 0.05 above the slope's surface: the top is 8 * sin 35 = 4.59, and at x = 2 the
        // surface has dropped by 2 * tan 35 = 1.40. Yaw 90 faces +x, which is downhill.
        PlayerController* p =
            Spawn(GetParam(), {x, top - x * std::tan(35.0f * engine::Mathf::Deg2Rad) + 0.05f, 0}, yaw);
        StepUntil([&] { return p->Grounded() && p->groundSlopeAngle > p->slopeLimit; }, 30);
        // The wait above also ends after 30 steps, so the slope has to be confirmed before the
        // press.
        ASSERT_GT(p->groundSlopeAngle, p->slopeLimit);
        Press(KeyCode::Space);
        EXPECT_EQ(p->inJump, !p->facingUphill) << "yaw " << yaw;
        if (p->inJump) {
            EXPECT_EQ(p->moveDirection.y, 6.0f) << "a jump while sliding is the first height";
        }
        engine::Destroy(p->gameObject());
        Step();
    }
}

TEST_F(ActionWorld, AJumpInASteepCreaseIsAllowed) {
    // The mover: a capsule rigid body rests on the two faces without reaching the crease line.
    CreaseAlongX();
    PlayerController* p = Spawn(Body::Mover, {0, 0.8f, 0}, 90.0f);
    Step(30);
    ASSERT_TRUE(p->Grounded());
    ASSERT_TRUE(p->inSteepCrease);
    // The ground is too steep for an ordinary jump, so it is the crease that permits this one.
    ASSERT_GT(p->groundSlopeAngle, p->slopeLimit);
    Press(KeyCode::Space);
    EXPECT_TRUE(p->inJump);
}

TEST_P(Jumps, ADoubleJumpIsOncePerStayInTheAirWithItsEffectAboveTheBody) {
    Floor();
    PlayerController* p = Standing();
    engine::GameObject* effect = Effect("DoubleFx");
    p->jumping.doubleJumpEffect = effect;
    Press(KeyCode::Space);
    Step(5);
    Press(KeyCode::Space);
    EXPECT_EQ(p->moveDirection.y, 7.0f);
    EXPECT_FALSE(p->doubleJumpAvailable);
    const auto copies = Copies("DoubleFx");
    ASSERT_EQ(copies.size(), 1u);
    // The copy appears 0.2 above the body. One step at 7 m/s moves the body 0.14, which the
    // tolerance of 0.15 covers.
    EXPECT_NEAR(copies[0]->transform()->position().y, p->transform()->position().y + 0.2f, 0.15f);
    Step(3);
    const float before = p->moveDirection.y;
    Press(KeyCode::Space);
    // Gravity alone makes the speed smaller; another double jump would have set it back to 7.
    EXPECT_LT(p->moveDirection.y, before) << "no second double jump";
    EXPECT_EQ(Copies("DoubleFx").size(), 1u);
    Land(*p);
    EXPECT_TRUE(p->doubleJumpAvailable) << "the ground gives it back";
}

TEST_P(Jumps, FallingJustAboveSolidGroundRefusesTheDoubleJumpButATriggerPadDoesNot) {
    for (const bool trigger : {false, true}) {
        Box("Pad", {0, -0.5f, 0}, {6, 1, 6})->SetIsTrigger(trigger);
        // The trigger does not hold bodies, so solid ground is added with its top at -20, far out
        // of reach of the press.
        if (trigger) Box("Deep", {0, -20.5f, 0}, {6, 1, 6});
        PlayerController* p = Spawn(GetParam(), {0, 3, 0});
        // Fall until the feet are 0.3 to 0.45 above the pad, then press.
        Step();
        // The test takes feetPoint as lying 0.1 above the real feet, hence the subtraction.
        StepUntil([&] { return p->feetPoint.y - 0.1f < 0.45f; });
        ASSERT_FALSE(p->Grounded());
        ASSERT_LT(p->moveDirection.y, 0.0f);
        Press(KeyCode::Space);
        EXPECT_EQ(p->moveDirection.y == 7.0f, trigger) << (trigger ? "over a trigger" : "over solid ground");
        engine::Destroy(p->gameObject());
        for (const char* name : {"Pad", "Deep"}) {
            // The deep box exists only in the trigger round, so the lookup may find nothing.
            if (engine::GameObject* o = engine::GameObject::Find(name)) engine::Destroy(o);
        }
        Step();
    }
}

TEST_P(Jumps, NoDoubleJumpOnAWall) {
    PlayerController* p = Spawn(GetParam(), {0, 20, 0});
    Step(3);
    p->currentlyOnWall = true;
    Press(KeyCode::Space);
    EXPECT_NE(p->moveDirection.y, 7.0f);
    // The refused press must not use up the double jump.
    EXPECT_TRUE(p->doubleJumpAvailable);
}

TEST_P(Jumps, ACeilingThatHoldsTheBodyDownCancelsTheJumpAfterSixFrames) {
    Floor();
    // Its underside is at 2.06 - 0.05 = 2.01, which leaves a body 2 high only about 0.01 to rise.
    Box("Ceiling", {0, 2.06f, 0}, {4, 0.1f, 4});
    PlayerController* p = Standing();
    engine::GameObject* landing = Effect("LandFx");
    p->jumping.jumpLandingEffect = landing;
    Press(KeyCode::Space);
    ASSERT_TRUE(p->jumpStarted);
    // Starts at 1 because the press has already played the first frame.
    int frames = 1;
    while (p->jumpStarted && frames < 20) {
        ASSERT_TRUE(p->Grounded()) << "frame " << frames;
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 6);
    EXPECT_FALSE(p->inJump);
    EXPECT_EQ(Copies("LandFx").size(), 1u);
    Step(5);
    // The cancelled jump counts as one landing, so five more steps on the ground add no second
    // effect.
    EXPECT_EQ(Copies("LandFx").size(), 1u);
}

TEST_P(Jumps, TheAnimationShowsJumpsAndLandings) {
    Floor();
    PlayerController* p = Standing();
    Press(KeyCode::Space);
    EXPECT_EQ(StateOf(*p), "Jump");
    EXPECT_EQ(p->animator->GetFloat("jumpNumber"), 1.0f);
    Step(5);
    Press(KeyCode::Space);
    EXPECT_EQ(StateOf(*p), "DoubleJump");
    // Being grounded is not enough on its own, as it can still be true just after take-off.
    StepUntil([&] { return p->Grounded() && !p->inJump; });
    EXPECT_TRUE(p->animator->IsInTransition(0));
    EXPECT_TRUE(p->animator->GetNextAnimatorStateInfo(0).IsName("Movement"));
    // 40 steps let the transition finish yet stay under the 50 step limit, so the next jump is
    // number 2.
    Step(40);
    JumpAndLand(*p);
    EXPECT_EQ(p->animator->GetFloat("jumpNumber"), 2.0f);
}

TEST_P(Jumps, AnEmptyOrShrunkTableNeverReadsOutsideIt) {
    Floor();
    PlayerController* p = Standing();
    JumpAndLand(*p);
    JumpAndLand(*p);
    ASSERT_EQ(p->jumpNumber, 2);
    // The jump number is 2 while the table now has a single entry, so using it unchecked would
    // read past the end.
    p->jumping.numberAndHeightOfJumps = {5};
    Step();
    EXPECT_EQ(JumpAndLand(*p), 5.0f) << "a number past the shrunk table restarts the chain";

    engine::LogCapture log;
    p->jumping.numberAndHeightOfJumps.clear();
    Step();
    p->jumpBuffered = true;
    p->moveDirection.y = 0.0f;
    p->StartJump();  // as the water exit and the climbing jump-off call it
    // Called twice, and a press follows, so three attempts on the empty table must still log only
    // one warning.
    p->StartJump();
    EXPECT_FALSE(p->jumpBuffered);
    EXPECT_FALSE(p->inJump);
    EXPECT_FALSE(p->jumpStarted);
    EXPECT_EQ(p->moveDirection.y, 0.0f);
    Press(KeyCode::Space);
    EXPECT_FALSE(p->inJump);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("no jump heights"));
}

INSTANTIATE_TEST_SUITE_P(BothBodies, Jumps, ::testing::Values(Body::Mover, Body::Rigidbody),
                         [](const auto& info) { return std::string(BodyName(info.param)); });
