#include "game/controllers/playground/PlaygroundRun.h"

#include "apps/parkour/CommandLine.h"
#include "engine/resources/Resources.h"
#include "game/controllers/playground/PlaygroundSvg.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace controllers;

namespace {

struct Played {
    PlaygroundOutcome outcome;
    std::string text;
    std::vector<nlohmann::json> lines;
};

Played Play(PlaygroundOptions options) {
    Played run;
    std::ostringstream out;
    run.outcome = RunPlayground(options, out);
    run.text = out.str();
    std::istringstream in(run.text);
    for (std::string line; std::getline(in, line);) run.lines.push_back(nlohmann::json::parse(line));
    return run;
}

PlaygroundOptions Scene(std::string name, PlaygroundBody body = PlaygroundBody::Mover) {
    PlaygroundOptions options;
    options.scene = std::move(name);
    options.body = body;
    return options;
}

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / name;
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

}  // namespace

TEST(Playground, ListsItsScenes) {
    EXPECT_EQ(ListPlaygroundScenes(),
              (std::vector<std::string>{"companions_health", "companions_items", "companions_platforms", "crease",
                                        "drop", "flat", "platform", "ramp", "side-x", "side-z", "steep", "step"}));
}

TEST(Playground, WritesAFrameLinePerFrameAndASummary) {
    const Played run = Play(Scene("flat"));
    ASSERT_EQ(run.outcome.exitCode, 0) << run.outcome.error;
    ASSERT_EQ(run.lines.size(), 361u) << "6 s at 60 frames per second, then the summary";
    const nlohmann::json& frame = run.lines[100];
    for (const char* key :
         {"time", "position", "yaw", "moveDirection", "grounded", "slope", "state", "flags", "parent"}) {
        EXPECT_TRUE(frame.contains(key)) << key;
    }
    const nlohmann::json& summary = run.lines.back()["summary"];
    EXPECT_EQ(summary["scene"], "flat");
    EXPECT_EQ(summary["body"], "mover");
    EXPECT_EQ(summary["frames"], 360);
    EXPECT_EQ(summary["physicsSteps"], 300);
    EXPECT_GT(summary["distance"].get<double>(), 15.0) << "walked and ran";
    EXPECT_GT(summary["castsPerStep"].get<double>(), 10.0);
    // Walk, run, stop: the states follow the timeline.
    std::vector<std::string> states;
    for (std::size_t i = 0; i + 1 < run.lines.size(); ++i) {
        const std::string state = run.lines[i]["state"];
        if (states.empty() || states.back() != state) states.push_back(state);
    }
    EXPECT_EQ(states, (std::vector<std::string>{"fall", "idle", "walk", "run", "walk", "idle"}));
}

TEST(Playground, TheSameRunGivesTheSameBytes) {
    for (PlaygroundBody body : {PlaygroundBody::Mover, PlaygroundBody::Rigidbody}) {
        const Played first = Play(Scene("platform", body));
        const Played second = Play(Scene("platform", body));
        ASSERT_EQ(first.outcome.exitCode, 0);
        EXPECT_EQ(first.text, second.text);
    }
}

TEST(Playground, EveryScenePlaysWithBothBodies) {
    for (const std::string& name : ListPlaygroundScenes()) {
        for (PlaygroundBody body : {PlaygroundBody::Mover, PlaygroundBody::Rigidbody}) {
            const Played run = Play(Scene(name, body));
            ASSERT_EQ(run.outcome.exitCode, 0) << name << ": " << run.outcome.error;
            EXPECT_EQ(run.lines.back()["summary"]["body"], body == PlaygroundBody::Mover ? "mover" : "rigidbody");
            for (std::size_t i = 0; i + 1 < run.lines.size(); ++i) {
                ASSERT_GT(run.lines[i]["position"][1].get<double>(), -3.0) << name << " frame " << i << ": fell out";
            }
        }
    }
}

TEST(Playground, ThePlatformSceneRidesAndLeavesThePlatform) {
    const Played run = Play(Scene("platform"));
    ASSERT_EQ(run.outcome.exitCode, 0);
    std::vector<nlohmann::json> parents;
    for (std::size_t i = 0; i + 1 < run.lines.size(); ++i) {
        if (parents.empty() || parents.back() != run.lines[i]["parent"]) parents.push_back(run.lines[i]["parent"]);
    }
    EXPECT_EQ(parents, (std::vector<nlohmann::json>{nullptr, "PlatformPlayerConnector", nullptr}));
}

TEST(Playground, ADrawingShowsTheCollidersAndThePathByState) {
    PlaygroundOptions options = Scene("drop");
    options.svgPath = TempFile("playground-drop.svg").string();
    options.seconds = 3.0;
    const Played run = Play(options);
    ASSERT_EQ(run.outcome.exitCode, 0);
    EXPECT_EQ(run.lines.size(), 181u) << "--seconds overrides the timeline's";
    std::ifstream file(options.svgPath);
    const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find(std::string("stroke=\"") + StateColour("fall")), std::string::npos);
    EXPECT_NE(svg.find(std::string("stroke=\"") + StateColour("walk")), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#d9d9d9\""), std::string::npos) << "collider bounds";
    std::filesystem::remove(options.svgPath);
}

TEST(Playground, BadRequestsAreRefusedWithTheirReason) {
    EXPECT_EQ(Play(Scene("nowhere")).outcome.exitCode, 2);
    EXPECT_EQ(Play(Scene("../prefabs/player")).outcome.exitCode, 2);

    const std::filesystem::path script = TempFile("playground-bad.input.json");
    Write(script, R"({"events": [{"at": 1, "hold": "jump"}]})");
    PlaygroundOptions options = Scene("flat");
    options.scriptPath = script.string();
    const Played bad = Play(options);
    EXPECT_EQ(bad.outcome.exitCode, 2);
    EXPECT_NE(bad.outcome.error.find(script.string() + ": /events/0: field 'hold'"), std::string::npos)
        << bad.outcome.error;
    EXPECT_TRUE(bad.text.empty());
    std::filesystem::remove(script);

    options.scriptPath = TempFile("playground-missing.input.json").string();
    const Played missing = Play(options);
    EXPECT_EQ(missing.outcome.exitCode, 2);
    EXPECT_NE(missing.outcome.error.find("playground-missing.input.json"), std::string::npos);
}

TEST(Playground, TheRigidBodyVariantReplacesOnlyThePlayerPrefab) {
    const std::string scene =
        R"({"objects": [{"prefab": "prefabs/player", "name": "P"}, {"prefab": "prefabs/splash"}]})";
    const nlohmann::json swapped = nlohmann::json::parse(WithRigidbodyPlayer(scene));
    EXPECT_EQ(swapped["objects"][0]["prefab"], "prefabs/player_rigidbody");
    EXPECT_EQ(swapped["objects"][1]["prefab"], "prefabs/splash");
}

TEST(PlaygroundCommand, RunsListsAndRefuses) {
    struct Case {
        std::vector<const char*> args;
        int code;
        const char* out;
        const char* err;
    };
    for (const Case& c : {Case{{"parkour", "playground", "--list"}, 0, "flat\n", ""},
                          Case{{"parkour", "playground", "side-z", "--seconds", "0.5"}, 0, "\"summary\"", ""},
                          Case{{"parkour", "playground"}, 2, "", "name a scene"},
                          Case{{"parkour", "playground", "nowhere"}, 2, "", "no playground scene 'nowhere'"},
                          Case{{"parkour", "playground", "flat", "--body", "wheel"}, 2, "", "--body"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(parkour::RunCommandLine(static_cast<int>(c.args.size()), c.args.data(), out, err), c.code)
            << c.args.back();
        EXPECT_NE(out.str().find(c.out), std::string::npos) << c.args.back() << ": " << out.str().substr(0, 200);
        EXPECT_NE(err.str().find(c.err), std::string::npos) << c.args.back() << ": " << err.str();
    }
}
