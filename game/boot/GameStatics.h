#pragma once

namespace game {

// Every static of the game back to its start-up value: the tuning table, the progress keepers,
// the tap height, the race events' subscribers, the engine input and the text table. A process that boots the game
// twice behaves as two processes.
void ResetGameStatics();

}  // namespace game
