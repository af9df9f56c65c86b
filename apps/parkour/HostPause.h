#pragma once

namespace game {
struct RaceOptions;
}

namespace parkour {

// The program's stand-in for a phone sending the game to the background: Ctrl-Z (SIGTSTP)
// pauses the application between two frames and stops the process; SIGCONT resumes it, and the
// race goes on from the same frame. Installs the handler and sets the session's pause hooks.
void InstallHostPause(game::RaceOptions& options);

}  // namespace parkour
