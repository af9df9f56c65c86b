#include "tests/support/ContactFixtures.h"

#include "engine/core/Runtime.h"
#include "game/common/RaceTypes.h"
#include "game/obstacles/DirectionCheck.h"
#include "game/obstacles/ForceArea.h"
#include "game/obstacles/LevelFinish.h"
#include "game/obstacles/Trampoline.h"
#include "game/race/Level.h"

#include <gtest/gtest.h>

using namespace contacts_test;
using engine::Vector3;
using game::DirectionCheck;
using game::LevelFinish;
using game::PlayerState;

namespace {

// Counts the laps reported through the controller's lap event while it lives.
struct LapCounter {
    int laps = 0;
    engine::EventToken token;
    LapCounter() : token(game::Controller::LapFinishedEvent.Add([this](game::Controller*) { ++laps; })) {}
    ~LapCounter() { game::Controller::LapFinishedEvent.Remove(token); }
};

const Vector3 kOutside{-10.0f, 0.0f, 0.0f};

}  // namespace

TEST(CollisionManagerTrigger, FinishLineCountsOnlyAlongItsDirection) {
    struct Case {
        Vector3 move;
        Vector3 finish;
        bool lap;
    };
    const Case cases[] = {
        {{1, 0, 0}, {1, 0, 0}, true},   {{0.2f, 0.9f, 0}, {1, 0, 0}, true},  // any positive share counts
        {{-1, 0, 0}, {1, 0, 0}, false},                                      // against the line
        {{0, 1, 0}, {1, 0, 0}, false},                                       // across it: a dot of 0 is not enough
        {{-1, 0, 0}, {-1, 0, 0}, true},
    };
    for (const Case& c : cases) {
        engine::Runtime runtime;
        LapCounter counter;
        Runner runner = MakeRunner(kOutside);
        runtime.RunFrame();
        engine::GameObject* line = MakeTrigger("Finish", {0, 0, 0});
        line->AddComponent<LevelFinish>()->finishDirection = c.finish;
        // A marker on the same object shows whether the tests went on past the finish line.
        line->AddComponent<DirectionCheck>()->MoveDirection = {0, 0, 1};
        runner.controller->isGamePlaying = true;
        runner.controller->SetMoveDirection(c.move);

        StepAt(runtime, runner, {0, 0, 0});
        EXPECT_EQ(runner.controller->GetLapCount(), c.lap ? 1 : 0) << c.move.x << "," << c.move.y;
        EXPECT_EQ(counter.laps, c.lap ? 1 : 0);
        EXPECT_EQ(runner.controller->GetMoveDirection(), c.lap ? c.move : Vector3(0, 0, 1))
            << "a lap stops the tests; a line crossed the wrong way falls through";
    }
}

TEST(CollisionManagerTrigger, NothingButRootMotionActsOutsideTheRace) {
    engine::Runtime runtime;
    LapCounter counter;
    Runner runner = MakeRunner(kOutside);
    runtime.RunFrame();
    MakeTrigger("Finish", {0, 0, 0})->AddComponent<LevelFinish>();
    MakeTrigger("Marker", {5, 0, 0})->AddComponent<DirectionCheck>()->MoveDirection = {-1, 0, 0};
    ASSERT_FALSE(runner.controller->isGamePlaying);

    StepAt(runtime, runner, {0, 0, 0});
    StepAt(runtime, runner, {5, 0, 0});
    EXPECT_EQ(counter.laps, 0);
    EXPECT_EQ(runner.controller->GetMoveDirection(), Vector3(1, 0, 0));

    // A root-motion spot is taken even before the race starts.
    MakeTrigger("Vault", {10, 0, 0}, {1, 4, 4}, "RootMotion");
    StepAt(runtime, runner, {10, 0, 0});
    EXPECT_TRUE(runner.motion->inMotion);
    runtime.RunFrame();
    EXPECT_TRUE(runner.animator->GetNextAnimatorStateInfo(0).IsName("Vault") ||
                runner.animator->GetCurrentAnimatorStateInfo(0).IsName("Vault"))
        << "the move plays";
}

TEST(CollisionManagerTrigger, DirectionMarkerTurnsTheRunnerOrLetsTheTestsGoOn) {
    // A trampoline on the marker's object shows whether the tests went on past the marker.
    struct Case {
        Vector3 current;
        PlayerState state;
        Vector3 after;
        bool bounced;
    };
    const Case cases[] = {
        {{1, 0, 0}, PlayerState::OnAir, {-1, 0, 0}, false},
        {{0, -1, 0}, PlayerState::ClimbingDown, {-1, 0, 0}, false},
        {{-1, 0, 0}, PlayerState::OnGround, {-1, 0, 0}, true},  // already that way: no effect
        {{1, 0, 0}, PlayerState::OnZipline, {1, 0, 0}, true},   // never turned on a zipline
    };
    for (const Case& c : cases) {
        engine::Runtime runtime;
        Runner runner = MakeRunner(kOutside);
        runtime.RunFrames(10);  // the last jump lies more than 0.1 s back
        engine::GameObject* marker = MakeTrigger("Marker", {0, 0, 0});
        marker->AddComponent<DirectionCheck>()->MoveDirection = {-1, 0, 0};
        auto* pad = marker->AddComponent<game::Trampoline>();
        pad->jumpDirection = {0, 1, 0};
        pad->jumpPower = 10;
        runner.controller->isGamePlaying = true;
        runner.controller->SetMoveDirection(c.current);
        runner.controller->UpdateState(c.state);

        StepAt(runtime, runner, {0, 0, 0});
        EXPECT_EQ(runner.controller->GetMoveDirection(), c.after) << static_cast<int>(c.state);
        EXPECT_EQ(runner.controller->GetLastJumpTime() > 0.0f, c.bounced) << static_cast<int>(c.state);
    }
}

TEST(CollisionManagerStay, StayingActsOnlyWhileRacing) {
    engine::Runtime runtime;
    Runner runner = MakeRunner(kOutside);
    runtime.RunFrame();
    auto* area = MakeTrigger("Area", {0, 0, 0})->AddComponent<game::ForceArea>();
    area->speedMultiplier = 1.5f;
    area->jumpMultiplier = 1.2f;

    // Entered and stayed in before the race: nothing.
    StepAt(runtime, runner, {0, 0, 0});
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_FALSE(runner.controller->IsAreaForceApplyed());

    // Still inside when the race starts: the stay takes the area at the next step.
    runner.controller->isGamePlaying = true;
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_TRUE(runner.controller->IsAreaForceApplyed());
    EXPECT_FLOAT_EQ(runner.controller->GetSpeedMultiplier(), 1.5f);
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_FLOAT_EQ(runner.controller->GetSpeedMultiplier(), 1.5f) << "repeats change nothing";
}

TEST(CollisionManagerTrigger, OneEntryActsOncePerStepWhateverTheColliderCount) {
    engine::Runtime runtime;
    LapCounter counter;
    Runner runner = MakeRunner(kOutside);
    // A second collider on the runner and on the finish object: four pairs report one entry.
    runner.object()->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
    runtime.RunFrame();
    engine::GameObject* line = MakeTrigger("Finish", {0, 0, 0});
    auto* extra = line->AddComponent<engine::BoxCollider>();
    extra->SetSize({1.0f, 1.0f, 1.0f});
    extra->SetIsTrigger(true);
    line->AddComponent<LevelFinish>();
    MakeTrigger("Vault", {10, 0, 0}, {1, 4, 4}, "RootMotion");
    runner.controller->isGamePlaying = true;

    StepAt(runtime, runner, {0, 0, 0});
    EXPECT_EQ(counter.laps, 1);
    EXPECT_EQ(runner.controller->GetLapCount(), 1);
    // Two reports of one root-motion spot would start the move and stop it again.
    StepAt(runtime, runner, {10, 0, 0});
    EXPECT_TRUE(runner.motion->inMotion);

    // Leaving and entering again is a new entry.
    runner.controller->isGamePlaying = true;
    StepAt(runtime, runner, kOutside);
    StepAt(runtime, runner, {0, 0, 0});
    EXPECT_EQ(counter.laps, 2);
}

TEST(CollisionManagerStay, AKindAddedToAVolumeAlreadyStayedInActsAtTheNextStay) {
    engine::Runtime runtime;
    Runner runner = MakeRunner(kOutside);
    runtime.RunFrame();
    engine::GameObject* volume = MakeTrigger("Volume", {0, 0, 0});
    runner.controller->isGamePlaying = true;
    StepAt(runtime, runner, {0, 0, 0});
    runtime.RunFrameWithFixedSteps(2);  // stays in a volume that holds nothing to act on
    EXPECT_FALSE(runner.controller->IsAreaForceApplyed());

    auto* area = volume->AddComponent<game::ForceArea>();
    area->speedMultiplier = 1.5f;
    area->jumpMultiplier = 1.2f;
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_TRUE(runner.controller->IsAreaForceApplyed());
    EXPECT_FLOAT_EQ(runner.controller->GetSpeedMultiplier(), 1.5f);
}
