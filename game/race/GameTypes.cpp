#include "game/race/GameTypes.h"

#include "engine/EngineTypes.h"
#include "game/obstacles/ObstacleTypes.h"
#include "game/obstacles/SwingRopeTypes.h"
#include "game/race/AiTypes.h"
#include "game/race/ContactTypes.h"
#include "game/race/FlowTypes.h"
#include "game/race/PresentationTypes.h"
#include "game/race/RacerTypes.h"
#include "game/race/SeasonTypes.h"

namespace game {

void RegisterGameTypes() {
    engine::RegisterEngineTypes();
    RegisterRacerTypes();
    RegisterContactTypes();
    RegisterFlowTypes();
    RegisterSeasonTypes();
    RegisterAiTypes();
    RegisterPresentationTypes();
    RegisterObstacleTypes();
    RegisterSwingRopeTypes();
}

}  // namespace game
