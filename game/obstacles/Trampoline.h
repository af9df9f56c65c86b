#pragma once

#include "engine/math/Vector3.h"
#include "game/obstacles/PlatformBase.h"

#include <array>
#include <vector>

namespace game {

// A bounce pad: the contact dispatch throws a runner that enters it along the jump direction
// scaled by the pad's power.
class Trampoline : public PlatformBase {
    ENGINE_COMPONENT(Trampoline)

public:
    int jumpPower = 0;
    std::vector<std::vector<engine::Vector3>> paths;  // simulated bounces (centre, right, left)
    engine::Vector3 jumpDirection;

    void Describe(engine::FieldVisitor& v) override;

    engine::Vector3 GetJumpDirection() const { return jumpDirection * static_cast<float>(jumpPower); }
    engine::Vector3 GetMoveDirection() const {
        return jumpDirection.x < 0.0f ? engine::Vector3::left() : engine::Vector3::right();
    }
    // Where the three design-time bounce paths start on the pad's top: centre, right edge, left edge.
    std::array<engine::Vector3, 3> GetPathStartPoints() const;
    // Level-editor actions: simulate the three bounces across the top and keep them; forget them.
    void CalculatePaths();
    void ResetPath() { paths.clear(); }
};

}  // namespace game
