#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "game/obstacles/CoinType.h"

namespace engine {
class Transform;
}

namespace game {

// A gold coin of a level's gold path. Its first child is the part that spins and marks where the
// coin was collected.
class Coin : public engine::Script {
    ENGINE_COMPONENT(Coin)

public:
    CoinType type = CoinType::type1;
    engine::Ref<engine::Transform> goldTransform;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;

    // Collects the coin through the scene's coin manager. False when it was not placed (already
    // collected, for one), so that a second touch in the same step counts nothing.
    bool PoolCoin();
};

}  // namespace game
