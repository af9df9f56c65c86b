#pragma once

#include "apps/parkour/CommandLine.h"

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace parkour::test {

// One run of the program's command line, in process: its exit code and what it printed.
struct CliRun {
    int code = 0;
    std::string out;
    std::string err;
};

// Runs `parkour args...`; the standard output goes to `outStream` instead when one is given.
inline CliRun RunCli(std::vector<std::string> args, std::ostream* outStream = nullptr) {
    args.insert(args.begin(), "parkour");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    std::ostringstream out, err;
    CliRun run;
    run.code = RunCommandLine(static_cast<int>(argv.size()), argv.data(), outStream ? *outStream : out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace parkour::test
