/*
 * Looks up the ledge and camera controllers by registered name and returns them as read-only
 * interfaces, so callers need not include their classes.
 */
#include "game/controllers/locomotion/PlayerPorts.h"

#include "engine/core/GameObject.h"

namespace controllers {

namespace {

template <class Port>
const Port* FindPort(const engine::GameObject& object) {
    // A null lookup result passes through the cast as null.
    return dynamic_cast<const Port*>(object.GetComponentByTypeName(Port::kTypeName));
}

}  // namespace

const LedgeClimbState* FindLedgeClimbState(const engine::GameObject& object) {
    return FindPort<LedgeClimbState>(object);
}

const CameraControllerState* FindCameraControllerState(const engine::GameObject& object) {
    return FindPort<CameraControllerState>(object);
}

}  // namespace controllers
