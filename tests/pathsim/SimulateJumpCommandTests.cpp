// `parkour simulate-jump`: the paths of a map's obstacles, a plain jump, the picture and bad input.

#include "apps/parkour/CommandLine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace {

struct CliRun {
    int code = 0;
    std::string out;
    std::string err;
};

// Puts the program and command names in front, so a test passes just the options. The argv
// pointers point into the strings of args, so the insert has to come before they are taken, and
// args must not change until the call returns.
CliRun RunCli(std::vector<std::string> args) {
    args.insert(args.begin(), {"parkour", "simulate-jump"});
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    std::ostringstream out;
    std::ostringstream err;
    CliRun run;
    run.code = parkour::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, false);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(SimulateJumpCommand, ListsEveryPathOfTheMapAndDrawsThem) {
    // The process id in the name keeps test processes that run at the same time from writing to
    // one file.
    const std::filesystem::path svg =
        std::filesystem::temp_directory_path() / ("pathsim-" + std::to_string(::getpid()) + ".svg");
    const CliRun run = RunCli({"--map", "6", "--all", "--svg", svg.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("map 6: 7 jump paths"));
    EXPECT_THAT(run.out, HasSubstr("Pole Pole: landed at ("));
    EXPECT_THAT(run.out, HasSubstr("Rope rope_template: stopped at a wall"));
    EXPECT_THAT(run.out, HasSubstr("Trampoline Trampoline #3: landed"));
    std::ifstream file(svg);
    const std::string picture((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_THAT(picture, HasSubstr("map 6: simulated jump paths"));
    EXPECT_THAT(picture, HasSubstr("Trampoline 2"));
    std::filesystem::remove(svg);
}

TEST(SimulateJumpCommand, APlainJumpIntoTheVoidIsFlaggedAsNotLanded) {
    const CliRun run = RunCli({"--map", "6", "--from", "30,0", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    // parse throws on text that is not JSON, so with --json the standard output has to be one JSON
    // document and nothing else.
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["notLanded"], 1);
    const nlohmann::json& path = json["obstacles"][0]["paths"][0];
    EXPECT_EQ(path["stop"], "step cap");
    EXPECT_EQ(path["landed"], false);
    EXPECT_EQ(path["void"], true);
    // json is const, so reading a key does not insert it: the key has to be in the output, with a
    // null value.
    EXPECT_EQ(path["landing"], nullptr);
    // One point is kept per step, so a run that ends at the cap of 1200 steps has 1200 points.
    EXPECT_EQ(path["steps"], 1200);
    EXPECT_EQ(path["points"].size(), 1200u);
}

TEST(SimulateJumpCommand, BadInputIsOneClearErrorAndExitCode2) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--map", "6", "--from", "Nope"}, "map 6 has no obstacle 'Nope' with a jump path (it has: Trampoline, Swing,"},
        {{"--map", "6", "--from", "9999,1"}, "the point 9999,1 is outside map 6's course"},
        {{"--map", "42", "--all"}, "no map 42 (the level list has maps 1 to 6)"},
        {{"--map", "6"}, "say what to simulate"},
        {{"--map", "6", "--all", "--from", "Pole"}, "excludes"},
    };
    for (const Case& test : cases) {
        const CliRun run = RunCli(test.args);
        EXPECT_EQ(run.code, 2) << test.message;
        // Both streams are searched for the message. Apart from the 'excludes' case the next check
        // wants standard output empty, which places those messages in err.
        EXPECT_THAT(run.err + run.out, HasSubstr(test.message));
        EXPECT_TRUE(run.out.empty() || test.message == "excludes") << run.out;
    }
}

}  // namespace
