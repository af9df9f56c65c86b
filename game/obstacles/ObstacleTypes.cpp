#include "game/obstacles/ObstacleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/obstacles/BreakForce.h"
#include "game/obstacles/FlipPlatform.h"
#include "game/obstacles/ForceArea.h"
#include "game/obstacles/LadderControl.h"
#include "game/obstacles/LadderPlatform.h"
#include "game/obstacles/PoleControl.h"
#include "game/obstacles/PolePlatform.h"
#include "game/obstacles/ScrollTexture.h"
#include "game/obstacles/SlidePlatform.h"
#include "game/obstacles/Teleport.h"
#include "game/obstacles/Trampoline.h"
#include "game/obstacles/Zipline.h"
#include "game/obstacles/ZiplineControl.h"

namespace game {

void RegisterObstacleTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<PolePlatform>();
    TypeRegistry::Register<PoleControl>();
    TypeRegistry::Register<LadderPlatform>();
    TypeRegistry::Register<LadderControl>();
    TypeRegistry::Register<Zipline>();
    TypeRegistry::Register<ZiplineControl>();
    TypeRegistry::Register<SlidePlatform>();
    TypeRegistry::Register<Trampoline>();
    TypeRegistry::Register<Teleport>();
    TypeRegistry::Register<FlipPlatform>();
    TypeRegistry::Register<ForceArea>();
    TypeRegistry::Register<BreakForce>();
    TypeRegistry::Register<ScrollTexture>();
}

}  // namespace game
