#include "DemoScene.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

int main(int argc, char** argv) {
    CLI::App app{"parkour: a headless parkour racing game on a virtual clock"};
    app.set_version_flag("--version", PARKOUR_VERSION);
    std::uint32_t seed = 1;
    double seconds = 5.0;
    app.add_option("--seed", seed, "Seed of the engine's random source")->capture_default_str();
    app.add_option("--seconds", seconds, "Game time the built-in scene runs for")
        ->check(CLI::Range(0.0, 3600.0))
        ->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Bad flags are a usage error: exit code 2, as for every command of the program.
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    const parkour::DemoReport report = parkour::RunDemoScene(seed, seconds);
    fmt::print("parkour {}: built-in scene, {:.2f} s of game time\n", PARKOUR_VERSION, seconds);
    for (const auto& line : report.lines) fmt::print("  {}\n", line);
    fmt::print("  {} frames, {} fixed steps\n", report.frames, report.fixedSteps);
    return 0;
}
