// Races on every level, read back from the per-frame trace: swings are ridden as the levels
// design them (the runner leaves at the swing's exit trigger on the front half of the arc), and
// the computer runners' reaction delays keep them apart.

#include "engine/resources/Resources.h"
#include "game/boot/RaceSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The swings of a level and the x ranges of their exit triggers, read from its file.
struct SwingLayout {
    std::vector<float> pivots;
    std::vector<std::pair<float, float>> exits;
};

void Collect(const nlohmann::json& node, SwingLayout& layout) {
    if (node.is_array()) {
        for (const nlohmann::json& child : node) Collect(child, layout);
        return;
    }
    if (!node.is_object()) return;
    const float x = node.contains("transform") ? node["transform"]["position"][0].get<float>() : 0.0f;
    if (node.value("prefab", "") == "prefabs/swing") layout.pivots.push_back(x);
    bool exit = false;
    float width = 0.0f;
    for (const nlohmann::json& component : node.value("components", nlohmann::json::array())) {
        if (component["type"] == "TriggerInfo" && component["fields"].value("isSwing", false)) exit = true;
        if (component["type"] == "BoxCollider") width = component["fields"]["size"][0].get<float>();
    }
    if (exit) layout.exits.emplace_back(x - width * 0.5f, x + width * 0.5f);
    if (node.contains("root")) Collect(node["root"], layout);
    if (node.contains("children")) Collect(node["children"], layout);
}

struct TracedRace {
    game::SessionReport report;
    std::vector<nlohmann::json> frames;
};

TracedRace Race(int map) {
    const std::filesystem::path trace =
        std::filesystem::temp_directory_path() / ("level-ride-" + std::to_string(::getpid()) + ".jsonl");
    game::RaceOptions options;
    options.mapId = map;
    options.fresh = true;
    options.tracePath = trace;
    TracedRace race{game::RunRaceSession(options), {}};
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) race.frames.push_back(nlohmann::json::parse(line));
    std::filesystem::remove(trace);
    return race;
}

// How far from its trigger's box a runner's centre may be when it touches it: the capsule's
// radius, and its tilt while it hangs on a bar.
constexpr float kTriggerReach = 1.0f;

TEST(LevelRides, SwingsAreLeftAtTheirExitOnTheFrontHalfAndComputerRunnersDiffer) {
    for (int map = 1; map <= 6; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        SwingLayout layout;
        Collect(nlohmann::json::parse(*engine::Resources::ReadFile("levels/level0" + std::to_string(map) + ".json")),
                layout);
        const TracedRace race = Race(map);
        ASSERT_EQ(race.report.exitCode, 0) << race.report.error;
        ASSERT_FALSE(race.frames.empty());

        ASSERT_EQ(race.report.races.size(), 1u);
        int human = -1;
        for (const game::RunnerResult& runner : race.report.races[0].runners) {
            if (runner.human) human = runner.id;
        }
        std::map<int, std::string> state;
        int rides = 0;
        int racing = 0;
        int lockstep = 0;
        for (const nlohmann::json& frame : race.frames) {
            std::set<std::pair<float, float>> computers;
            bool allRacing = true;
            for (const nlohmann::json& runner : frame["runners"]) {
                const int id = runner["id"].get<int>();
                const std::string now = runner["state"].get<std::string>();
                const float x = runner["x"].get<float>();
                if (state[id] == "OnSwing" && now != "OnSwing" && runner["alive"].get<bool>()) {
                    ++rides;
                    float pivot = layout.pivots.front();
                    for (float p : layout.pivots) {
                        if (std::abs(p - x) < std::abs(pivot - x)) pivot = p;
                    }
                    EXPECT_GT(x, pivot) << "runner " << id << " left swing at x " << pivot << " from x " << x
                                        << " at t " << frame["t"];
                    bool atExit = false;
                    for (const auto& [lo, hi] : layout.exits)
                        atExit |= x >= lo - kTriggerReach && x <= hi + kTriggerReach;
                    EXPECT_TRUE(atExit) << "runner " << id << " left a swing away from its exit, at x " << x;
                }
                state[id] = now;
                if (id != human) {
                    allRacing &= runner["alive"].get<bool>();
                    computers.insert({x, runner["y"].get<float>()});
                }
            }
            if (!allRacing) continue;
            ++racing;
            if (computers.size() == 1) ++lockstep;
        }
        if (!layout.pivots.empty()) {
            EXPECT_GT(rides, 0) << "nobody rode the swings";
        }

        // Finish times are counted in frames, so runners a few centimetres apart can share one; a
        // map whose delays take effect shows different times within a few seeds.
        auto differ = [](const game::SessionReport& report) {
            std::set<float> times;
            for (const game::RunnerResult& runner : report.races.at(0).runners) {
                if (!runner.human) times.insert(runner.time);
            }
            return times.size() > 1;
        };
        bool apart = differ(race.report);
        for (std::uint32_t seed = 2; seed <= 4 && !apart; ++seed) {
            game::RaceOptions options;
            options.mapId = map;
            options.fresh = true;
            options.seed = seed;
            apart = differ(game::RunRaceSession(options));
        }
        EXPECT_TRUE(apart) << "every computer runner finished at the same time, seeds 1 to 4";
        EXPECT_LT(lockstep * 2, racing) << "computer runners in lockstep in " << lockstep << " of " << racing
                                        << " racing frames";
    }
}

}  // namespace
