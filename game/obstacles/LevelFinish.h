#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace game {

// The finish line's trigger: the direction that counts as crossing it, and where a teleport
// finish puts a runner that completes a lap.
class LevelFinish : public engine::Script {
    ENGINE_COMPONENT(LevelFinish)

public:
    bool isTeleportFinish = false;
    engine::Ref<engine::Transform> teleportPosition;
    engine::Vector3 teleportDirection{1.0f, 0.0f, 0.0f};
    engine::Vector3 finishDirection{1.0f, 0.0f, 0.0f};

    void Describe(engine::FieldVisitor& v) override {
        v.Field("isTeleportFinish", isTeleportFinish);
        v.Field("teleportPosition", teleportPosition);
        v.Field("teleportDirection", teleportDirection);
        v.Field("finishDirection", finishDirection);
    }

    engine::Vector3 GetFinishDirection() const { return finishDirection; }
    bool IsTeleportFinish() const { return isTeleportFinish; }
    engine::Vector3 GetTeleportDirection() const { return teleportDirection; }
    // Without a teleport point the runner stays where it is.
    engine::Vector3 GetTeleportPosition() const {
        return teleportPosition ? teleportPosition->position() : transform()->position();
    }
};

}  // namespace game
