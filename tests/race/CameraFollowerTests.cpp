/*
 * Checks where the race camera stands and how quickly it moves, first through two static formulas
 * and then frame by frame on a live camera. The fixture builds one runner and one camera with
 * fixed settings and runs a first frame before each test that uses it. Those tests call SetCamera
 * for the start view, AnimateCamera to begin following or WinCam for the winner, then compare the
 * camera's position with a target worked out from the runner. A single expected step is computed
 * before its frame runs, because it starts from where the camera still stands.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/common/TuningController.h"
#include "game/race/CameraFollower.h"
#include "game/runner/Controller.h"
#include "tests/support/PresentationFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using game::CameraFollower;
using game::Controller;
using game::PlayerState;
using game::TuningController;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const char* what) {
    EXPECT_LT(Vector3::Distance(actual, expected), tolerance)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// The main camera following the human's runner, which starts at (5, 1, 0) running along +x.
class RaceCamera : public ::testing::Test {
protected:
    void SetUp() override {
        TuningController::CameraTween = false;
        runner = presentation_test::MakeRunner("You", {5.0f, 1.0f, 0.0f}, 0, false);
        auto* object = engine::GameObject::Create("Main Camera");
        // Set before the first frame, because the tests expect SetCamera to bring back the
        // rotation the camera had then.
        object->transform()->SetEulerAngles({10.0f, 0.0f, 0.0f});
        camera = object->AddComponent<CameraFollower>();
        camera->player = runner;
        camera->speed = 0.3f;
        camera->zDistance = 20.0f;
        camera->height = 4.0f;
        camera->moveDistance = 3.0f;
        runtime.RunFrame();  // the camera's first frame
    }
    // The switch is static, so a test that turns it on would otherwise leave it on for later tests
    // in the process.
    void TearDown() override { TuningController::CameraTween = false; }

    // Repeats the height 4, distance 20 and move distance 3 given in SetUp, so both places must
    // change together. It reads the runner's present position: at (5, 1, 0) facing +x the result
    // is (8, 5, -20).
    Vector3 Target() const {
        return runner->transform()->position() + Vector3(0.0f, 4.0f, -20.0f) + runner->GetCamDirection() * 3.0f;
    }
    Vector3 Position() const { return camera->transform()->position(); }

    engine::Runtime runtime;
    Controller* runner = nullptr;
    CameraFollower* camera = nullptr;
};

TEST(CameraFollowMath, TargetAndDampingTime) {
    ExpectNear(CameraFollower::FollowTarget({1.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 30.0f, 5.0f, 4.0f),
               {5.0f, 7.0f, -30.0f}, 1e-5f, "camera stands behind the plane, above and ahead");
    struct Case {
        float speed, speedMultiplier, dampTime;
    };
    // The values fit speed divided by multiplier, held between 0.1 and 0.3: 0.4 / 2 gives 0.2, 0.4
    // / 0.5 = 0.8 is cut to 0.3, and 0.05 / 1 is raised to 0.1.
    const Case cases[] = {
        {0.4f, 2.0f, 0.2f},  {0.4f, 0.5f, 0.3f}, {0.4f, 1.0f, 0.3f},
        {0.05f, 1.0f, 0.1f}, {0.2f, 1.0f, 0.2f}, {0.4f, 0.0f, 0.3f},  // a stopped runner: the slowest follow
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CameraFollower::FollowDampTime(c.speed, c.speedMultiplier), c.dampTime)
            << c.speed << " / " << c.speedMultiplier;
    }
}

TEST_F(RaceCamera, WithoutTweenTheStartViewIsTheTargetAndFollowingBeginsAtTheCountdown) {
    EXPECT_FALSE(camera->followPlayer);
    // Turned away on purpose, so that the rotation check below passes only if SetCamera restores
    // the angles.
    camera->transform()->SetEulerAngles({0.0f, 45.0f, 0.0f});
    camera->SetCamera();
    ExpectNear(Position(), Target(), 1e-4f, "start view");
    ExpectNear(camera->transform()->eulerAngles(), {10.0f, 0.0f, 0.0f}, 1e-3f, "rotation of the first frame");

    // Not following yet: the runner moves away alone.
    runner->transform()->SetPosition({8.0f, 1.0f, 0.0f});
    const Vector3 start = Position();
    runtime.RunFrame();
    ExpectNear(Position(), start, 1e-6f, "idle before the countdown");

    camera->AnimateCamera();
    EXPECT_TRUE(camera->followPlayer);
    Vector3 velocity;
    const float dampTime = CameraFollower::FollowDampTime(0.3f, 1.0f);
    // Worked out from rest with the last frame's delta time, so the comparison needs the next
    // frame to be equally long.
    const Vector3 expected = Vector3::SmoothDamp(start, Target(), velocity, dampTime, engine::Time::deltaTime());
    runtime.RunFrame();
    ExpectNear(Position(), expected, 1e-4f, "one damped step");
    runtime.RunFor(3.0);
    ExpectNear(Position(), Target(), 1e-2f, "caught up");
    ExpectNear(camera->transform()->eulerAngles(), {10.0f, 0.0f, 0.0f}, 1e-3f, "following never turns the camera");
}

TEST_F(RaceCamera, FasterRunnersAreFollowedTighterAndATeleportIsCaughtUpQuickly) {
    camera->SetCamera();
    camera->AnimateCamera();
    struct Case {
        const char* what;
        Vector3 jumpTo;
        float speedMultiplier;
        float dampTime;
    };
    // With the camera's speed at 0.3, multiplier 2 gives 0.15 and multiplier 0.5 gives 0.6, cut to
    // 0.3. The jump from x = 9 to 90 gets 0.1, although its multiplier of 1 alone would give 0.3.
    const Case cases[] = {
        {"near, fast runner", {7.0f, 1.0f, 0.0f}, 2.0f, 0.15f},
        {"near, slow runner", {9.0f, 1.0f, 0.0f}, 0.5f, 0.3f},
        {"teleported beyond snap distance", {90.0f, 1.0f, 0.0f}, 1.0f, 0.1f},
    };
    for (const Case& c : cases) {
        runtime.RunFor(3.0);  // settled
        // The expected step below starts with zero velocity, so anything left from settling would
        // make the two differ.
        camera->velocity = Vector3::zero();
        runner->SetSpeedMultiplier(c.speedMultiplier);
        runner->transform()->SetPosition(c.jumpTo);
        const Vector3 start = Position();
        Vector3 velocity;
        const Vector3 expected = Vector3::SmoothDamp(start, Target(), velocity, c.dampTime, engine::Time::deltaTime());
        runtime.RunFrame();
        ExpectNear(Position(), expected, 1e-3f, c.what);
    }
}

TEST_F(RaceCamera, AClimbingRunnerIsFramedFromBehindAndAPoleRiderFurtherAhead) {
    struct Case {
        PlayerState state;
        float aheadX;
    };
    // The move distance of 3 is kept on the ground, reversed while climbing and multiplied by 1.5
    // on a pole, so the camera's x is 8, 2, 2 and 9.5 for a runner at x = 5.
    const Case cases[] = {{PlayerState::OnGround, 3.0f},
                          {PlayerState::ClimbingUp, -3.0f},
                          {PlayerState::ClimbingDown, -3.0f},
                          {PlayerState::OnPole, 4.5f}};
    for (const Case& c : cases) {
        runner->UpdateState(c.state);
        camera->SetCamera();
        EXPECT_NEAR(Position().x, 5.0f + c.aheadX, 1e-4f) << static_cast<int>(c.state);
    }
}

TEST_F(RaceCamera, WithTweenTheCameraStartsFurtherBackAndFliesIn) {
    TuningController::CameraTween = true;
    camera->SetCamera();
    ExpectNear(Position(), Target() - Vector3(0.0f, 0.0f, 30.0f), 1e-4f, "start view 30 back");
    camera->AnimateCamera();
    EXPECT_FALSE(camera->followPlayer);

    // The three waits add up to 0.95, 1.25 and 1.75 seconds: still held, part of the way in, and
    // arrived with following switched on.
    runtime.RunFor(0.95);
    ExpectNear(Position(), Target() - Vector3(0.0f, 0.0f, 30.0f), 1e-4f, "held for a second");
    runtime.RunFor(0.3);
    EXPECT_GT(Position().z, Target().z - 30.0f);
    EXPECT_LT(Position().z, Target().z);
    EXPECT_FALSE(camera->followPlayer);
    runtime.RunFor(0.5);
    ExpectNear(Position(), Target(), 1e-3f, "flown in");
    EXPECT_TRUE(camera->followPlayer);
}

TEST_F(RaceCamera, TheWinViewClosesInOnTheWinnerUntilTheNextStartView) {
    camera->SetCamera();
    camera->AnimateCamera();
    runtime.RunFor(1.0);
    Controller* winner = presentation_test::MakeRunner("Winner", {40.0f, 2.0f, 0.0f}, 1);
    camera->WinCam(winner);
    EXPECT_FALSE(camera->followPlayer);
    // The win view has its own offsets, 3 up, 12 back and 1 ahead, which puts it at (41, 5, -12)
    // whatever the fixture's settings.
    const Vector3 winView = Vector3(40.0f, 2.0f, 0.0f) + Vector3(0.0f, 3.0f, -12.0f) + Vector3(1.0f, 0.0f, 0.0f);

    const Vector3 before = Position();
    runtime.RunFrame();
    const float firstStep = Vector3::Distance(before, Position());
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(Vector3::Distance(Position(), winView), Vector3::Distance(before, winView));
    runtime.RunFor(5.0);
    ExpectNear(Position(), winView, 0.01f, "win view");

    // The next race's start view stops the close-in.
    camera->SetCamera();
    // Target() still reads the human's runner, so this also shows that the start view has left the
    // winner.
    const Vector3 start = Position();
    ExpectNear(start, Target(), 1e-4f, "start view again");
    runtime.RunFrames(10);
    ExpectNear(Position(), start, 1e-6f, "nothing moves the camera before the countdown");
}

}  // namespace
