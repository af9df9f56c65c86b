#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/obstacles/PlatformBase.h"
#include "game/obstacles/SwingRotate.h"

namespace game {

class Controller;
class Swing;

// Rides a runner on a swing: a spin onto the bar timed to end when the swing reaches the end
// chosen by the bar's exit direction, then hanging below the bar in step with the swing until the
// runner jumps off. Sits on every runner next to its Controller.
class SwingControl : public engine::Script, public IObstacleControl {
    ENGINE_COMPONENT(SwingControl)

public:
    // A spin faster than this (degrees per second) waits one more full swing.
    static constexpr float kMaxSpinSpeed = 85.0f;
    // The offsets' defaults, in metres; level checks place a riding runner with them.
    static constexpr engine::Vector3 kSwingLoopOffset{-0.16f, -1.73f, 0.0f};
    static constexpr engine::Vector3 kSwingSpinOffset{-0.3f, -0.5f, 0.0f};
    static constexpr engine::Vector3 kMoveOffset{0.2f, -0.3f, 0.0f};

    engine::Ref<Controller> controller;
    engine::Vector3 swingLoopOffset = kSwingLoopOffset;     // runner from the bar while hanging, phase 0
    engine::Vector3 swingSpinOffset = kSwingSpinOffset;     // radius of the timed spin-in
    engine::Vector3 classicSpinOffset{-0.3f, -0.5f, 0.0f};  // radius of the classic spin-in
    engine::Vector3 exitForce;
    float exitGravity = 0.0f;
    bool useNewAnimation = false;  // timed spin-in; else the classic one
    bool isStopped = false;
    engine::Vector3 moveOffset = kMoveOffset;  // added while hanging, scaled by the phase
    // Spin progress 0..1 over the share of the spin time elapsed.
    engine::AnimationCurve spinCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;

    void StartSwing(Swing* bar);
    void ExitSwing();
    engine::Vector3 GetExitForce() const { return exitForce; }
    void StopControl() override;

    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    }

    // The timed spin-in's plan for a runner at `startAngle` (the look toward the bar as a y Euler
    // angle: 90 with the bar toward +x, 270 toward -x) and the swing's stop data.
    struct SpinPlan {
        float startAngle = 0.0f;
        float stopAngle = 0.0f;  // normalised
        float spinTarget = 0.0f;
        float spinAmount = 0.0f;
        bool extraSwing = false;
        float stopTime = 0.0f;  // lengthened by a full swing when extraSwing
    };
    static SpinPlan PlanSpin(float startAngle, const SwingStopData& stop);
    // The plan of the timed spin-in under way, or of the last one.
    const SpinPlan& CurrentSpin() const { return spin_; }

    // 0 at the swing's negative end, 1 at its positive end (for a symmetric swing).
    static float SwingPhase(Swing& bar);

private:
    void PlaceAroundSwing(float angle, Swing& bar, float side);
    // Turns the runner's head toward the bar, keeping only the turn about z.
    void FaceBar(const engine::Vector3& barPosition, const engine::Vector3& runnerPosition);
    engine::Routine TimedSpinIn(engine::Ref<Swing> bar);
    engine::Routine ClassicSpinIn(engine::Ref<Swing> bar);
    engine::Routine Hang(engine::Ref<Swing> bar);

    SpinPlan spin_;
};

}  // namespace game
