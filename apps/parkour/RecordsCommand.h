#pragma once

#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace parkour {

// Every flag of `parkour records`, as parsed.
struct RecordsFlags {
    std::string settings;
    bool fresh = false;
    bool json = false;
    std::string lang = "en";
    std::string data;
};

// Adds the `records` subcommand to the program's command line.
CLI::App* AddRecordsCommand(CLI::App& app, RecordsFlags& flags);

// Prints the world-record screen's list: one row per unlocked map with the player's best time and
// the map's world record (a JSON document with --json). Returns the exit code: 0 done, 1 unusable data.
int RunRecordsCommand(const RecordsFlags& flags, std::ostream& out, std::ostream& err);

}  // namespace parkour
