/*
 * Passes requests from the grab bar on to the pendulum above it, found once and then cached.
 * Without a pendulum the queries return defaults and StartSwing does nothing.
 */
#include "game/obstacles/Swing.h"

#include "engine/core/GameObject.h"

namespace game {

void Swing::Describe(engine::FieldVisitor& v) {
    PlatformBase::Describe(v);
    v.Field("exitForce", exitForce);
    v.Field("exitGravity", exitGravity);
}

void Swing::Start() {
    GetSwingRotate();
}

SwingRotate* Swing::GetSwingRotate() {
    if (!swingRotate && gameObject()) swingRotate = gameObject()->GetComponentInParent<SwingRotate>(true);
    return swingRotate.get();
}

void Swing::StartSwing() {
    if (SwingRotate* pendulum = GetSwingRotate()) pendulum->SetEnabled(true);
}

// Not a plain read: the pendulum may set itself up and overwrites its currentSpeed while it
// simulates.
SwingStopData Swing::GetStopData() {
    SwingRotate* pendulum = GetSwingRotate();
    return pendulum ? pendulum->CalculateStopTime() : SwingStopData();
}

float Swing::GetSwingPosition() {
    SwingRotate* pendulum = GetSwingRotate();
    return pendulum ? pendulum->GetSwingPosition() : 0.0f;
}

}  // namespace game
