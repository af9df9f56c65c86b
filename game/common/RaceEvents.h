#pragma once

#include "engine/core/Event.h"
#include "game/common/RaceTypes.h"

namespace game {

class Level;

// The game manager's six race events. They live here, below the runners, the obstacles and the
// stored progress that listen to them; `GameManager` names them as its own. The three raised only
// with a subscriber are noted.
struct RaceEvents {
    static inline engine::Event<> StartSearchingEvent;  // only with a subscriber
    static inline engine::Event<Level*> LevelCreatedEvent;
    static inline engine::Event<Level*> GameStartedEvent;
    static inline engine::Event<GameMode, int> GameFinishedEvent;
    static inline engine::Event<> LoadingFinishedEvent;  // only with a subscriber
    static inline engine::Event<int> GoldCountChanged;   // only with a subscriber
};

}  // namespace game
