/*
 * Steps the rotation timer and walks both sides through the path and target probes, which share
 * state through the pass's references.
 */
#include "game/controllers/ledge_probes/LedgeSwitchProbes.h"

#include "game/controllers/ledge_probes/SwitchPathProbes.h"
#include "game/controllers/ledge_probes/SwitchTargetProbes.h"

namespace controllers {

void UpdateRotationStillTime(const engine::Quaternion& rotation, engine::Quaternion& lastRotation,
                             float& rotationStillTime) {
    if (lastRotation == rotation) {
        // One unchanged pass is enough: the path probes only test this for being above 0, then
        // skip their 0.1 wait.
        rotationStillTime += 0.01f;
    } else {
        rotationStillTime = 0.0f;
    }
    lastRotation = rotation;
}

void RunSwitchPathProbes(const LedgeSwitchPass& pass) {
    for (SwitchSide side : {SwitchSide::Left, SwitchSide::Right}) {
        // Stops at 5 because member k also reads target k + 1, so member 5 already needs position
        // 6.
        for (int member = 1; member <= 5; ++member) ProbeSwitchPath(pass, side, member);
    }
}

void RunSwitchTargetProbes(const LedgeSwitchPass& pass) {
    for (SwitchSide side : {SwitchSide::Left, SwitchSide::Right}) {
        for (int station = 1; station <= kSwitchPositions; ++station) ProbeSwitchTarget(pass, side, station);
    }
}

void RunLedgeSwitchProbes(const LedgeSwitchPass& pass) {
    UpdateRotationStillTime(pass.body.rotation, pass.lastRotation, pass.rotationStillTime);
    RunSwitchPathProbes(pass);
    RunSwitchTargetProbes(pass);
}

}  // namespace controllers
