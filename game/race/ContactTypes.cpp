/*
 * Enters the contact, obstacle, root-motion and decoration components in the engine's type
 * registry, and one animation state behaviour in a separate registry under its own name. It is a
 * single function with no state of its own.
 */
#include "game/race/ContactTypes.h"

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/TypeRegistry.h"
#include "game/obstacles/PlatformBase.h"
#include "game/race/CollisionManager.h"
#include "game/race/DirectionArrow.h"
#include "game/race/DirectionCheck.h"
#include "game/race/LevelDecorations.h"
#include "game/race/RootMotionManager.h"

namespace game {

void RegisterContactTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<CollisionManager>();
    TypeRegistry::Register<DirectionCheck>();
    TypeRegistry::Register<PlatformBase>();
    TypeRegistry::Register<Ramp>();
    TypeRegistry::Register<RopeExit>();
    TypeRegistry::Register<LadderExit>();
    TypeRegistry::Register<RootMotionManager>();
    TypeRegistry::Register<DirectionArrow>();
    TypeRegistry::Register<DirectionArrowManager>();
    TypeRegistry::Register<ItemRotation>();
    TypeRegistry::Register<AutoDestroyParticleSystem>();
    TypeRegistry::Register<DistanceHelper>();
    TypeRegistry::Register<AnimTest>();
    // The name is looked up first, so calling this function again leaves an existing
    // MotionAnimation entry alone instead of registering it twice.
    if (!engine::StateMachineBehaviourRegistry::Has(MotionAnimation::kName)) {
        engine::StateMachineBehaviourRegistry::Register<MotionAnimation>(MotionAnimation::kName);
    }
}

}  // namespace game
