/*
 * Links a coin to the scene's CoinManager, which does the collecting.
 */
#include "game/obstacles/Coin.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/obstacles/CoinManager.h"

namespace game {

void Coin::Describe(engine::FieldVisitor& v) {
    v.Field("type", type);
}

void Coin::Awake() {
    // A coin without children uses its own transform, so the whole object spins.
    goldTransform = transform()->childCount() > 0 ? transform()->GetChild(0) : transform();
}

// Without a manager the touch counts as not collected.
bool Coin::PoolCoin() {
    CoinManager* manager = CoinManager::instance;
    return manager != nullptr && manager->PoolCoin(this);
}

}  // namespace game
