/*
 * Flies the test runner through a jump or an obstacle's launch and records where it goes. Each
 * simulation fills a Plan with a set-up, a launch and a stop rule, and Run carries it out, leaving
 * the points in `path` and the result in `outcomes`. The obstacle simulations return a copy of the
 * path and leave the runner at the end of its flight until ResetPlayer puts it back. DoubleJump
 * starts from a point on the path an earlier run has left, so it needs such a run before it.
 */
#include "game/pathsim/PhysicsSimulation.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLookahead.h"
#include "engine/physics/Rigidbody.h"
#include "game/obstacles/PolePlatform.h"
#include "game/obstacles/Rope.h"
#include "game/obstacles/SlidePlatform.h"
#include "game/obstacles/Swing.h"
#include "game/obstacles/Trampoline.h"
#include "game/pathsim/CollisionCheck.h"
#include "game/runner/Controller.h"

#include <fmt/format.h>

namespace game {

using engine::Vector3;

namespace {

// A designer's jump counts as landed only after this much simulated time (it starts on the ground).
constexpr float kLandingAfter = 0.1f;  // s

}  // namespace

// Visits the fields by name. `outcomes` and savedRotation_ are not among them, so they hold only
// what was set while this object has lived.
void PhysicsSimulation::Describe(engine::FieldVisitor& v) {
    v.Field("startDirection", startDirection);
    v.Field("testPlayer", testPlayer);
    v.Field("updatePlayerPosition", updatePlayerPosition);
    v.Field("savedPosition", savedPosition);
    v.Field("savedState", savedState);
    v.Field("doubleJumpEnable", doubleJumpEnable);
    v.Field("doubleJumpRange", doubleJumpRange);
    v.Field("path", path);
}

void PhysicsSimulation::Awake() {
    // The first simulator to wake takes the shared slot; a later one leaves it alone.
    if (!PathSimulatorApi::Instance()) PathSimulatorApi::SetInstance(this);
}

void PhysicsSimulation::OnDestroy() {
    // Clears the slot only if this object holds it, so that destroying a second simulator does not
    // unregister the first.
    if (PathSimulatorApi::Instance() == this) PathSimulatorApi::SetInstance(nullptr);
}

PhysicsSimulation* PhysicsSimulation::Instance() {
    // The scene search runs again only when the reference is empty, that is before the first find
    // or after the found simulator is gone. This lookup is separate from the slot that Awake
    // fills.
    if (!instance_) {
        for (PhysicsSimulation* found : engine::FindObjectsOfType<PhysicsSimulation>(false)) {
            instance_ = found;
            break;
        }
    }
    return instance_.get();
}

// --- facing and placing --------------------------------------------------------------------------

void PhysicsSimulation::SetTestDirection(const Vector3& direction) {
    // Only the sign of x counts, and zero faces right: (-3, 5, 0) turns the runner left, (0, 5, 0)
    // turns it right.
    testPlayer->SetDirection(direction.x >= 0.0f ? Vector3::right() : Vector3::left());
}

void PhysicsSimulation::ApplyStartDirection() {
    testPlayer->SetDirection(startDirection == SimulationDirection::right ? Vector3::right() : Vector3::left());
}

// Must come before anything in a set-up that moves or turns the runner, since PutRunnerBack
// returns to what is stored here. Without `withState`, savedState keeps its earlier value.
void PhysicsSimulation::SaveRunner(bool withState) {
    savedPosition = testPlayer->transform()->position();
    savedRotation_ = testPlayer->transform()->rotation();
    if (withState) savedState = testPlayer->GetPlayerState();
}

void PhysicsSimulation::PlaceRunner(const Vector3& position) {
    testPlayer->transform()->SetPosition(position);
}

void PhysicsSimulation::PutRunnerBack() {
    // The turn too: the steps may have rewritten it, and a body that is back where it was in every
    // bit is one the live world does not see moved.
    testPlayer->transform()->SetPositionAndRotation(savedPosition, savedRotation_);
}

// The ground is tested first, so a runner that touches ground and wall in the same step counts as
// landed.
std::optional<PathStop> PhysicsSimulation::GroundOrWall() const {
    if (testPlayer->GetPlayerState() == PlayerState::OnGround) return PathStop::Landed;
    if (testPlayer->PlayerOnWall()) return PathStop::Wall;
    return std::nullopt;
}

// --- the common stepping -------------------------------------------------------------------------

void PhysicsSimulation::Refuse(const std::string& name, const std::string& why) {
    engine::Debug::LogWarning(fmt::format("{} Simulation refused: {}", name, why));
    PathOutcome outcome;
    outcome.simulation = name;
    outcomes.push_back(outcome);
}

// Returns false when nothing was simulated. Reaching the step cap still returns true, with StepCap
// in the outcome. The plan's callbacks are called only from in here, which is why the simulations
// can let them capture their own locals by reference.
bool PhysicsSimulation::Run(const Plan& plan) {
    engine::Rigidbody* body = testPlayer ? testPlayer->GetComponent<engine::Rigidbody>() : nullptr;
    if (!body) {
        Refuse(plan.name, "no test runner (a racer body with CollisionCheck)");
        return false;
    }
    // Lives until Run returns, so the set-up, every step and the final clean-up all happen while
    // the look-ahead is open.
    engine::PhysicsLookahead lookahead(*body);
    if (!lookahead.isOpen()) {
        Refuse(plan.name, lookahead.error());
        return false;
    }
    // A test runner kept inactive in the scene wakes for the call only, inside the copied world.
    engine::GameObject* object = testPlayer->gameObject();
    const bool wake = !object->activeSelf();
    if (wake) object->SetActive(true);
    // Tested after the wake, so this refusal has to put the object back to sleep first; the two
    // refusals above it have nothing to undo.
    if (!testPlayer->GetRigid() || !testPlayer->control) {
        if (wake) object->SetActive(false);
        Refuse(plan.name, "the test runner has no racer controller");
        return false;
    }
    // Runs before the path is cleared and after the last possible refusal: a refused run changes
    // neither the runner's place nor the recorded path.
    plan.setUp();
    engine::Physics::SetAutoSimulation(false);
    // DoubleJump keeps the path, because its set-up has just trimmed it and the new flight is
    // added to the end.
    if (!plan.keepPath) path.clear();
    plan.launch();

    const float step = engine::Time::fixedDeltaTime();
    float elapsed = 0.0f;
    int steps = 0;
    std::optional<PathStop> stop;
    // The cap bounds a flight that never meets its stop rule. At a fixed step of 0.02 s, 1200
    // steps are 24 simulated seconds.
    while (steps < kMaxSteps && !stop) {
        // Recorded before the step, so the first point is the launch position and the position
        // after the last step is not in the path; outcome.end holds that one.
        path.push_back(testPlayer->transform()->position());
        engine::Physics::Simulate(step);
        // The order matters: the state is refreshed from the step just simulated, the runner's own
        // physics then works with that state, and the stop rule below reads the result of both.
        testPlayer->UpdatePlayerState();
        testPlayer->UpdatePhysics(step);
        elapsed += step;
        ++steps;
        stop = plan.stop(elapsed);
    }

    engine::Debug::Log(fmt::format("{}{}", plan.debugLine, elapsed));
    PathOutcome outcome;
    outcome.simulation = plan.name;
    // An empty `stop` here means that the loop ended on the step count.
    outcome.stop = stop.value_or(PathStop::StepCap);
    outcome.steps = steps;
    outcome.elapsed = elapsed;
    outcome.end = testPlayer->transform()->position();
    if (!stop) {
        // GroundPosition answers with the zero vector when it finds no ground; SnapGround reads it
        // the same way.
        outcome.overVoid = testPlayer->GroundPosition() == Vector3::zero();
        engine::Debug::LogWarning(fmt::format("{} Simulation did not land within {} steps{}", plan.name, kMaxSteps,
                                              outcome.overVoid ? ": no ground below its end" : ""));
    }
    outcomes.push_back(outcome);
    engine::Physics::SetAutoSimulation(true);
    // Comes after outcome.end and the ground query have been read, so the result describes the
    // runner as the last step left it.
    testPlayer->ResetRigid();
    if (wake) object->SetActive(false);
    return true;
}

// --- obstacle simulations ------------------------------------------------------------------------

std::vector<Vector3> PhysicsSimulation::TrampolineSimulation(const Vector3& start, Trampoline& pad) {
    Plan plan;
    plan.name = "Trampoline";
    plan.debugLine = "Trampoline Simulation Time : ";
    plan.setUp = [&] {
        SaveRunner(false);
        // The runner's position lies half its height above `start`. With start at y = 2 and a half
        // height of 0.9 it is placed at y = 2.9.
        PlaceRunner(start + Vector3::up() * testPlayer->GetHalfPlayerHeight());
        SetTestDirection(pad.GetMoveDirection());
        testPlayer->SetPlayerState(PlayerState::OnAir);
        testPlayer->ResetRigid();
        testPlayer->SetDefultSpeed();
        // For a pad that takes away the sideways speed, both the force that drives the run and the
        // velocity already present go before the launch.
        if (pad.disabledXVelocity) {
            testPlayer->DisableMoveForce();
            testPlayer->ResetVelocity();
        }
        testPlayer->ResetColliders();
    };
    plan.launch = [&] { testPlayer->TrampolineJump(pad.GetJumpDirection()); };
    plan.stop = [&](float) -> std::optional<PathStop> {
        if (testPlayer->GetPlayerState() == PlayerState::OnGround) return PathStop::Landed;
        return std::nullopt;
    };
    // Without this return a refused run would hand back the path of an earlier simulation, since
    // Run leaves `path` alone then.
    if (!Run(plan)) return {};
    return path;
}

std::vector<Vector3> PhysicsSimulation::SliderSimulation(const Vector3& start, SlidePlatform& slide) {
    Plan plan;
    plan.name = "Slider";
    plan.debugLine = "Slider Simulation Time : ";
    plan.setUp = [&] {
        SaveRunner(false);
        PlaceRunner(start + Vector3::up() * testPlayer->GetHalfPlayerHeight());
        SetTestDirection(slide.exitDirection);
        testPlayer->SetPlayerState(PlayerState::OnGround);
        testPlayer->ResetRigid();
        testPlayer->SetDefultSpeed();
        // Follows SetDefultSpeed, so the slide's power at `start` is applied over the default
        // speed and not reset by it.
        testPlayer->UpdateSpeedMultiplier(slide.GetSlidePower(start));
        testPlayer->ResetColliders();
    };
    // No launch impulse: the runner starts on the ground, and the multiplier from the set-up
    // carries it off.
    plan.launch = [] {};
    // Touching down is not enough: the slide's speed must have worn off to the running speed.
    plan.stop = [&](float) -> std::optional<PathStop> {
        // The multiplier must be exactly 1, not merely near it. A runner that is on the ground but
        // still fast goes on, and may yet end at a wall through the test below.
        if (testPlayer->GetPlayerState() == PlayerState::OnGround && testPlayer->PlayerSpeedMultiplier() == 1.0f &&
            testPlayer->CheckMoveSpeed()) {
            return PathStop::Landed;
        }
        if (testPlayer->PlayerOnWall()) return PathStop::Wall;
        return std::nullopt;
    };
    if (!Run(plan)) return {};
    return path;
}

// `start` is taken as the runner's own position, without the half height that the trampoline and
// the slide add. The facing comes from the sign of the force's x.
std::vector<Vector3> PhysicsSimulation::ExitImpulseSimulation(const std::string& name, const Vector3& start,
                                                              const Vector3& exitForce, bool disabledXVelocity) {
    Plan plan;
    plan.name = name;
    plan.debugLine = name + " Simulation Time : ";
    plan.setUp = [&] {
        SaveRunner(false);
        PlaceRunner(start);
        SetTestDirection(exitForce);
        testPlayer->SetPlayerState(PlayerState::OnAir);
        testPlayer->ResetRigid();
        if (disabledXVelocity) testPlayer->DisableMoveForce();
        testPlayer->ResetColliders();
    };
    plan.launch = [&] { testPlayer->AddForce(exitForce, engine::ForceMode::Impulse); };
    plan.stop = [&](float) { return GroundOrWall(); };
    if (!Run(plan)) return {};
    return path;
}

std::vector<Vector3> PhysicsSimulation::RopeSimulation(const Vector3& start, Rope& rope) {
    return ExitImpulseSimulation("Rope", start, rope.GetExitForce(), rope.disabledXVelocity);
}

// Does not share ExitImpulseSimulation: the facing comes from the bar and not from the force, the
// velocity is cleared first, the bar passes its own gravity, and the launch is SwingJump instead
// of a plain impulse.
std::vector<Vector3> PhysicsSimulation::SwingSimulation(const Vector3& start, Swing& bar) {
    Plan plan;
    plan.name = "Swing";
    plan.debugLine = "Swing Simulation Time : ";
    plan.setUp = [&] {
        SaveRunner(false);
        PlaceRunner(start);
        SetTestDirection(bar.exitDirection);
        testPlayer->SetPlayerState(PlayerState::OnAir);
        testPlayer->ResetRigid();
        testPlayer->ResetVelocity();
        testPlayer->ResetColliders();
        if (bar.disabledXVelocity) testPlayer->DisableMoveForce(bar.exitGravity);
    };
    plan.launch = [&] { testPlayer->SwingJump(bar.GetExitForce()); };
    plan.stop = [&](float) { return GroundOrWall(); };
    if (!Run(plan)) return {};
    return path;
}

std::vector<Vector3> PhysicsSimulation::PoleSimulation(const Vector3& start, PolePlatform& pole) {
    return ExitImpulseSimulation("Pole", start, pole.GetExitForce(), pole.disabledXVelocity);
}

// Undoes a simulation for the editor. The position and turn come from the last SaveRunner call,
// the state from the last one that saved it. The path is cleared even when there is no test
// runner, so DoubleJump has nothing to start from afterwards.
void PhysicsSimulation::ResetPlayer() {
    path.clear();
    if (testPlayer) {
        PutRunnerBack();
        testPlayer->SetPlayerState(savedState);
    }
    doubleJumpEnable = false;
}

// --- designer's tests ----------------------------------------------------------------------------

void PhysicsSimulation::JumpSimulation() {
    Plan plan;
    plan.name = "Jump";
    plan.debugLine = "Jump Simulation Time : ";
    plan.setUp = [&] {
        SaveRunner(true);
        ApplyStartDirection();
        testPlayer->ResetRigid();
        testPlayer->SetDefultSpeed();
        testPlayer->ResetColliders();
    };
    plan.launch = [&] { testPlayer->NormalJump(); };
    plan.stop = [&](float elapsed) -> std::optional<PathStop> {
        // At a fixed step of 0.02 s the first step ends at 0.02, so a runner still marked as on
        // the ground then has not landed. The wall test has no such delay.
        if (elapsed > kLandingAfter && testPlayer->GetPlayerState() == PlayerState::OnGround) return PathStop::Landed;
        if (testPlayer->PlayerOnWall()) return PathStop::Wall;
        return std::nullopt;
    };
    if (!Run(plan)) return;
    doubleJumpEnable = true;
    // Only the runner goes back; `path` stays, because DoubleJump picks its starting point on it.
    if (!updatePlayerPosition) PutRunnerBack();
}

// Differs from JumpSimulation in its stop rule: a wall does not end it, so the path goes on after
// the contact until a landing or the step cap.
void PhysicsSimulation::JumpAndClimbSimulation() {
    Plan plan;
    plan.name = "Jump And Climb";
    plan.debugLine = "Jump And Climb Simulation Time : ";
    plan.setUp = [&] {
        SaveRunner(true);
        ApplyStartDirection();
        doubleJumpEnable = false;
        testPlayer->ResetRigid();
        testPlayer->SetDefultSpeed();
        testPlayer->ResetColliders();
    };
    plan.launch = [&] { testPlayer->NormalJump(); };
    plan.stop = [&](float elapsed) -> std::optional<PathStop> {
        if (elapsed > kLandingAfter && testPlayer->GetPlayerState() == PlayerState::OnGround) return PathStop::Landed;
        return std::nullopt;
    };
    if (!Run(plan)) return;
    if (!updatePlayerPosition) PutRunnerBack();
}

// Does not put the runner back at the end, whatever updatePlayerPosition says; ResetPlayer returns
// it to the place saved in the set-up.
void PhysicsSimulation::ClimbWall() {
    Plan plan;
    plan.name = "Wall";
    plan.debugLine = "Wall simulation time : ";
    plan.setUp = [&] {
        SaveRunner(true);
        ApplyStartDirection();
        testPlayer->ResetRigid();
        testPlayer->SetDefultSpeed();
    };
    plan.launch = [&] {
        testPlayer->NormalJump();
        testPlayer->ResetColliders();
    };
    // Up a shaft: every step that ends on a wall turns and jumps again.
    plan.stop = [&](float elapsed) -> std::optional<PathStop> {
        if (elapsed > kLandingAfter && testPlayer->GetPlayerState() == PlayerState::OnGround) return PathStop::Landed;
        // Acts without stopping: the empty result keeps Run stepping, so one path holds every jump
        // up the shaft. The ground test comes first, so a landed runner does not jump again.
        if (testPlayer->PlayerOnWall()) {
            testPlayer->ChanceDirection();
            testPlayer->NormalJump();
        }
        return std::nullopt;
    };
    Run(plan);
}

// Has no SaveRunner call on purpose of order: savedPosition still holds the start of the earlier
// jump, and PutRunnerBack returns there, not to the point in mid-air.
void PhysicsSimulation::DoubleJump() {
    Plan plan;
    plan.name = "Double Jump";
    plan.debugLine = "Double Jump Simulation Time : ";
    plan.keepPath = true;
    plan.setUp = [&] {
        // The point must be read before the path is trimmed, since the share is measured on the
        // whole recorded length.
        const Vector3 start = GetPathPointAtRange();
        PlaceRunner(start);
        testPlayer->SetPlayerState(PlayerState::OnAir);
        TrimPathAtPoint(start);
        testPlayer->ResetRigid();
        testPlayer->SetDefultSpeed();
        testPlayer->ResetColliders();
    };
    plan.launch = [&] { testPlayer->DoubleJump(); };
    plan.stop = [&](float) { return GroundOrWall(); };
    if (!Run(plan)) return;
    doubleJumpEnable = false;
    if (!updatePlayerPosition) PutRunnerBack();
}

void PhysicsSimulation::SnapGround() {
    if (!testPlayer) return;
    const Vector3 ground = testPlayer->GroundPosition();
    // No ground found leaves the runner where it is.
    if (ground != Vector3::zero()) testPlayer->transform()->SetPosition(ground);
}

// --- the double jump's start on the recorded path ----------------------------------------------

Vector3 PhysicsSimulation::GetPathPointAtRange() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) length += Vector3::Distance(path[i - 1], path[i]);
    float d = length * doubleJumpRange;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const float segment = Vector3::Distance(path[i - 1], path[i]);
        if (d <= segment) return Vector3::MoveTowards(path[i - 1], path[i], d);
        d -= segment;
    }
    return Vector3::zero();
}

// Finds the segment on which `point` lies by comparing each segment's direction with the direction
// from the point to that segment's end. For points at x = 0, 1, 2, 3 and a point at 1.5 the dots
// are -1, 1 and 1.
void PhysicsSimulation::TrimPathAtPoint(const Vector3& point) {
    std::optional<std::size_t> best;
    float bestDot = -1.0f;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const float dot = Vector3::Dot((path[i + 1] - path[i]).normalized(), (path[i + 1] - point).normalized());
        // The strict comparison keeps the first of equal segments; a later one would leave part of
        // the old path beyond the point.
        if (dot > bestDot) {  // earliest on a tie; only above -1
            bestDot = dot;
            best = i;
        }
    }
    if (!best) {
        engine::Debug::LogWarning("Double Jump Failed");
        return;
    }
    // Keeps the points up to the start of the chosen segment. In the example 0 and 1 remain, and
    // Run then records 1.5 as the next point.
    path.resize(*best + 1);
}

}  // namespace game
