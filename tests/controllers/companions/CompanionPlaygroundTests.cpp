/*
 * Runs whole playground scenes and judges them by the JSON trace they write, one line per frame.
 * Play sends a scene's output to a string, parses it line by line and keeps the raw text beside
 * the parsed frames. Tests assert on the exit code first, since the trace means little after a
 * failed run, and then search the frames for events, camera positions or enemy states.
 */
#include "game/controllers/playground/PlaygroundRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace controllers;

namespace {

struct Played {
    PlaygroundOutcome outcome;
    std::string text;
    std::vector<nlohmann::json> frames;  // without the summary
};

Played Play(const std::string& scene, PlaygroundBody body = PlaygroundBody::Mover) {
    PlaygroundOptions options;
    options.scene = scene;
    options.body = body;
    Played run;
    std::ostringstream out;
    run.outcome = RunPlayground(options, out);
    run.text = out.str();
    std::istringstream in(run.text);
    // Each line has to be a complete JSON value, because parse throws on anything else.
    for (std::string line; std::getline(in, line);) run.frames.push_back(nlohmann::json::parse(line));
    // The last line is the summary. A run that wrote nothing has no line to drop, and its outcome
    // still reaches the caller.
    if (!run.frames.empty()) run.frames.pop_back();
    return run;
}

bool HasMode(const nlohmann::json& frame, const char* mode) {
    for (const auto& m : frame["camera"]["modes"]) {
        if (m == mode) return true;
    }
    return false;
}

}  // namespace

TEST(CompanionPlayground, TheCameraLocksOnAndTheNearEnemyDiesAndComesBack) {
    const Played run = Play("camera_lockon");
    ASSERT_EQ(run.outcome.exitCode, 0) << run.outcome.error;
    bool locked = false, died = false, returned = false;
    double barSize = 0.0;
    for (const nlohmann::json& frame : run.frames) {
        ASSERT_TRUE(frame.contains("camera"));
        ASSERT_EQ(frame["enemies"].size(), 2u);
        const nlohmann::json& near = frame["enemies"][0];
        EXPECT_EQ(near["name"], "EnemyNear");
        locked = locked || HasMode(frame, "targetLocked");
        barSize = std::max(barSize, frame["camera"]["barSize"].get<double>());
        // The order matters: returned needs a live frame after a dead one, so an enemy that never
        // died can't pass.
        if (near["isDead"].get<bool>()) died = true;
        if (died && !near["isDead"].get<bool>()) returned = true;
    }
    EXPECT_TRUE(locked);
    // Half of 1080 is 540, and 0.28 of that is 151.2.
    EXPECT_NEAR(barSize, 540.0 * 0.28, 0.5) << "the bars came fully in on the 1080 canvas";
    EXPECT_TRUE(died);
    EXPECT_TRUE(returned);
}

TEST(CompanionPlayground, TheSameInputGivesTheSameTrace) {
    for (const char* scene : {"camera_follow", "camera_orbit", "camera_lockon", "enemies"}) {
        const Played first = Play(scene);
        ASSERT_EQ(first.outcome.exitCode, 0) << scene << ": " << first.outcome.error;
        // Comparing raw text covers the summary line too, which frames leaves out. The rigid-body
        // run below only has to finish; its trace is not compared.
        EXPECT_EQ(Play(scene).text, first.text) << scene;
        const Played rigid = Play(scene, PlaygroundBody::Rigidbody);
        EXPECT_EQ(rigid.outcome.exitCode, 0) << scene << ": " << rigid.outcome.error;
    }
}

TEST(CompanionPlayground, TheFollowCameraKeepsOutOfTheWallBehindTheStart) {
    const Played run = Play("camera_follow");
    ASSERT_EQ(run.outcome.exitCode, 0) << run.outcome.error;
    // It starts behind the wall's face (z -1.95) and eases out in front of it.
    EXPECT_LT(run.frames[0]["camera"]["position"][2].get<double>(), -1.95);
    // Frames 1 to 19 go unchecked while the camera eases past the face. The scene must give at
    // least 120 frames for these indexes.
    for (std::size_t i = 20; i < 120; ++i) {
        EXPECT_GT(run.frames[i]["camera"]["position"][2].get<double>(), -1.95) << "frame " << i;
    }
}

TEST(CompanionPlayground, AChasingEnemyStopsAtThePlatformEdge) {
    const Played run = Play("enemies");
    ASSERT_EQ(run.outcome.exitCode, 0) << run.outcome.error;
    const nlohmann::json& last = run.frames.back()["enemies"][0];
    EXPECT_EQ(last["name"], "EdgeEnemy");
    EXPECT_TRUE(last["followingPlayer"].get<bool>());
    const double z = last["position"][2].get<double>();
    EXPECT_GT(z, 6.0) << "still on the platform";
    EXPECT_LT(z, 8.0) << "it came to the edge";
    // The height shows that it stands rather than falls, which z alone would not tell.
    EXPECT_NEAR(last["position"][1].get<double>(), 1.0, 0.05);
}
