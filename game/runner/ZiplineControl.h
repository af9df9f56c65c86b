#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/obstacles/PlatformBase.h"

namespace game {

class Controller;
class Zipline;

// On every runner: hangs the runner below a zipline, times the ride and dismounts it with a small
// upward push. While the runner is OnZipline the controller moves it along the cable. (A
// PlatformBase by descent; its exit fields are unused.)
class ZiplineControl : public PlatformBase, public IObstacleControl {
    ENGINE_COMPONENT(ZiplineControl)

public:
    static constexpr float kHangDistance = 1.3f;
    static constexpr float kDismountImpulse = 3.5f;

    engine::Ref<Controller> controller;
    float speedMultiplier = 1.0f;  // the zipline's factor, applied at the grab and undone at the dismount

    void Describe(engine::FieldVisitor& v) override;

    // Offered every physics step while the runner stays in the zipline's trigger.
    void StartZipline(Zipline& zipline);
    // Dismount by a jump; the jump dispatcher makes a plain jump after it.
    void JumpOnZipline();
    void StopControl() override;

    // Seconds a runner moving at `moveSpeed` takes from `from` to the zipline's finish marker.
    static float CalculateRideTime(const Zipline& zipline, const engine::Vector3& from, float moveSpeed);

protected:
    void Awake() override;

private:
    engine::Routine Ride(float seconds);
    void Dismount();
    void JumpOffZipline();

    bool reportedStillRunner_ = false;
};

}  // namespace game
