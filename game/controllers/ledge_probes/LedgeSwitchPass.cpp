/*
 * Copies a transform's pose by value, so later changes to the transform don't reach a running
 * pass.
 */
#include "game/controllers/ledge_probes/LedgeSwitchPass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace controllers {

LedgeSwitchBody LedgeSwitchBody::Of(const engine::Transform& transform) {
    return {transform.position(), transform.rotation(), transform.forward()};
}

}  // namespace controllers
