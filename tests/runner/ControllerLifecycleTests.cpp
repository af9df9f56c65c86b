/*
 * Runs a controller through the turning points of a race on a small built course and checks the
 * state it is left in. Most tests follow one path: build the course, add runners, start them, let
 * frames pass, then call or raise the moment under test. Level creation, game start, laps and race
 * end reach runners through static events, so a raise is not aimed at one runner and handlers
 * added here have to be removed again. Several calls need a racing runner first, which StartRacing
 * or OnGameStarted provides. The tests count on 50 frames to the second.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/Objects.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/obstacles/LevelFinish.h"
#include "game/obstacles/PlatformBase.h"
#include "game/progress/AILevels.h"
#include "game/race/GameManager.h"
#include "game/race/Level.h"
#include "game/race/SettingsManager.h"
#include "game/runner/CharacterBase.h"
#include "game/runner/Controller.h"
#include "tests/support/FlowServices.h"
#include "tests/support/RacerCourse.h"

#include <gtest/gtest.h>

#include <vector>

using namespace racer_test;
using engine::Time;
using engine::Vector3;
using game::Controller;
using game::GameMode;
using game::PlayerState;

namespace {

// A riding control that only counts how often it is told to let go.
class CountingControl : public engine::Script, public game::IObstacleControl {
    ENGINE_COMPONENT(CountingControl)
public:
    // Kept as a count rather than a flag, so that a ride told twice to let go shows up as 2.
    int stops = 0;
    void StopControl() override { ++stops; }
};

// Looks at the effect object's own active flag. Whether the particles are playing is a separate
// question, asked through isPlaying() where it matters.
bool DieFxShown(const Controller* runner) {
    return runner->dieFx->gameObject()->activeSelf();
}

// Callers use the result without a null check, so the runner must already have its model when this
// is called.
game::CharacterBase* Model(const Controller* runner) {
    return runner->activeCharacter.get();
}

// Crown, skull and rank label of the runner's model.
std::vector<bool> Icons(const Controller* runner) {
    const game::CharacterBase* model = Model(runner);
    // The order crown, skull, rank label is what the expected lists in the tests are written in;
    // changing it here means changing those lists too.
    return {model->crown->activeSelf(), model->skull->activeSelf(), model->rankField->gameObject()->activeSelf()};
}

}  // namespace

// Spoils as many pieces of runner state as possible, resets once, and then checks them one by one.
// A new piece of state that a reset has to restore belongs in both halves.
TEST(ControllerLifecycle, ResetPutsEverythingBackAndLetsEveryRideGo) {
    RacerCourse course;
    course.Ground(-10.0f, 30.0f);
    // Filled in by the lambda handed to Runner, which captures it by reference, so it is usable
    // from the next statement on.
    CountingControl* control = nullptr;
    Controller* runner = course.Runner(
        {0, 0, 0}, false, [&](engine::GameObject& object) { control = object.AddComponent<CountingControl>(); });
    course.StartRacing(runner);
    course.Frames(20);

    // Stands alone in the scene, so nothing here destroys it and the pointer can still be compared
    // after the reset.
    auto* platform = engine::GameObject::Create("Pole")->AddComponent<game::PlatformBase>();
    runner->SetLastPlatform(platform);
    // With these factors the speed multiplier goes from 1 to 2 and the jump power from 11.5 to
    // 17.25, and the last argument sets the wall direction state. The checks for 1.0, 11.5 and
    // false below therefore prove that the area came off.
    runner->ApplyAreaForce(2.0f, 1.5f, true);
    runner->DisableMoveForce();
    runner->SetInteractionState(false);
    runner->UpdateCointCount();
    // Written straight into the field, so no finish object is needed and no lap event is raised.
    runner->lapCount = 2;
    runner->UpdateState(PlayerState::OnSwing);
    for (const char* flag : {"OnGround", "OnWall", "isSliding", "OnSwing", "OnRope"}) runner->SetAnimBool(flag, true);
    runner->ShowCrown();
    runner->dieFx->gameObject()->SetActive(true);
    runner->transform()->SetEulerAngles({0, 0, 30});

    runner->ResetPlayer();
    EXPECT_EQ(control->stops, 1);
    // A reset leaves the runner out of the race; it takes a new game start to make it alive again.
    EXPECT_FALSE(runner->IsPlayerAlive());
    EXPECT_EQ(runner->GetState(), PlayerState::OnGround);
    EXPECT_EQ(runner->GetRigidbody()->velocity(), Vector3::zero());
    EXPECT_EQ(runner->transform()->eulerAngles(), Vector3::zero());
    EXPECT_FALSE(runner->IsAreaForceApplyed());
    EXPECT_FLOAT_EQ(runner->GetJumpPower(), 11.5f);
    EXPECT_FLOAT_EQ(runner->GetSpeedMultiplier(), 1.0f);
    EXPECT_FALSE(runner->moveForceDisabled);
    EXPECT_FALSE(runner->IsDoubleJumped());
    EXPECT_FALSE(runner->GetWallDirectionState());
    EXPECT_TRUE(runner->GetInteractionState());
    EXPECT_EQ(runner->GetLapCount(), 0);
    EXPECT_EQ(runner->GetPlayerCoinCount(), 0);
    for (const char* flag : {"OnGround", "OnWall", "isSliding", "OnSwing", "OnRope"})
        EXPECT_FALSE(runner->GetAnimBool(flag)) << flag;
    EXPECT_EQ(Icons(runner), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(DieFxShown(runner));
    EXPECT_EQ(runner->GetLastPlatform(), platform) << "the last obstacle is cleared only by landing or a wall";

    // The restore routine was stopped with the others and nothing drives the runner now.
    course.Frames(20);
    // Twenty frames of physics have run since the reset, hence a small tolerance where the check
    // right after the reset asks for an exact zero.
    EXPECT_LT(runner->GetRigidbody()->velocity().magnitude(), 1e-3f);
}

// Both events are raised for all runners alike, so each has to decide for itself whether it
// belongs to the race. The inactive case proves that it stays untouched.
TEST(ControllerLifecycle, OnlyRunnersOfThisRaceAnswerLevelCreatedAndGameStarted) {
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "chosen for the race" : "not chosen");
        RacerCourse course;
        course.Ground(-10.0f, 30.0f);
        Controller* runner = course.Runner({0, 0, 0});
        // Taken out before the first frame and before both events, so the runner is already
        // inactive when they arrive.
        if (!active) runner->DeActivePlayer();
        course.Frames(1);
        auto* level = engine::GameObject::Create("Level")->AddComponent<game::Level>();
        level->SetEnabled(false);
        // Opposite to the direction the runner has by default, so that taking over the level's
        // direction is visible.
        level->startDirection = Vector3(-1, 0, 0);
        // Serves as a marker: a level reset takes the area off, so an area still in effect means
        // that no reset ran.
        runner->ApplyAreaForce(2.0f, 1.0f, false);

        game::GameManager::LevelCreatedEvent.Raise(level);
        engine::Rigidbody* body = runner->GetRigidbody();
        // A chosen runner is held kinematic between level creation and game start, which keeps
        // physics from moving it while it waits.
        EXPECT_EQ(body->isKinematic(), active);
        EXPECT_EQ(runner->IsAreaForceApplyed(), !active) << "a level reset";
        EXPECT_EQ(runner->GetMoveDirection().x, active ? -1.0f : 1.0f);
        if (active) {
            EXPECT_EQ(body->collisionDetectionMode(), engine::CollisionDetectionMode::Discrete);
            EXPECT_NEAR(Model(runner)->transform()->localEulerAngles().y, 90.0f, 1e-3f);
        }

        // Turned away from the level's direction again, so the -1 expected after the start cannot
        // be left over from level creation.
        runner->SetMoveDirection({1, 0, 0});
        game::GameManager::GameStartedEvent.Raise(level);
        EXPECT_EQ(runner->IsPlayerAlive(), active);
        // Holds for both cases: the start releases the chosen runner, and the other one was never
        // held.
        EXPECT_FALSE(body->isKinematic());
        if (active) {
            EXPECT_EQ(body->collisionDetectionMode(), engine::CollisionDetectionMode::Continuous);
            EXPECT_EQ(runner->GetMoveDirection().x, -1.0f) << "the level's start direction";
        }
    }
}

TEST(ControllerLifecycle, TheDeathEffectHidesTwoSecondsLaterOrAtTheNextReset) {
    RacerCourse course;
    course.Ground(-10.0f, 30.0f);
    Controller* runner = course.Runner({0, 0, 0});
    course.StartRacing(runner);
    course.Frames(10);

    runner->Die();
    EXPECT_FALSE(runner->IsPlayerAlive());
    EXPECT_FALSE(Model(runner)->gameObject()->activeSelf()) << "the model is hidden";
    EXPECT_TRUE(DieFxShown(runner));
    EXPECT_TRUE(runner->dieFx->isPlaying());
    // 1.9 s and then 0.2 s more put the two checks at 1.9 s and 2.1 s, just before and just after
    // the two-second limit.
    course.runtime().RunFor(1.9);
    EXPECT_TRUE(DieFxShown(runner));
    course.runtime().RunFor(0.2);
    EXPECT_FALSE(DieFxShown(runner));

    runner->Die();
    // Half a second is far short of the two seconds, so the timer cannot be what hides the effect
    // here.
    course.runtime().RunFor(0.5);
    runner->ResetPlayer();
    EXPECT_FALSE(DieFxShown(runner)) << "a reset hides it at once";
}

// Finishing in the air must not stop the runner in mid-flight. The test follows three stages: the
// flight to the floor, a short run on, and the braking that ends with the runner no longer alive.
TEST(ControllerLifecycle, AComputerRunnerFinishingInTheAirRunsOnUntilItLandsThenBrakes) {
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "won" : "lost");
        RacerCourse course;
        course.Ground(-10.0f, 60.0f);
        Controller* runner = course.Runner({0, 0, 0}, true);
        course.StartRacing(runner);
        // 60 frames are 1.2 s, enough to come close to the full run speed of 8 before the jump.
        course.Frames(60);
        ASSERT_TRUE(runner->Jump());
        // A few frames let the runner leave the floor; finishing while still grounded would test a
        // different path.
        course.Frames(3);
        ASSERT_FALSE(runner->IsGrounded());

        runner->FinishGame(won);
        ASSERT_TRUE(course.RunUntil([&] { return runner->IsGrounded(); }, 2.0f));
        // Taken at the first grounded frame, so the limits below measure from the landing and not
        // from the finish call.
        const float landed = Time::time();
        EXPECT_TRUE(runner->IsPlayerAlive());
        EXPECT_GT(runner->GetRigidbody()->velocity().x, 7.0f) << "still running at the landing";

        ASSERT_TRUE(course.RunUntil([&] { return !runner->IsPlayerAlive(); }, 2.0f));
        const float stopped = Time::time() - landed;
        EXPECT_GE(stopped, 0.1f);
        // The sum is 0.9 s, of which the last 0.1 s is slack for whole frames.
        EXPECT_LE(stopped, 0.3f + 0.5f + 0.1f) << "at most 0.3 s on, then at most half a second of braking";
        EXPECT_EQ(runner->GetRigidbody()->velocity(), Vector3::zero());

        // The animator needs some frames to blend over before the new state is the current one; 15
        // frames give it 0.3 s.
        course.Frames(15);
        const auto info = runner->GetCurrentAnim()->GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(info.IsName("Cry"), !won);
        if (!won) {
            const float cry = runner->GetCurrentAnim()->GetFloat("CryType");
            // Either of the two variants is accepted, so the test does not depend on which one is
            // picked.
            EXPECT_TRUE(cry == 0.0f || cry == 1.0f);
        }
    }
}

TEST(ControllerLifecycle, TheHumansWinDancesFacingTheCamera) {
    RacerCourse course;
    game::testing::FlowServices services;
    // An arbitrary choice in the fake store that has to come back as DanceType 3 below.
    services.store.animation = 3;
    course.Ground(-10.0f, 30.0f);
    Controller* runner = course.Runner({0, 0, 0});
    course.StartRacing(runner);
    course.Frames(10);

    runner->FinishRace(true);
    EXPECT_EQ(services.hud.markersHidden, 1);
    EXPECT_FALSE(runner->IsPlayerAlive());
    EXPECT_FLOAT_EQ(runner->GetCurrentAnim()->GetFloat("DanceType"), 3.0f);
    // 180 degrees turns the model to the camera, unlike the 90 degrees it has when it faces along
    // the course.
    EXPECT_NEAR(Model(runner)->transform()->localEulerAngles().y, 180.0f, 1e-3f);
    course.Frames(15);
    EXPECT_TRUE(runner->GetCurrentAnim()->GetCurrentAnimatorStateInfo(0).IsName("Dance Tree"));

    // The win ended the race for this runner, so it has to be started again before it can lose
    // one.
    runner->OnGameStarted(nullptr);
    runner->FinishRace(false);
    EXPECT_EQ(services.hud.markersHidden, 1) << "a lost race only resets";
    EXPECT_FALSE(runner->IsPlayerAlive());
}

// Pins the order inside OnLapFinished: count the lap, raise the event, then teleport if the runner
// is still racing. A handler may end the race, and in that case neither position nor direction may
// change afterwards.
TEST(ControllerLifecycle, EveryLapRaisesTheEventOnceBeforeTheTeleport) {
    struct Case {
        const char* name;
        bool eventEndsRace;
        bool teleported;
    };
    for (const Case& c : {Case{"racing on", false, true}, Case{"race ended by the lap rule", true, false}}) {
        SCOPED_TRACE(c.name);
        RacerCourse course;
        game::testing::FlowServices services;
        course.Ground(-10.0f, 30.0f);
        Controller* runner = course.Runner({0, 0, 0});
        // The race length of 3 is what the lap panel is expected to show as the second number of
        // {1, 3}.
        course.Manager(GameMode::fixedLap, {runner})->lapCount = 3;
        course.StartRacing(runner);
        course.Frames(10);

        auto* finishObject = engine::GameObject::Create("Finish");
        auto* finish = finishObject->AddComponent<game::LevelFinish>();
        finish->isTeleportFinish = true;
        auto* target = engine::GameObject::Create("Back");
        target->transform()->SetPosition({2.0f, 0.9f, 0.0f});
        finish->teleportPosition = target->transform();
        finish->teleportDirection = Vector3(-1, 0, 0);

        std::vector<std::pair<Controller*, int>> raised;
        // The lap count is read inside the handler, so the 1 expected later proves that the count
        // went up before the event was raised.
        auto token = Controller::LapFinishedEvent.Add([&](Controller* racer) {
            raised.emplace_back(racer, racer->GetLapCount());
            // Ten frames after the start the runner is only about 0.5 along the course, so an x of
            // exactly 2 could come only from the teleport target.
            EXPECT_EQ(racer->transform()->position().x == 2.0f, false) << "raised before the teleport";
            // Ends the race from within the event, the way a lap rule would, while OnLapFinished
            // is still running.
            if (c.eventEndsRace) racer->Die();
        });
        // No frame runs between this and the checks, so an exact comparison shows that the
        // position was left alone.
        const Vector3 before = runner->transform()->position();
        runner->OnLapFinished(finish);
        // The event is static and outlives this loop pass, while the handler refers to locals of
        // it. Left in place, it would use dead references at the next lap.
        Controller::LapFinishedEvent.Remove(token);

        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0].first, runner);
        if (c.teleported) {
            EXPECT_EQ(raised[0].second, 1);
            EXPECT_EQ(runner->GetLapCount(), 1);
            EXPECT_EQ(runner->transform()->position(), Vector3(2.0f, 0.9f, 0.0f));
            EXPECT_EQ(runner->GetMoveDirection(), Vector3(-1, 0, 0));
            EXPECT_EQ(services.panels.lapCounts, (std::vector<std::pair<int, int>>{{1, 3}}));
        } else {
            EXPECT_EQ(runner->transform()->position(), before);
            EXPECT_EQ(runner->GetMoveDirection(), Vector3(1, 0, 0));
        }
    }
}

// The crown goes to rank 1 and the skull to the last one living in battle royale. The table also
// covers which setting wins when several apply.
TEST(ControllerLifecycle, CrownAndSkullFollowTheRank) {
    struct Case {
        const char* name;
        GameMode mode;
        bool record;
        bool bonus;
        // Three states in one number, because having no panel differs from having one with its
        // markers switched off.
        int panel;                             // 0 no developer panel, 1 panel with markers off, 2 on
        std::vector<std::vector<bool>> icons;  // per rank 1..3: crown, skull, rank label
    };
    const std::vector<bool> crown{true, false, false};
    const std::vector<bool> skull{false, true, false};
    const std::vector<bool> none{false, false, false};
    // Read as priorities: a bonus level shows nothing even with the panel on, a record run shows
    // the crown only if the panel has markers on, and a panel with markers off hides them even in
    // battle royale.
    const Case cases[] = {
        {"battle royale", GameMode::battleRoyale, false, false, 0, {crown, none, skull}},
        {"fixed laps: no skull", GameMode::fixedLap, false, false, 0, {crown, none, none}},
        {"record run", GameMode::fixedLap, true, false, 0, {none, none, none}},
        {"record run with the panel on", GameMode::fixedLap, true, false, 2, {crown, none, none}},
        {"panel with markers off", GameMode::battleRoyale, false, false, 1, {none, none, none}},
        {"bonus level with the panel on", GameMode::battleRoyale, false, true, 2, {none, none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RacerCourse course;
        course.Ground(-10.0f, 30.0f);
        std::vector<Controller*> runners;
        for (int i = 0; i < 3; ++i) runners.push_back(course.Runner({0, 0, 0}, i > 0));
        // A fourth runner already out of the race does not count among the living.
        Controller* out = course.Runner({0, 0, 0}, true);
        // Four runners are registered but three are living. In battle royale rank 3 must get the
        // skull; counting the fourth would make rank 4 the last and leave rank 3 without one.
        game::GameManager* manager = course.Manager(c.mode, {runners[0], runners[1], runners[2], out});
        manager->recordMode = c.record;
        manager->bonusMode = c.bonus;
        game::SettingsManager* panel = nullptr;
        if (c.panel > 0) {
            panel = engine::GameObject::Create("Settings")->AddComponent<game::SettingsManager>();
            panel->showIndicator = c.panel == 2;
        }
        course.Frames(1);
        // The fourth runner is deliberately not started, which is what keeps it out of the race.
        for (Controller* runner : runners) runner->OnGameStarted(nullptr);
        // Sets a rank without going through UpdateRank, so there is a known 4 that the ignored
        // update must leave in place.
        out->SetPlayerRank(4);

        for (int rank = 1; rank <= 3; ++rank) {
            runners[rank - 1]->UpdateRank(rank);
            EXPECT_EQ(runners[rank - 1]->GetPlayerRank(), rank);
            EXPECT_EQ(Icons(runners[rank - 1]), c.icons[rank - 1]) << "rank " << rank;
        }
        out->UpdateRank(1);
        EXPECT_EQ(out->GetPlayerRank(), 4) << "not racing: unchanged";
        EXPECT_EQ(Icons(out), none);
    }
}

// The runners share one starting point and one drive, so they stay on the same spot as long as
// their bodies do not collide. A push would separate them in x, lift one onto another or move one
// out of the plane.
TEST(ControllerLifecycle, FourRunnersStartedOnOnePointNeverPushEachOther) {
    RacerCourse course;
    course.Ground(-10.0f, 40.0f);
    std::vector<Controller*> runners;
    for (int i = 0; i < 4; ++i) runners.push_back(course.Runner({0, 0, 0}, i > 0));
    course.Frames(1);
    for (Controller* runner : runners) runner->OnGameStarted(nullptr);
    course.Frames(100);
    for (Controller* runner : runners) {
        const Vector3 p = runner->transform()->position();
        EXPECT_FLOAT_EQ(p.x, runners[0]->transform()->position().x);
        EXPECT_EQ(p.z, 0.0f);
        EXPECT_NEAR(FeetY(runner), 0.0f, 0.02f);
        EXPECT_EQ(runner->GetState(), PlayerState::OnGround);
    }
}

// The skill level may change only if the runner is the human's, is active, and the race is neither
// a bonus nor a record one. The first case meets these conditions; each other case breaks exactly
// one.
TEST(ControllerLifecycle, ComputerSkillFollowsOnlyTheHumansNormalRaces) {
    struct Case {
        const char* name;
        bool computer;
        bool active;
        bool bonus;
        bool record;
        bool adjusts;
    };
    for (const Case& c : {Case{"human, normal race", false, true, false, false, true},
                          Case{"human, bonus level", false, true, true, false, false},
                          Case{"human, record run", false, true, false, true, false},
                          Case{"computer runner", true, true, false, false, false},
                          Case{"human not in the race", false, false, false, false, false}}) {
        SCOPED_TRACE(c.name);
        RacerCourse course;
        Controller* runner = course.Runner({0, 0, 0}, c.computer);
        if (!c.active) runner->DeActivePlayer();
        game::GameManager* manager = course.Manager(GameMode::fixedLap, {runner});
        manager->bonusMode = c.bonus;
        manager->recordMode = c.record;
        course.Frames(1);
        // AILevels is one shared instance that keeps its value from case to case, so each pass
        // sets 40 again just before the event.
        game::AILevels::Instance().SetCurrentAILevel(40);
        game::GameManager::GameFinishedEvent.Raise(GameMode::fixedLap, 2);
        // Asks only whether the level moved away from 40, not in which direction or how far.
        EXPECT_EQ(game::AILevels::Instance().CurrentAILevel() != 40, c.adjusts);
    }
}

TEST(ControllerLifecycle, SkillGoesToTheComputerDriver) {
    RacerCourse course;
    Controller* computer = course.Runner({0, 0, 0}, true);
    Controller* human = course.Runner({0, 0, 0});
    course.Frames(1);
    EXPECT_TRUE(computer->isAIPlayer);
    EXPECT_FALSE(computer->GetDoubleJump());
    EXPECT_TRUE(human->GetDoubleJump());

    computer->SetAIHardness(65);
    EXPECT_EQ(computer->GetComponent<RacerCourse::TestDriver>()->hardness, 65);
    // Created just before the human's call, so the message cannot come from the computer runner's
    // call above.
    engine::LogCapture log;
    human->SetAIHardness(65);
    EXPECT_TRUE(log.Contains("ai player script is null"));

    computer->OnGameStarted(nullptr);
    course.Frames(5);
    // A frame already ran before the start and is not in the count, so the driver is asked only
    // while its runner is racing.
    EXPECT_EQ(computer->GetComponent<RacerCourse::TestDriver>()->updates, 5) << "one decision per frame";
}

TEST(ControllerLifecycle, TheNavigationPathIsDrawnWhileRacing) {
    RacerCourse course;
    course.Ground(-10.0f, 30.0f);
    Controller* runner = course.Runner({0, 0, 0});
    course.StartRacing(runner);
    runner->UpdatePlayerPath({{1, 0, 0}, {4, 1, 0}, {9, 0, 0}});
    // The result is dropped on purpose; the call has to come before the frame whose shapes are
    // read below.
    engine::DebugDrawRecorder::Current();  // a scene view is watching
    course.Frames(1);
    int spheres = 0;
    int lines = 0;
    for (const engine::DrawnShape& shape : engine::DebugDrawRecorder::Current().lastFrame()) {
        if (shape.source != engine::DrawSource::Gizmos) continue;
        EXPECT_EQ(shape.color, engine::Color::red());
        if (shape.kind == engine::DrawnShapeKind::Sphere) {
            ++spheres;
            EXPECT_EQ(shape.radius, 0.5f);
        }
        if (shape.kind == engine::DrawnShapeKind::Line) ++lines;
    }
    // Three path points give a sphere at the first two and one line from each of these to its
    // successor.
    EXPECT_EQ(spheres, 2) << "every point but the last";
    EXPECT_EQ(lines, 2);
}

TEST(ControllerLifecycle, TheLastObstacleIsForgottenWithItsLevel) {
    RacerCourse course;
    Controller* runner = course.Runner({0, 0, 0});
    course.Frames(1);
    auto* oldLevel = engine::GameObject::Create("Level");
    auto* swing = engine::GameObject::Create("Swing", oldLevel->transform())->AddComponent<game::PlatformBase>();
    runner->SetLastPlatform(swing);
    // The swing is a child of the level and goes with it; the runner is not told separately.
    engine::Destroy(oldLevel);
    course.Frames(1);
    EXPECT_EQ(runner->GetLastPlatform(), nullptr);

    // Obstacles of the next level, wherever they are made, are never taken for the old one.
    for (int i = 0; i < 20; ++i) {
        // New objects may be given the memory of the destroyed swing. Twenty tries make it likely
        // that a runner remembering a bare address would be caught out.
        auto* fresh = engine::GameObject::Create("Swing")->AddComponent<game::PlatformBase>();
        EXPECT_NE(runner->GetLastPlatform(), fresh);
    }
}
