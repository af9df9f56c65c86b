#pragma once

#include "game/controllers/ledge_probes/LedgeSwitchPass.h"

namespace controllers {

// The rotation timer of the pass: +0.01 while the body's rotation equals the one of the previous
// pass (the engine's rotation equality), else 0; then the rotation is remembered.
void UpdateRotationStillTime(const engine::Quaternion& rotation, engine::Quaternion& lastRotation,
                             float& rotationStillTime);

// The ten path probes, left 1–5 then right 1–5.
void RunSwitchPathProbes(const LedgeSwitchPass& pass);
// The twelve target probes, left 1–6 then right 1–6.
void RunSwitchTargetProbes(const LedgeSwitchPass& pass);

// One pass, once per physics step whatever the state (the probes gate themselves): the rotation
// timer, the path probes, then the target probes. The path probes therefore judge this step's
// casts against the target flags of the previous pass.
void RunLedgeSwitchProbes(const LedgeSwitchPass& pass);

}  // namespace controllers
