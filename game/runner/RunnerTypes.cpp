/*
 * Enters the runner components into the engine's type registry and MotionAnimation into the
 * separate registry for state machine behaviours. The component calls pass only the type, while
 * the behaviour is filed under an explicit name, MotionAnimation::kName. A new component of this
 * group needs its own Register line here if it is to be found through the type registry.
 */
#include "game/runner/RunnerTypes.h"

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/TypeRegistry.h"
#include "game/runner/AIPlayerNew.h"
#include "game/runner/AiSkinManager.h"
#include "game/runner/CharacterBase.h"
#include "game/runner/CollisionManager.h"
#include "game/runner/Controller.h"
#include "game/runner/JumpManager.h"
#include "game/runner/LadderControl.h"
#include "game/runner/PoleControl.h"
#include "game/runner/RootMotionManager.h"
#include "game/runner/RopeControl.h"
#include "game/runner/StateManager.h"
#include "game/runner/SwingControl.h"
#include "game/runner/TriggerInfo.h"
#include "game/runner/ZiplineControl.h"

namespace game {

void RegisterRunnerTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Controller>();
    TypeRegistry::Register<StateManager>();
    TypeRegistry::Register<JumpManager>();
    TypeRegistry::Register<CharacterBase>();
    TypeRegistry::Register<AiSkinManager>();
    TypeRegistry::Register<CollisionManager>();
    TypeRegistry::Register<RootMotionManager>();
    TypeRegistry::Register<PoleControl>();
    TypeRegistry::Register<LadderControl>();
    TypeRegistry::Register<ZiplineControl>();
    TypeRegistry::Register<SwingControl>();
    TypeRegistry::Register<RopeControl>();
    TypeRegistry::Register<AIPlayerNew>();
    TypeRegistry::Register<TriggerInfo>();
    // The lookup keeps an entry already filed under this name, so a repeated call does not
    // register the behaviour twice.
    if (!engine::StateMachineBehaviourRegistry::Has(MotionAnimation::kName)) {
        engine::StateMachineBehaviourRegistry::Register<MotionAnimation>(MotionAnimation::kName);
    }
}

}  // namespace game
