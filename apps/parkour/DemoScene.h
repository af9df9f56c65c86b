#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace parkour {

// What the built-in scene did, line by line, for the program to print.
struct DemoReport {
    std::vector<std::string> lines;
    int frames = 0;
    int fixedSteps = 0;
};

// Runs a tiny scene on the virtual clock: a countdown routine, a delayed call, a shared timer,
// per-frame and per-step counters and a deferred destroy.
DemoReport RunDemoScene(std::uint32_t seed, double seconds);

}  // namespace parkour
