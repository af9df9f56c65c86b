#include <CLI/CLI.hpp>
#include <fmt/format.h>

int main(int argc, char** argv) {
    CLI::App app{"parkour: a headless parkour racing game"};
    app.set_version_flag("--version", PARKOUR_VERSION);
    unsigned seed = 1;
    app.add_option("--seed", seed, "Seed of the engine's random source");
    CLI11_PARSE(app, argc, argv);
    fmt::print("parkour {} (seed {})\n", PARKOUR_VERSION, seed);
    return 0;
}
