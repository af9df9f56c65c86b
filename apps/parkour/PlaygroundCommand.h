#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace parkour {

// Every flag of `parkour playground`, as parsed.
struct PlaygroundFlags {
    std::string scene;
    std::string script;
    std::optional<double> seconds;
    std::string body = "mover";
    std::string svg;
    std::string data;
    bool list = false;
};

// Adds the `playground` subcommand to the program's command line.
CLI::App* AddPlaygroundCommand(CLI::App& app, PlaygroundFlags& flags);

// Runs a playground scene (or lists them): frame lines and the summary go to `out`, problems to
// `err`. Returns the exit code: 0 done, 1 unusable data, 2 a bad command line, scene or script.
int RunPlaygroundCommand(const PlaygroundFlags& flags, std::ostream& out, std::ostream& err);

}  // namespace parkour
