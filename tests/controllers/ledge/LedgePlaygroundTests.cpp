#include "game/controllers/playground/PlaygroundRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace controllers::test {
namespace {

using Lines = std::vector<nlohmann::json>;

// The frame lines of a playground scene (the summary last).
Lines Play(const std::string& scene, PlaygroundBody body) {
    PlaygroundOptions options;
    options.scene = scene;
    options.body = body;
    std::ostringstream out;
    const PlaygroundOutcome outcome = RunPlayground(options, out);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.error;
    Lines lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

float X(const nlohmann::json& line) {
    return line["position"][0].get<float>();
}
float Y(const nlohmann::json& line) {
    return line["position"][1].get<float>();
}
float YawOff(const nlohmann::json& line, float expected) {
    return std::fabs(std::remainder(line["yaw"].get<float>() - expected, 360.0f));
}

class LedgeScenes : public ::testing::TestWithParam<PlaygroundBody> {};

// Off the edge, turned about and hanging under it; up onto the top again and back on once more.
TEST_P(LedgeScenes, WalkOffTurnsBackClimbsUpAndGrabsBackOnAgain) {
    const Lines lines = Play("ledge-walkoff", GetParam());
    int hangs = 0;
    bool turning = false;
    bool climbedBack = false;
    bool hanging = false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const nlohmann::json& line = lines[i];
        turning = turning || line["turnBack"].get<bool>();
        const bool grabbed = line["grabbedOn"].get<bool>();
        if (grabbed && !hanging && turning) {
            ++hangs;
            EXPECT_LT(YawOff(line, 180.0f), 2.0f) << "facing the edge face, frame " << i;
            turning = false;
        }
        if (hangs == 1 && Y(line) > 3.9f) climbedBack = true;
        hanging = grabbed;
    }
    EXPECT_EQ(hangs, 2);
    EXPECT_TRUE(climbedBack);
}

// A full push off the edge jumps out and up, and lands on the floor without grabbing anything.
TEST_P(LedgeScenes, JumpOffGlidesOutAndLands) {
    const Lines lines = Play("ledge-jumpoff", GetParam());
    bool jumped = false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        jumped = jumped || lines[i]["jumpingOffLedge"].get<bool>();
        EXPECT_FALSE(lines[i]["grabbedOn"].get<bool>()) << "frame " << i;
    }
    EXPECT_TRUE(jumped);
    EXPECT_GT(lines.back()["summary"]["highestPoint"].get<float>(), 4.8f);
    EXPECT_NEAR(Y(lines[lines.size() - 2]), 0.0f, 0.05f);
}

// Shimmying right round the platform's outer corner, back, and left into the inner corner of the
// wing: the body faces each face in turn and hangs all the way.
TEST_P(LedgeScenes, ShimmyRoundCornersFacesEachFace) {
    const Lines lines = Play("ledge-shimmy-corners", GetParam());
    bool roundOuter = false;
    bool intoInner = false;
    for (std::size_t i = 30; i + 1 < lines.size(); ++i) {
        const nlohmann::json& line = lines[i];
        EXPECT_TRUE(line["grabbedOn"].get<bool>()) << "frame " << i;
        if (X(line) > 2.4f && YawOff(line, 270.0f) < 3.0f) roundOuter = true;
        if (X(line) < -0.9f && YawOff(line, 270.0f) < 3.0f && line["position"][2].get<float>() < -1.0f)
            intoInner = true;
    }
    EXPECT_TRUE(roundOuter);
    EXPECT_TRUE(intoInner);
}

// Hanging from a moving lift's ledge, the body rides its carrier; "Jump" lets go onto the floor.
TEST_P(LedgeScenes, PlatformRidesTheCarrierUntilJump) {
    const Lines lines = Play("ledge-platform", GetParam());
    float low = 1e9f, high = -1e9f;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const nlohmann::json& line = lines[i];
        if (!line["grabbedOn"].get<bool>()) continue;
        EXPECT_TRUE(line["onCarrier"].get<bool>()) << "frame " << i;
        low = std::min(low, X(line));
        high = std::max(high, X(line));
    }
    EXPECT_GT(high - low, 2.0f) << "carried along";
    EXPECT_FALSE(lines[lines.size() - 2]["grabbedOn"].get<bool>());
    EXPECT_NEAR(Y(lines[lines.size() - 2]), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, LedgeScenes, ::testing::Values(PlaygroundBody::Mover, PlaygroundBody::Rigidbody));

}  // namespace
}  // namespace controllers::test
