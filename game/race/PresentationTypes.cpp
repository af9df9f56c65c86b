/*
 * Hands seven component classes to the engine's type registry, one Register call each; it must run
 * before a loader looks one of them up, and a further component needs both its include and its own
 * line here.
 */
#include "game/race/PresentationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/race/CameraFollower.h"
#include "game/race/Coin.h"
#include "game/race/CoinManager.h"
#include "game/race/CoinPath.h"
#include "game/race/NavMeshManager.h"
#include "game/race/RankItem.h"
#include "game/race/RankingManager.h"

namespace game {

void RegisterPresentationTypes() {
    engine::TypeRegistry::Register<NavMeshManager>();
    engine::TypeRegistry::Register<RankingManager>();
    engine::TypeRegistry::Register<RankItem>();
    engine::TypeRegistry::Register<CameraFollower>();
    engine::TypeRegistry::Register<Coin>();
    engine::TypeRegistry::Register<CoinPath>();
    engine::TypeRegistry::Register<CoinManager>();
}

}  // namespace game
