#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/obstacles/PlatformBase.h"
#include "game/obstacles/SwingRotate.h"

namespace game {

// The grab bar of a swing, on a child of its pendulum. Its exit direction's x sign picks the end
// at which a runner lets go; the exit force is the jump the runner gets off it.
class Swing : public PlatformBase {
    ENGINE_COMPONENT(Swing)

public:
    engine::Vector3 exitForce;
    float exitGravity = 0.0f;  // the runner's gravity while its move force is off after the jump
    engine::Ref<SwingRotate> swingRotate;

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;

    // Sets the pendulum going (a pendulum that level data leaves disabled starts when touched).
    void StartSwing();
    engine::Vector3 GetExitForce() const { return exitForce; }
    float GetExitGravity() const { return exitGravity; }
    SwingStopData GetStopData();
    float GetSwingPosition();

    // The pendulum among the bar's parents (found on first use if read before start-up).
    SwingRotate* GetSwingRotate();
};

}  // namespace game
