#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/obstacles/ObstacleDataCheck.h"

#include <vector>

namespace game {

class Swing;

// When a swing reaches the end on which its runner lets go, as predicted at the grab.
struct SwingStopData {
    float stopAngle = 0.0f;  // degrees, -180..180
    float stopTime = 0.0f;   // seconds until the swing reaches stopAngle
    float fullTime = 0.0f;   // seconds of one full swing there and back

    SwingStopData() = default;
    SwingStopData(float stopAngle_, float stopTime_, float fullTime_)
        : stopAngle(stopAngle_), stopTime(stopTime_), fullTime(fullTime_) {}
};

// The pendulum of a swing: rocks about its z axis between two end angles, its angular speed
// following a curve over the arc, one half swing per routine. It also predicts its own motion by
// running the same stepping inline, so the riding control can time a runner's spin onto the bar.
// Angles are degrees about z; every comparison reads an angle a as a - 360 when a > 180.
class SwingRotate : public engine::Script, public IObstacleDataCheck {
    ENGINE_COMPONENT(SwingRotate)

public:
    // Bad level data (a curve that gives zero or negative speed, a zero frame time) must not stall
    // the swing or hang the prediction: the speed never drops below this, and a prediction gives
    // up after this many steps.
    static constexpr float kMinimumSpeed = 1.0f;
    static constexpr int kMaxSimulatedSteps = 200000;

    engine::Vector3 startEular;   // its z: the end reached while the angle increases
    engine::Vector3 finishEular;  // its z: the end reached while the angle decreases
    float speed = 0.0f;           // degrees per second at curve value 1
    // Speed factor over (normalised angle / startEular.z): 1 at the startEular end.
    engine::AnimationCurve speedCurve;
    int startDirection = 1;  // +1 or -1; reversed at every turn
    float targetAngle = 0.0f;
    float fullTime = 0.0f;
    float currentSpeed = 0.0f;
    bool isPaused = false;
    engine::Ref<Swing> SwingPart;
    float jumpRange = 0.0f;  // design-time jump start on the arc, as a fraction of 180 degrees
    std::vector<engine::Vector3> jumpPath;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // A start end of 0 would divide the swing's angles by zero; such a swing still runs (the
    // division gives 0), but the level is refused.
    std::optional<ObstacleDataProblem> FindDataProblem() const override;

    // The normalised angle over finishEular.z when that is positive, else over startEular.z.
    float GetSwingPosition() const;
    SwingStopData CalculateStopTime();
    int SwingDirection() const { return startDirection; }
    // Level-editor actions: simulate the jump off the bar and keep it; forget it.
    void CalculateJumpPath();
    void ResetPath() { jumpPath.clear(); }
    engine::Vector3 GetJumpStartPoint();
    // The application was paused or resumed.
    void OnApplicationPause(bool paused) override { isPaused = paused; }

    // The grab bar among the pendulum's children (found on first use if read before start-up).
    Swing* GetSwingPart();

    float GetSpeedAtAngle(const engine::Vector3& angles);
    // Seconds of stepping from `from` until the angle has passed `target` moving in `direction`,
    // counting the step on which the pass is seen, as the live swing does.
    float SimulateTimeToAngle(const engine::Vector3& from, float target, int direction);
    float CalculateSwingPeriod();

    // a - 360 when a > 180.
    static float NormalizeAngle(float angle) { return angle > 180.0f ? angle - 360.0f : angle; }

private:
    // Start-up work that the prediction also needs when a runner grabs a bar whose pendulum level
    // data left disabled (it is enabled by that touch and starts only on the next frame).
    void EnsureSetUp();
    // Each half swing ends by starting the next one as a routine of its own.
    void StartHalfSwing();
    engine::Routine HalfSwing();

    bool setUp_ = false;
};

}  // namespace game
