#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/common/PathSimulatorApi.h"
#include "game/common/RaceTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

class CollisionCheck;

// Which way the designer's jump tests face.
enum class SimulationDirection { right = 0, left = 1 };

}  // namespace game

namespace engine {
ENGINE_ENUM_NAMES(game::SimulationDirection, "right", "left")
}  // namespace engine

namespace game {

// What ended a simulated path.
enum class PathStop {
    Landed,   // the stop rule found the runner on the ground
    Wall,     // it found the runner on a wall
    StepCap,  // the runner never met the stop rule: it did not land
    Refused,  // no simulation ran (no test runner, or asked for inside a physics callback)
};

// One simulation's result, besides its path.
struct PathOutcome {
    std::string simulation;  // "Trampoline", "Slider", "Rope", "Swing", "Pole", "Jump", ...
    PathStop stop = PathStop::Refused;
    int steps = 0;
    float elapsed = 0.0f;   // simulated seconds
    engine::Vector3 end;    // where the runner stood after the last step
    bool overVoid = false;  // a path that did not land with no ground below its end
    bool landed() const { return stop == PathStop::Landed; }
};

// The design-time jump-path simulator: launches the test runner the way an obstacle would and
// steps the physics by hand, one fixed step at a time, recording the runner's position before
// every step until it lands, meets a wall or reaches the step cap. Everything runs inside the one
// call, through a physics look-ahead: only the test runner moves, no contact callback reaches a
// script, and the world goes on afterwards exactly as before. The game clock is frozen for the
// whole call, so the windows that read it (time since the last jump: the 0.2 s first touch and
// wall windows, the 0.1 s jump test) see the launch as happening now at every step; the stop rules'
// own "more than 0.1 s" count the simulated time.
class PhysicsSimulation : public engine::Script, public PathSimulatorApi {
    ENGINE_COMPONENT(PhysicsSimulation)

public:
    static constexpr int kMaxSteps = 1200;

    SimulationDirection startDirection = SimulationDirection::right;
    engine::Ref<CollisionCheck> testPlayer;
    bool updatePlayerPosition = false;  // leave the runner where a designer's test ended
    engine::Vector3 savedPosition;
    PlayerState savedState = PlayerState::OnGround;
    bool doubleJumpEnable = false;
    float doubleJumpRange = 0.5f;  // where the double jump starts, as a share of the path's length
    std::vector<engine::Vector3> path;
    // Every simulation's result since the last ClearOutcomes, oldest first.
    std::vector<PathOutcome> outcomes;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // The simulator of the loaded scenes: the one found first, kept while it lives.
    static PhysicsSimulation* Instance();

    std::vector<engine::Vector3> TrampolineSimulation(const engine::Vector3& start, Trampoline& pad) override;
    std::vector<engine::Vector3> SliderSimulation(const engine::Vector3& start, SlidePlatform& slide) override;
    std::vector<engine::Vector3> RopeSimulation(const engine::Vector3& start, Rope& rope) override;
    std::vector<engine::Vector3> SwingSimulation(const engine::Vector3& start, Swing& bar) override;
    std::vector<engine::Vector3> PoleSimulation(const engine::Vector3& start, PolePlatform& pole) override;
    void ResetPlayer() override;

    // The designer's tests, from where the test runner stands.
    void JumpSimulation();
    void JumpAndClimbSimulation();
    void ClimbWall();
    void DoubleJump();
    void SnapGround();

    const PathOutcome* LastOutcome() const { return outcomes.empty() ? nullptr : &outcomes.back(); }
    void ClearOutcomes() { outcomes.clear(); }

    // Helpers of the double jump, public for the level editor's drawing.
    engine::Vector3 GetPathPointAtRange() const;
    void TrimPathAtPoint(const engine::Vector3& point);

private:
    // One simulation: set-up (after the look-ahead opened), launch, and the stop rule read after
    // every step (it may also act, as the wall climb's jumps do).
    struct Plan {
        std::string name;       // for the outcome
        std::string debugLine;  // "... Simulation Time : "
        bool keepPath = false;
        std::function<void()> setUp;
        std::function<void()> launch;
        std::function<std::optional<PathStop>(float elapsed)> stop;
    };

    bool Run(const Plan& plan);
    // The rope's and the pole's flights: from `start`, off by the obstacle's exit impulse, until
    // the ground or a wall.
    std::vector<engine::Vector3> ExitImpulseSimulation(const std::string& name, const engine::Vector3& start,
                                                       const engine::Vector3& exitForce, bool disabledXVelocity);
    void Refuse(const std::string& name, const std::string& why);
    void SetTestDirection(const engine::Vector3& direction);
    void ApplyStartDirection();
    void SaveRunner(bool withState);
    void PlaceRunner(const engine::Vector3& position);
    void PutRunnerBack();
    std::optional<PathStop> GroundOrWall() const;

    engine::Quaternion savedRotation_ = engine::Quaternion::identity();
    static inline engine::Ref<PhysicsSimulation> instance_;
};

}  // namespace game
