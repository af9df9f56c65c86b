#include "game/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/AnimationScript.h"

namespace game {

void RegisterUiTypes() {
    engine::TypeRegistry::Register<ToolScripts::AnimationScript>();
}

}  // namespace game
