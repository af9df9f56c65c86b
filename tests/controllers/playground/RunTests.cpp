/*
 * Plays the playground scenes through RunPlayground and judges them by the text they write: one
 * JSON object per frame, then one with the summary. Play keeps that text both raw, for comparing
 * runs byte by byte, and parsed, for following states, flags and positions over time. Because the
 * summary comes last, the frame loops stop one line early and the final frame is at size() - 2. A
 * refused run may have no lines, so the exit code has to be asserted before indexing. The last
 * test goes through the command line instead and reads its two streams.
 */
#include "game/controllers/playground/PlaygroundRun.h"

#include "apps/parkour/CommandLine.h"
#include "engine/resources/Resources.h"
#include "game/controllers/playground/PlaygroundSvg.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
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
    // Each line must be a JSON document by itself: parse throws on anything else, which fails the
    // test that called Play.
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
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a run opens the file.
    std::ofstream(path) << text;
}

}  // namespace

TEST(Playground, ListsItsScenes) {
    // Every scene file of data/playground, in name order, each with its input script.
    std::vector<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(PARKOUR_DATA_DIR) / "playground")) {
        const std::string file = entry.path().filename().string();
        // extension() gives only the last suffix, so "flat.input.json" has the extension ".json"
        // too and must be kept out by its full ending.
        if (entry.path().extension() != ".json" || file.ends_with(".input.json")) continue;
        files.push_back(entry.path().stem().string());
        EXPECT_TRUE(std::filesystem::exists(entry.path().parent_path() / (files.back() + ".input.json"))) << file;
    }
    // A directory is walked in no fixed order, while the list under test is sorted by name.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(ListPlaygroundScenes(), files);
    // Two empty lists would be equal as well; the lower bound makes sure that scenes were found.
    EXPECT_GE(files.size(), 9u);
}

TEST(Playground, WritesAFrameLinePerFrameAndASummary) {
    const Played run = Play(Scene("flat"));
    ASSERT_EQ(run.outcome.exitCode, 0) << run.outcome.error;
    ASSERT_EQ(run.lines.size(), 361u) << "6 s at 60 frames per second, then the summary";
    // Any frame would do, since the keys are expected on each line; 100 is well inside the 360
    // frames.
    const nlohmann::json& frame = run.lines[100];
    for (const char* key :
         {"time", "position", "yaw", "moveDirection", "grounded", "slope", "state", "flags", "parent"}) {
        EXPECT_TRUE(frame.contains(key)) << key;
    }
    const nlohmann::json& summary = run.lines.back()["summary"];
    EXPECT_EQ(summary["scene"], "flat");
    EXPECT_EQ(summary["body"], "mover");
    EXPECT_EQ(summary["frames"], 360);
    // 300 steps in 6 seconds are 50 per second against 60 frames, so some frames pass without a
    // physics step and consecutive lines can show the same pose.
    EXPECT_EQ(summary["physicsSteps"], 300);
    EXPECT_GT(summary["distance"].get<double>(), 15.0) << "walked and ran";
    EXPECT_GT(summary["castsPerStep"].get<double>(), 10.0);
    // Walk, run, stop: the states follow the timeline.
    std::vector<std::string> states;
    // Writing i + 1 < size() leaves out the summary, and unlike size() - 1 it does not wrap round
    // when there are no lines.
    for (std::size_t i = 0; i + 1 < run.lines.size(); ++i) {
        const std::string state = run.lines[i]["state"];
        // Keeps a state only where it differs from the one before, so a run of fall, fall, idle,
        // idle becomes fall, idle and the expected list does not depend on how long each state
        // lasts.
        if (states.empty() || states.back() != state) states.push_back(state);
    }
    EXPECT_EQ(states, (std::vector<std::string>{"fall", "idle", "walk", "run", "walk", "idle"}));
}

TEST(Playground, TheSameRunGivesTheSameBytes) {
    for (PlaygroundBody body : {PlaygroundBody::Mover, PlaygroundBody::Rigidbody}) {
        const Played first = Play(Scene("platform", body));
        const Played second = Play(Scene("platform", body));
        ASSERT_EQ(first.outcome.exitCode, 0);
        // The raw text is compared, not the parsed values, so the order of lines, the keys and the
        // printed digits must agree too. Any state carried over from the first run into the second
        // would show here.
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
                // Height is the second component of position. A body under -3 has dropped out of
                // the scene, and the assertion stops at the first such frame instead of reporting
                // all that follow.
                ASSERT_GT(run.lines[i]["position"][1].get<double>(), -3.0) << name << " frame " << i << ": fell out";
            }
        }
    }
}

TEST(Playground, TheWallClimberIsTheSubjectOnEitherBody) {
    for (PlaygroundBody body : {PlaygroundBody::Mover, PlaygroundBody::Rigidbody}) {
        const Played run = Play(Scene("wallclimb_climb", body));
        ASSERT_EQ(run.outcome.exitCode, 0) << run.outcome.error;
        bool climbed = false;
        double highest = -1.0;
        for (std::size_t i = 0; i + 1 < run.lines.size(); ++i) {
            const nlohmann::json& line = run.lines[i];
            ASSERT_TRUE(line.contains("wallClimb")) << "frame " << i;
            // The flag and the state must agree within one frame; climbing seen in one line and
            // the state "climb" in another would not count.
            climbed = climbed || (line["wallClimb"]["currentlyClimbingWall"] && line["state"] == "climb");
            highest = std::max(highest, line["position"][1].get<double>());
        }
        EXPECT_TRUE(climbed);
        EXPECT_GT(highest, 0.8) << "climbed up the wall";
        // The last line is the summary, so the final frame is the one before it.
        const nlohmann::json& last = run.lines[run.lines.size() - 2];
        EXPECT_FALSE(last["wallClimb"]["currentlyClimbingWall"]) << "jumped off at the end";
    }
    // The walk-off scene's climber stands on the wall's top: turned back and held on.
    const Played walkOff = Play(Scene("wallclimb_walkoff", PlaygroundBody::Rigidbody));
    ASSERT_EQ(walkOff.outcome.exitCode, 0) << walkOff.outcome.error;
    bool turned = false, heldAfter = false;
    for (std::size_t i = 0; i + 1 < walkOff.lines.size(); ++i) {
        const nlohmann::json& climb = walkOff.lines[i]["wallClimb"];
        // turned is updated before heldAfter reads it and is never reset. A frame that turns back
        // and holds at once therefore counts, and a hold from before the turn does not.
        turned = turned || climb["turnBack"].get<bool>();
        heldAfter = heldAfter || (turned && climb["currentlyClimbingWall"].get<bool>());
    }
    EXPECT_TRUE(heldAfter);
}

// The player's climbing scenes, each on both bodies: what the climbing fields of the lines show.
TEST(Playground, ThePlayerClimbsInItsClimbingScenes) {
    // What one run showed, gathered over its frames. The flags stay set once seen, releases counts
    // the changes from holding to not holding, and last is the final frame without the summary.
    struct Seen {
        bool climbing = false, pullUp = false, turnBack = false, heldAfterTurn = false;
        int releases = 0;
        // The limits start inverted, so the first held frame sets both. If the wall is never held,
        // high minus low is -2e9 and the test for a turn of more than 80 fails, as it should.
        double yawLow = 1e9, yawHigh = -1e9;
        nlohmann::json last;
    };
    const auto watch = [](const Played& run) {
        Seen seen;
        bool held = false;
        for (std::size_t i = 0; i + 1 < run.lines.size(); ++i) {
            const nlohmann::json& line = run.lines[i];
            const nlohmann::json& climb = line.at("climbing");
            for (const char* key : {"currentlyClimbingWall", "climbingUp", "turnBack", "currentClimbSpeed", "edges"}) {
                EXPECT_TRUE(climb.contains(key)) << key;
            }
            const bool now = climb["currentlyClimbingWall"];
            // Counts the moment of letting go and not the frames spent off the wall: held, held,
            // free, free, held, free gives 2.
            if (held && !now) ++seen.releases;
            held = now;
            seen.climbing = seen.climbing || now;
            seen.pullUp = seen.pullUp || climb["climbingUp"].get<bool>();
            seen.turnBack = seen.turnBack || climb["turnBack"].get<bool>();
            seen.heldAfterTurn = seen.heldAfterTurn || (seen.turnBack && now);
            // Yaw is taken only while the wall is held, so turning about on the ground before or
            // after the climb does not widen the range.
            if (now) {
                seen.yawLow = std::min(seen.yawLow, line["yaw"].get<double>());
                seen.yawHigh = std::max(seen.yawHigh, line["yaw"].get<double>());
            }
            seen.last = line;
        }
        return seen;
    };
    for (PlaygroundBody body : {PlaygroundBody::Mover, PlaygroundBody::Rigidbody}) {
        const char* name = body == PlaygroundBody::Mover ? "mover" : "rigid body";
        const Seen ladder = watch(Play(Scene("climb-ladder", body)));
        EXPECT_TRUE(ladder.pullUp) << name << ": pulled up over the top";
        EXPECT_GT(ladder.last["position"][1].get<double>(), 2.9) << name << ": stands on the top";
        EXPECT_FALSE(ladder.last["climbing"]["currentlyClimbingWall"]) << name;

        const Seen walkOff = watch(Play(Scene("climb-walkoff", body)));
        EXPECT_TRUE(walkOff.heldAfterTurn) << name << ": turned back and held the face it walked off";
        EXPECT_LT(walkOff.last["position"][1].get<double>(), 0.2) << name << ": climbed down, dropped at the floor";

        const Seen corners = watch(Play(Scene("climb-corners", body)));
        // An outside corner turns the climber by about a quarter circle; 80 leaves some room for a
        // turn that is not quite complete.
        EXPECT_GT(corners.yawHigh - corners.yawLow, 80.0) << name << ": turned round an outside corner";

        const Seen leave = watch(Play(Scene("climb-leave", body)));
        // The exact count matters: one release would mean that a way of leaving failed, and three
        // that the climber let go somewhere in between.
        EXPECT_EQ(leave.releases, 2) << name << ": dropped off at the floor, then jumped off";
        EXPECT_FALSE(leave.last["climbing"]["currentlyClimbingWall"]) << name;
    }
}

TEST(Playground, TheJumpsSceneClimbsTheChainAndStartsItAgainLate) {
    for (PlaygroundBody body : {PlaygroundBody::Mover, PlaygroundBody::Rigidbody}) {
        const Played first = Play(Scene("jumps", body));
        ASSERT_EQ(first.outcome.exitCode, 0) << first.outcome.error;
        EXPECT_EQ(first.text, Play(Scene("jumps", body)).text);
        std::vector<double> speeds;  // the vertical speed of each jump's first frame
        for (std::size_t i = 0; i + 1 < first.lines.size(); ++i) {
            // jumpStarted can be true on several lines in a row, so a jump is counted where the
            // flag turns true. The i == 0 test comes first and keeps i - 1 from being evaluated on
            // the first line.
            const bool starts =
                first.lines[i]["jumpStarted"].get<bool>() && (i == 0 || !first.lines[i - 1]["jumpStarted"].get<bool>());
            if (starts) speeds.push_back(first.lines[i]["moveDirection"][1].get<double>());
        }
        // Compared exactly and in order: the speeds step up through 6, 8 and 12, and the jump
        // after the 12 is back at 6.
        EXPECT_EQ(speeds, (std::vector<double>{6, 6, 8, 12, 6}));
    }
}

TEST(Playground, TheJumpCrouchAttackAndFirstPersonScenesShowWhatTheyAreFor) {
    using Lines = std::vector<nlohmann::json>;
    // Tells whether some frame satisfies the condition; the summary is passed over, as it has none
    // of the frame fields the conditions read.
    const auto any = [](const Lines& lines, auto holds) {
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            if (holds(lines[i])) return true;
        }
        return false;
    };
    struct Case {
        const char* scene;
        // std::function lets lambdas of different types share one table. They capture any by
        // reference, which is sound because the table does not outlive this test.
        std::function<void(const Lines&)> check;
    };
    const std::vector<Case> cases{
        {"double",
         [&](const Lines& lines) {
             int doubles = 0;
             // Recognises a double jump by its vertical speed of exactly 7 and counts the frames
             // that show it, so a second one at the refused press would raise the total to 2.
             for (std::size_t i = 0; i + 1 < lines.size(); ++i) doubles += lines[i]["moveDirection"][1] == 7.0;
             EXPECT_EQ(doubles, 1) << "refused above the ground, allowed over the pad";
         }},
        {"ceiling",
         [&](const Lines& lines) {
             // Looks at the first second only and allows 0.1 of height. The later check for the
             // state "jump" is needed as well, or a body that never jumps at all would pass.
             EXPECT_FALSE(any(lines, [](const nlohmann::json& l) {
                 return l["time"].get<double>() < 1.0 && l["position"][1].get<double>() > 0.1;
             })) << "the first jump never leaves the ground";
             EXPECT_TRUE(any(lines, [](const nlohmann::json& l) { return l["state"] == "jump"; }));
         }},
        {"tunnel",
         [&](const Lines& lines) {
             EXPECT_TRUE(any(lines, [](const nlohmann::json& l) {
                 const double x = l["position"][0].get<double>();
                 return l["crouching"].get<bool>() && x > 1.0 && x < 5.0;
             }));
             // This stretch, 0.5 to 5.5, is wider than the 1 to 5 used above: crouching must be
             // seen well inside, while standing or jumping is ruled out right up to near the ends.
             EXPECT_FALSE(any(lines, [](const nlohmann::json& l) {
                 const double x = l["position"][0].get<double>();
                 return (l["inJump"].get<bool>() || !l["crouching"].get<bool>()) && x > 0.5 && x < 5.5;
             })) << "inside, no jump and no standing up";
         }},
        {"combo",
         [&](const Lines& lines) {
             std::vector<int> hits;
             // Only the frames before 1.8 s belong to this sequence. Repeats are dropped, so the
             // list reads as the order of attacks: 1, 2, 3 and then 1 again, starting from 0 for
             // no attack.
             for (std::size_t i = 0; i + 1 < lines.size() && lines[i]["time"].get<double>() < 1.8; ++i) {
                 const int hit = lines[i]["currentAttackNumber"];
                 if (hits.empty() || hits.back() != hit) hits.push_back(hit);
             }
             EXPECT_EQ(hits, (std::vector<int>{0, 1, 2, 3, 1}));
             for (const int state : {1, 2}) {
                 EXPECT_TRUE(any(lines, [&](const nlohmann::json& l) { return l["attackState"] == state; }));
             }
         }},
        {"first-person",
         [&](const Lines& lines) {
             EXPECT_TRUE(any(lines, [](const nlohmann::json& l) { return l["inFirstPersonMode"].get<bool>(); }));
             EXPECT_FALSE(lines[lines.size() - 2]["inFirstPersonMode"].get<bool>());
         }},
    };
    for (const Case& c : cases) {
        for (PlaygroundBody body : {PlaygroundBody::Mover, PlaygroundBody::Rigidbody}) {
            // The checks are shared by both bodies and run inside lambdas; the trace adds scene
            // and body to a failure, which the line alone would not tell.
            SCOPED_TRACE(std::string(c.scene) + (body == PlaygroundBody::Mover ? " mover" : " rigidbody"));
            const Played first = Play(Scene(c.scene, body));
            ASSERT_EQ(first.outcome.exitCode, 0) << first.outcome.error;
            EXPECT_EQ(first.text, Play(Scene(c.scene, body)).text);
            c.check(first.lines);
        }
    }
}

TEST(Playground, ThePlatformSceneRidesAndLeavesThePlatform) {
    const Played run = Play(Scene("platform"));
    ASSERT_EQ(run.outcome.exitCode, 0);
    std::vector<nlohmann::json> parents;
    for (std::size_t i = 0; i + 1 < run.lines.size(); ++i) {
        // A frame without a parent holds a JSON null, which compares like any other value, so
        // boarding and leaving both appear as changes: null, the connector, null.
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
    // 3 seconds at 60 frames make 180 lines, and the summary is one more.
    EXPECT_EQ(run.lines.size(), 181u) << "--seconds overrides the timeline's";
    std::ifstream file(options.svgPath);
    const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // rfind with position 0 can only match at the very start, so this tests that the file begins
    // with the tag.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    // The path is drawn in a colour for each state, so finding the strokes for "fall" and "walk"
    // shows that both parts of the run were drawn.
    EXPECT_NE(svg.find(std::string("stroke=\"") + StateColour("fall")), std::string::npos);
    EXPECT_NE(svg.find(std::string("stroke=\"") + StateColour("walk")), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#d9d9d9\""), std::string::npos) << "collider bounds";
    std::filesystem::remove(options.svgPath);
}

TEST(Playground, BadRequestsAreRefusedWithTheirReason) {
    EXPECT_EQ(Play(Scene("nowhere")).outcome.exitCode, 2);
    // This names a real prefab outside the scene folder; a scene name that climbs out of the
    // folder is refused with the same code as an unknown one.
    EXPECT_EQ(Play(Scene("../prefabs/player")).outcome.exitCode, 2);

    const std::filesystem::path script = TempFile("playground-bad.input.json");
    Write(script, R"({"events": [{"at": 1, "hold": "jump"}]})");
    PlaygroundOptions options = Scene("flat");
    options.scriptPath = script.string();
    const Played bad = Play(options);
    EXPECT_EQ(bad.outcome.exitCode, 2);
    // The reason has to lead to the spot: the script's path, the JSON pointer of the event and the
    // name of the field. "/events/0" is the first entry of the events array.
    EXPECT_NE(bad.outcome.error.find(script.string() + ": /events/0: field 'hold'"), std::string::npos)
        << bad.outcome.error;
    // The script is refused before the first frame is written, so a reader of the output never
    // gets half a run.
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
    // Takes and returns scene text, so the result is parsed again to compare the fields without
    // depending on spacing or key order.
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
        // The arguments are laid out as for main, with the program's name first. Separate streams
        // show that results go to out and the reasons for a refusal to err; the refused requests
        // here end with code 2.
        EXPECT_EQ(parkour::RunCommandLine(static_cast<int>(c.args.size()), c.args.data(), out, err), c.code)
            << c.args.back();
        // The output of a played scene runs to many lines, so a failure message quotes only the
        // first 200 characters.
        EXPECT_NE(out.str().find(c.out), std::string::npos) << c.args.back() << ": " << out.str().substr(0, 200);
        EXPECT_NE(err.str().find(c.err), std::string::npos) << c.args.back() << ": " << err.str();
    }
}
