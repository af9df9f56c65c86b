#pragma once

#include <ostream>

namespace parkour {

// The program's command line: the built-in demo scene by default, `race` for a game race.
// Results go to `out`, messages to `err`; `progressLine` shows a one-line progress indicator on
// `err` (for a terminal). Returns the exit code: 0 done, 1 unusable data, 2 a bad command line or
// a request the game cannot serve, 3 a race that did not end in time.
int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool progressLine = false);

}  // namespace parkour
