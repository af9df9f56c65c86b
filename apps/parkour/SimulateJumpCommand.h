#pragma once

#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace parkour {

// Every flag of `parkour simulate-jump`, as parsed.
struct SimulateJumpFlags {
    int map = 0;
    std::string from;  // an obstacle's name, or "x,y": where the runner's feet are for a plain jump
    bool all = false;
    std::string direction = "right";
    std::string svg;
    std::string data;
    bool json = false;
};

// Adds the `simulate-jump` subcommand to the program's command line.
CLI::App* AddSimulateJumpCommand(CLI::App& app, SimulateJumpFlags& flags);

// Simulates the asked-for jump paths on a map and prints them (text or JSON), drawing them over the
// course when asked. Exit code: 0 done, 1 unusable data, 2 a bad request (unknown map or obstacle,
// a point outside the course, a missing --from or --all).
int RunSimulateJumpCommand(const SimulateJumpFlags& flags, std::ostream& out, std::ostream& err);

}  // namespace parkour
