/*
 * Registers the obstacle component types with the engine's type registry in a single call. The
 * headers are included here so that each type is fully defined where it is registered.
 */
#include "game/obstacles/ObstacleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/obstacles/BreakForce.h"
#include "game/obstacles/Coin.h"
#include "game/obstacles/CoinManager.h"
#include "game/obstacles/CoinPath.h"
#include "game/obstacles/DirectionArrow.h"
#include "game/obstacles/DirectionCheck.h"
#include "game/obstacles/FlipPlatform.h"
#include "game/obstacles/ForceArea.h"
#include "game/obstacles/LadderPlatform.h"
#include "game/obstacles/LevelDecorations.h"
#include "game/obstacles/LevelFinish.h"
#include "game/obstacles/PlatformBase.h"
#include "game/obstacles/PolePlatform.h"
#include "game/obstacles/Rope.h"
#include "game/obstacles/RopeSpawn.h"
#include "game/obstacles/ScrollTexture.h"
#include "game/obstacles/SlidePlatform.h"
#include "game/obstacles/Swing.h"
#include "game/obstacles/SwingRotate.h"
#include "game/obstacles/Teleport.h"
#include "game/obstacles/Trampoline.h"
#include "game/obstacles/Zipline.h"

namespace game {

// The loaders find these types by their registered names, so this belongs before the first level
// load. A new obstacle component needs its own line here as well as its header above. Plain
// interfaces such as IObstacleDataCheck have no entry, since they are not components.
void RegisterObstacleTypes() {
    using engine::TypeRegistry;
    // Registered in its own right, beside the types built on it such as Ramp and LadderPlatform.
    TypeRegistry::Register<PlatformBase>();
    TypeRegistry::Register<Ramp>();
    // The two exit markers declare no fields or behaviour, so their type alone tells them apart.
    TypeRegistry::Register<RopeExit>();
    TypeRegistry::Register<LadderExit>();
    TypeRegistry::Register<PolePlatform>();
    TypeRegistry::Register<LadderPlatform>();
    TypeRegistry::Register<Zipline>();
    TypeRegistry::Register<SlidePlatform>();
    TypeRegistry::Register<Trampoline>();
    TypeRegistry::Register<Teleport>();
    TypeRegistry::Register<FlipPlatform>();
    TypeRegistry::Register<ForceArea>();
    TypeRegistry::Register<BreakForce>();
    TypeRegistry::Register<ScrollTexture>();
    TypeRegistry::Register<SwingRotate>();
    TypeRegistry::Register<Swing>();
    TypeRegistry::Register<RopeSpawn>();
    TypeRegistry::Register<Rope>();
    TypeRegistry::Register<LevelFinish>();
    TypeRegistry::Register<Coin>();
    TypeRegistry::Register<CoinPath>();
    TypeRegistry::Register<CoinManager>();
    TypeRegistry::Register<DirectionCheck>();
    TypeRegistry::Register<DirectionArrow>();
    TypeRegistry::Register<DirectionArrowManager>();
    // These last four types share the header LevelDecorations.h.
    TypeRegistry::Register<ItemRotation>();
    TypeRegistry::Register<AutoDestroyParticleSystem>();
    TypeRegistry::Register<DistanceHelper>();
    TypeRegistry::Register<AnimTest>();
}

}  // namespace game
