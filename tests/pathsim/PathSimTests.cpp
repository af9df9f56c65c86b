// The jump-path simulator over small courses: where each obstacle's path starts and ends, the
// double jump on a recorded path, the step cap, the frozen clock, and refusals.

#include "SimCourse.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/obstacles/PolePlatform.h"
#include "game/obstacles/Rope.h"
#include "game/obstacles/RopeSpawn.h"
#include "game/obstacles/SlidePlatform.h"
#include "game/obstacles/Trampoline.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Vector3;
using game::PathStop;
using pathsim_test::SimCourse;

namespace {

// Loads a prefab, moves its root and returns the T found on that root, or null after a failed
// load. The check is an EXPECT because gtest's ASSERT macros need a function that returns void.
template <class T>
T* Place(const char* prefab, const Vector3& position) {
    auto made = engine::InstantiateFromDocument(prefab);
    EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error().message);
    if (!made.ok()) return nullptr;
    made.value()->transform()->SetPosition(position);
    return made.value()->GetComponent<T>();
}

// An empty path gives -1e9, so the "higher than" checks below fail on it instead of reading a
// missing point.
float Highest(const std::vector<Vector3>& path) {
    float top = -1e9f;
    for (const Vector3& p : path) top = std::max(top, p.y);
    return top;
}

}  // namespace

TEST(PathSimulation, TrampolinePathsStartHalfAHeightUpAndEndBeforeTheLandingStep) {
    SimCourse course;
    course.Ground(-20.0f, 40.0f);
    auto* pad = Place<game::Trampoline>("prefabs/Trampoline", {5.0f, 0.25f, 0.0f});
    game::PhysicsSimulation* simulator = course.Simulator({-10.0f, 0.9f, 0.0f});
    // Read before the calculation, so the expected starts come from the pad as it was placed. They
    // lie at foot level; the runner's centre starts 0.9, half its height of 1.8, above them.
    const auto starts = pad->GetPathStartPoints();

    pad->CalculatePaths();

    ASSERT_EQ(pad->paths.size(), 3u);  // centre, right, left
    ASSERT_EQ(simulator->outcomes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& path = pad->paths[i];
        const game::PathOutcome& outcome = simulator->outcomes[i];
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.front(), starts[i] + Vector3::up() * 0.9f) << "path " << i;
        EXPECT_EQ(outcome.stop, PathStop::Landed);
        // One point is recorded ahead of each step, which makes both counts equal. A flight of 60
        // steps would hold the start and the positions after steps 1 to 59; the position after
        // step 60 is found in outcome.end.
        EXPECT_EQ(static_cast<int>(path.size()), outcome.steps);
        // The bounce goes right and up; the last point is the one before the step that landed.
        EXPECT_GT(Highest(path), path.front().y + 2.0f);
        EXPECT_GT(path.back().x, path.front().x + 3.0f);
        EXPECT_NE(path.back(), outcome.end);
        // The end is the runner's centre, so standing on ground at height 0 means about 0.9. The
        // tolerance leaves room for where the landing step stops.
        EXPECT_NEAR(outcome.end.y, 0.9f, 0.15f);
    }
    // Put back, asleep, where it stood.
    EXPECT_EQ(course.runner()->transform()->position(), Vector3(-10.0f, 0.9f, 0.0f));
    // The simulation has to wake the runner to move it, so being inactive again is part of
    // restoring it.
    EXPECT_FALSE(course.runner()->gameObject()->activeSelf());
    EXPECT_TRUE(course.log().Contains("Trampoline Simulation Time : "));

    pad->ResetPath();
    EXPECT_TRUE(pad->paths.empty());
}

TEST(PathSimulation, ASlidePathEndsOnlyOnceTheRunnerIsBackAtRunningSpeed) {
    SimCourse course;
    course.Ground(-20.0f, 60.0f);
    auto* slide = Place<game::SlidePlatform>("prefabs/Slide", {0.0f, 2.5f, 0.0f});
    game::PhysicsSimulation* simulator = course.Simulator({-10.0f, 0.9f, 0.0f});

    // The slide's action finds the simulator by itself; the test passes nothing and reads the
    // result from the slide and from the simulator's last outcome.
    slide->CalculateJumpPath();

    ASSERT_TRUE(slide->simulationEnabled);
    ASSERT_FALSE(slide->jumpPath.empty());
    const game::PathOutcome& outcome = *simulator->LastOutcome();
    EXPECT_EQ(outcome.stop, PathStop::Landed);
    // It touched the floor below the slide's end (x about 4.7) well before: the slide's 1.5 times
    // the running speed had to wear off to within 5 %.
    EXPECT_GT(slide->jumpPath.back().x, 10.0f);
    const auto& last = slide->jumpPath;
    // Points are one step of 0.02 s apart, so the distance between the last two gives the speed:
    // 0.16 along x means 8.
    const float lastSpeed = (last[last.size() - 1].x - last[last.size() - 2].x) / 0.02f;
    // The last two points show the speed of a step before the one that ended the path. That is why
    // the band is 6 % (7.52 to 8.48) and not the 5 % of the running speed check.
    EXPECT_NEAR(lastSpeed, 8.0f, 8.0f * 0.06f);
}

TEST(PathSimulation, ARopeExitIntoAWallEndsThePathAtTheWall) {
    SimCourse course;
    course.Ground(-20.0f, 40.0f);
    course.Wall(3.0f, 12.0f);
    auto* spawn = Place<game::RopeSpawn>("prefabs/rope", {0.0f, 12.0f, 0.0f});
    game::PhysicsSimulation* simulator = course.Simulator({-10.0f, 0.9f, 0.0f});
    // The Rope component sits below the prefab's root, which carries the RopeSpawn, so it is
    // looked up among the children.
    auto* rope = spawn->gameObject()->GetComponentInChildren<game::Rope>(true);
    ASSERT_NE(rope, nullptr);

    rope->CalculateJumpPath();

    ASSERT_FALSE(rope->jumpPath.empty());
    EXPECT_EQ(simulator->LastOutcome()->stop, PathStop::Wall);
    EXPECT_GT(rope->jumpPath.back().x, 2.0f);
    // Path points are the runner's centre. It has to stay left of the wall's face at x = 3, while
    // the bound above shows that the flight did get as far as the wall.
    EXPECT_LT(rope->jumpPath.back().x, 3.0f);
    EXPECT_TRUE(course.log().Contains("Rope Simulation Time : "));
}

TEST(PathSimulation, ADoubleJumpAtHalfRangeSplicesIntoTheRecordedPath) {
    SimCourse course;
    course.Ground(-20.0f, 40.0f);
    game::PhysicsSimulation* simulator = course.Simulator();
    // A hand-made path of length 2 stands in for a recorded jump. At range 0.5 the splice point is
    // 1 along it, at (1, 1, 0).
    simulator->path = {{0.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 0.0f}};
    simulator->doubleJumpRange = 0.5f;
    simulator->doubleJumpEnable = true;

    simulator->DoubleJump();

    // The old end at (2, 1, 0) is cut off and the simulated flight is added after the splice
    // point, so more than two points prove that steps were recorded.
    ASSERT_GT(simulator->path.size(), 2u);
    EXPECT_EQ(simulator->path[0], Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(simulator->path[1], Vector3(1.0f, 1.0f, 0.0f));  // the double jump starts half-way
    EXPECT_GT(Highest(simulator->path), 2.0f);
    // The double jump uses up this flag. A plain jump simulation leaves it set, as the last test
    // of this file checks.
    EXPECT_FALSE(simulator->doubleJumpEnable);
    EXPECT_TRUE(course.log().Contains("Double Jump Simulation Time : "));
}

// The range is a fraction of the path's length, not of its number of points. For a, b, c the
// length is 2, so 0.75 means 1.5 along: all of a to b, then half of b to c, which is (1, 0.5, 0).
// Both ends, 0 and 1, still count as on the path; a range of 1.5 or a path with fewer than two
// points gives zero.
TEST(PathSimulation, ThePointAtRangeWalksThePathAndIsZeroOffIt) {
    SimCourse course;
    game::PhysicsSimulation* simulator = course.Simulator();
    struct Case {
        std::vector<Vector3> path;
        float range;
        Vector3 expected;
    };
    const Vector3 a(0.0f, 0.0f, 0.0f), b(1.0f, 0.0f, 0.0f), c(1.0f, 1.0f, 0.0f);
    const Case cases[] = {
        {{}, 0.5f, Vector3::zero()},
        {{a}, 0.5f, Vector3::zero()},
        {{a, b}, 1.5f, Vector3::zero()},
        {{a, b, c}, 0.75f, {1.0f, 0.5f, 0.0f}},
        {{a, b, c}, 0.0f, a},
        {{a, b, c}, 1.0f, c},
    };
    for (const Case& test : cases) {
        simulator->path = test.path;
        simulator->doubleJumpRange = test.range;
        EXPECT_EQ(simulator->GetPathPointAtRange(), test.expected) << test.path.size() << " points, " << test.range;
    }
    // A single point has no segment to cut. The trim leaves the path as it was and reports the
    // failure in the log.
    simulator->path = {a};
    simulator->TrimPathAtPoint(a);
    EXPECT_EQ(simulator->path.size(), 1u);
    EXPECT_TRUE(course.log().Contains("Double Jump Failed"));
}

TEST(PathSimulation, APathThatNeverLandsEndsAtTheStepCapAsNotLanded) {
    SimCourse course;  // no ground at all
    auto* pole = Place<game::PolePlatform>("prefabs/Pole", {0.0f, 0.0f, 0.0f});
    game::PhysicsSimulation* simulator = course.Simulator({-10.0f, 0.9f, 0.0f});

    pole->CalculateJumpPath();

    // No step ended the flight, so each of the 1200 steps has left its point.
    EXPECT_EQ(pole->jumpPath.size(), 1200u);
    const game::PathOutcome& outcome = *simulator->LastOutcome();
    EXPECT_EQ(outcome.stop, PathStop::StepCap);
    EXPECT_FALSE(outcome.landed());
    // This flag goes with the log's "no ground below its end": it tells a fall into the void from
    // a flight that was merely too long.
    EXPECT_TRUE(outcome.overVoid);
    EXPECT_EQ(outcome.steps, 1200);
    // 1200 steps of 0.02 s make 24 s. Matching just the leading 2 also accepts a sum rounded to
    // slightly less, such as 23.99.
    EXPECT_TRUE(course.log().Contains("Pole Simulation Time : 2"));
    EXPECT_TRUE(course.log().Contains("Pole Simulation did not land within 1200 steps: no ground below its end"));
}

// The game clock stands still for the call: a jump stamped "now" stays 0 s old at every step, so
// a wall met 0.3 s into the flight is still inside the 0.2 s first-touch window and does not cut
// the rise (with a running clock it would keep 40 % of the vertical speed).
TEST(PathSimulation, TheClockIsFrozenSoTheFirstTouchWindowNeverCloses) {
    float openApex = 0.0f;
    float wallApex = 0.0f;
    // The same jump runs first over open ground and then towards a wall, each on a fresh course,
    // so the two apexes differ by the wall alone.
    for (int withWall = 0; withWall < 2; ++withWall) {
        SimCourse course;
        course.Ground(-20.0f, 40.0f);
        // The wall probe reaches 0.6 ahead, so it meets the face at x = 3 once the runner is at
        // 2.4. At move speed 8 that takes 0.3 s, longer than the first-touch window.
        if (withWall) course.Wall(3.0f, 20.0f);
        game::PhysicsSimulation* simulator = course.Simulator({0.0f, 0.9f, 0.0f});
        // These frames move the clock off zero, so the jump time compared below is a real stamp
        // and not just a zero.
        course.runtime().RunFrames(30);
        const float clock = engine::Time::time();
        const int frames = engine::Time::frameCount();

        simulator->JumpAndClimbSimulation();

        EXPECT_EQ(engine::Time::time(), clock);
        EXPECT_EQ(engine::Time::frameCount(), frames);
        EXPECT_EQ(course.controller()->GetLastJumpTime(), clock);
        EXPECT_EQ(simulator->LastOutcome()->stop, PathStop::Landed);
        (withWall ? wallApex : openApex) = Highest(simulator->path);
    }
    // Guards the comparison that follows: two flights that never rose would also have equal
    // apexes.
    EXPECT_GT(openApex, 2.5f);
    EXPECT_NEAR(wallApex, openApex, 0.1f);
}

namespace {

// Asks for a pole's path from inside a trigger callback.
class PathAsker : public engine::Script {
    ENGINE_COMPONENT(PathAsker)

public:
    // Set by the test right after the component is added, and needed before anything enters the
    // zone, because the callback uses it unchecked.
    game::PolePlatform* pole = nullptr;
    // The callback arrives while the physics world is stepping, and the simulation would have to
    // step that same world itself.
    void OnTriggerEnter(engine::Collider&) override { pole->CalculateJumpPath(); }
};

}  // namespace

TEST(PathSimulation, ASimulationAskedForInAPhysicsCallbackIsRefusedWithOneLine) {
    SimCourse course;
    course.Ground(-20.0f, 40.0f);
    auto* pole = Place<game::PolePlatform>("prefabs/Pole", {10.0f, 0.0f, 0.0f});
    game::PhysicsSimulation* simulator = course.Simulator({-10.0f, 0.9f, 0.0f});
    engine::GameObject* zone = course.Box("Zone", {0.0f, 3.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    zone->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<PathAsker>()->pole = pole;
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    // The ball starts at the zone's centre and has no gravity, so it stays inside and the enter
    // callback comes without any push.
    ball->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    ball->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    course.ClearLog();

    course.runtime().RunFrames(3);

    EXPECT_TRUE(pole->jumpPath.empty());
    // A refusal still records an outcome, so a caller can tell it from a simulation that was not
    // asked for. One entry also shows that the callback came once.
    ASSERT_EQ(simulator->outcomes.size(), 1u);
    EXPECT_EQ(simulator->outcomes[0].stop, PathStop::Refused);
    int refusals = 0;
    for (const engine::LogEntry& entry : course.log().entries()) {
        if (entry.message.find("refused") != std::string::npos) ++refusals;
    }
    EXPECT_EQ(refusals, 1);
    EXPECT_TRUE(course.log().Contains("Pole Simulation refused: the physics world is inside a step"));
}

TEST(PathSimulation, AnEditorActionWithoutASimulatorLeavesNoPath) {
    // The course is left without a call to Simulator(), and that is the whole setup of this case.
    SimCourse course;
    auto* pole = Place<game::PolePlatform>("prefabs/Pole", {0.0f, 0.0f, 0.0f});
    pole->CalculateJumpPath();
    EXPECT_TRUE(pole->jumpPath.empty());
    EXPECT_TRUE(course.log().Contains("Pole: no path simulator in the scene"));
}

// The test runner's values are compared with those of the runner prefab, so tuning changed on one
// side alone fails here. The checks are exact because the values should be the same settings, not
// results of a calculation. Mask and layer belong to them, since they decide what the casts and
// contacts meet.
TEST(PathSimulation, TheTestRunnerHasTheRacersTuning) {
    SimCourse course;
    course.Simulator();
    auto runner = engine::InstantiateFromDocument("prefabs/runner");
    ASSERT_TRUE(runner.ok());
    const auto* racer = runner.value()->GetComponent<game::Controller>();
    const auto* probe = course.controller();
    EXPECT_EQ(probe->gravity, racer->gravity);
    EXPECT_EQ(probe->climbGravity, racer->climbGravity);
    EXPECT_EQ(probe->moveSpeed, racer->moveSpeed);
    EXPECT_EQ(probe->jumpPower, racer->jumpPower);
    EXPECT_EQ(probe->doubleJumpPower, racer->doubleJumpPower);
    EXPECT_EQ(probe->groundLayerMask.value, racer->groundLayerMask.value);
    EXPECT_EQ(probe->gameObject()->layer(), runner.value()->layer());
}

TEST(PathSimulation, AJumpTestPutsTheRunnerBackUnlessToldToStayWhereItEnded) {
    for (const bool stay : {false, true}) {
        SimCourse course;
        course.Ground(-20.0f, 40.0f);
        game::PhysicsSimulation* simulator = course.Simulator({0.0f, 0.9f, 0.0f});
        simulator->updatePlayerPosition = stay;
        simulator->startDirection = game::SimulationDirection::left;

        simulator->JumpSimulation();

        const game::PathOutcome& outcome = *simulator->LastOutcome();
        EXPECT_EQ(outcome.stop, PathStop::Landed);
        EXPECT_LT(outcome.end.x, -2.0f);  // it jumped to the left
        EXPECT_TRUE(simulator->doubleJumpEnable);
        // Staying means the position after the landing step, outcome.end, which lies one step
        // beyond the last point of the path.
        EXPECT_EQ(course.runner()->transform()->position(), stay ? outcome.end : Vector3(0.0f, 0.9f, 0.0f));
        EXPECT_TRUE(course.log().Contains("Jump Simulation Time : "));
    }
}
