// The tween tool: its tracks' phases, loop types, step callbacks and reset, on the virtual clock.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/ui/AnimationScript.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Vector3;
using game::ToolScripts::AnimationData;
using game::ToolScripts::AnimationScript;
using game::ToolScripts::AnimationType;
using game::ToolScripts::LoopType;

namespace {

// Steps one tween component through fixed frames and checks the scale, the callbacks and the start
// values that come out. A test describes a track, the fixture builds the object and its tool
// around it, and then frames run until the moment to look. The clock's step is fixed, so a delay
// or a move is a known number of frames; tolerances cover the frames on which phases change.
class AnimationScriptTest : public ::testing::Test {
protected:
    AnimationScriptTest() { runtime.clock().frameDelta = 0.02; }

    // The tool holds its own copy of the track, so callbacks have to be set on
    // tool->animations[0]; changes to the track passed in would not reach it.
    AnimationScript* Tool(LoopType loop, float speed, AnimationData track) {
        object = engine::GameObject::Create("Animated");
        AnimationScript* tool = object->AddComponent<AnimationScript>();
        tool->loopType = loop;
        tool->speedFactor = speed;
        track.transform = object->transform();
        tool->animations.push_back(track);
        return tool;
    }
    // Runs frames for `seconds` of game time.
    void Run(float seconds) { runtime.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    engine::Runtime runtime;
    engine::GameObject* object = nullptr;
};

// Scaling from zero to one lets localScale().x be read as the track's progress. The transform is
// left for Tool to fill in.
AnimationData ScaleTrack(float delayOnStart = 0.0f, float delayOnFinish = 0.0f) {
    AnimationData track;
    track.animationType = AnimationType::Scale;
    track.startValue = Vector3::zero();
    track.destValue = Vector3::one();
    track.delayOnStart = delayOnStart;
    track.delayOnFinish = delayOnFinish;
    return track;
}

}  // namespace

TEST_F(AnimationScriptTest, AOnceTrackHoldsItsDelayThenRunsToTheEndAndStays) {
    // Speed 5, start delay 0.5: 0.1 s at the start value, then 0.2 s to the end.
    AnimationScript* tool = Tool(LoopType::Once, 5.0f, ScaleTrack(0.5f));
    int finished = 0;
    tool->animations[0].onAnimationFinished = [&] { ++finished; };
    Run(0.1f);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 0.0f) << "still in the start delay";
    Run(0.1f);
    // Ten frames make 0.2 s, so 0.1 s of the 0.2 s move is due, which is 0.5. One frame adds 0.02
    // * 5 = 0.1, so the range of 0.29 to 0.51 lets the move start up to two frames late.
    EXPECT_NEAR(object->transform()->localScale().x, 0.4f, 0.11f) << "half way, give or take the start step";
    Run(0.14f);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1.0f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1.0f) << "a Once track keeps its end value";
    EXPECT_GT(finished, 1) << "each step at the end notifies again";
}

// The lengths of the runs of frames that hold exactly `value`.
std::vector<int> Holds(const std::vector<float>& samples, float value) {
    std::vector<int> runs;
    int run = 0;
    for (float sample : samples) {
        if (sample == value) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    // A hold that lasts to the final sample has no different sample after it to close it, so it is
    // added here: 0, 1, 1 gives one run of 2 for the value 1.
    if (run > 0) runs.push_back(run);
    return runs;
}

TEST_F(AnimationScriptTest, APingPongTrackHoldsBothDelaysOnEveryReturn) {
    // Speed 1 at 50 frames a second: one way is 50 frames, the end hold 25, the start hold 12 or 13.
    Tool(LoopType::PingPong, 1.0f, ScaleTrack(0.25f, 0.5f));
    std::vector<float> samples;
    // A cycle is roughly 13 + 50 + 25 + 50 = 138 frames, so 300 frames take in two end holds and
    // the third start hold whole. Stopping inside a hold would leave a short last run and fail the
    // check.
    for (int frame = 0; frame < 300; ++frame) {
        runtime.RunFrames(1);
        samples.push_back(object->transform()->localScale().x);
    }
    const std::vector<int> ends = Holds(samples, 1.0f), starts = Holds(samples, 0.0f);
    ASSERT_GE(ends.size(), 2u);
    ASSERT_GE(starts.size(), 2u);
    for (int run : ends) EXPECT_NEAR(run, 26, 2) << "held at the end";
    // The first run is the delay at start-up, not a return, so it is skipped.
    for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i], 14, 2) << "held at the start";
}

TEST_F(AnimationScriptTest, AnIncrementalLoopTurnsOnModulo360) {
    AnimationData track;
    track.animationType = AnimationType::Rotate;
    track.destValue = {0.0f, 0.0f, 90.0f};
    track.incremental = true;
    AnimationScript* tool = Tool(LoopType::Loop, 1.0f, track);
    std::vector<float> starts;
    tool->animations[0].onAnimationStarted = [&] { starts.push_back(tool->animations[0].startValue.z); };
    Run(5.5f);
    ASSERT_GE(starts.size(), 5u);
    // At one 90 degree turn a second, 5.5 s can hold a sixth start, which is cut off; the fifth
    // already shows 270 + 90 wrapping to 0.
    starts.resize(5);
    EXPECT_EQ(starts, (std::vector<float>{0.0f, 90.0f, 180.0f, 270.0f, 0.0f}));
}

TEST_F(AnimationScriptTest, StepCallbacksAreSilentInDelaysAndResetStopsUntilStarted) {
    AnimationScript* tool = Tool(LoopType::Once, 1.0f, ScaleTrack(0.5f));
    std::vector<int> calls;
    tool->OnAnimationStep(0.0f, [&](int track) { calls.push_back(track); });
    // The added 10 tells the two keys apart: {10} below means that track 0 passed 0.5 once and the
    // key at 0 stayed silent.
    tool->OnAnimationStep(0.5f, [&](int track) { calls.push_back(10 + track); });
    Run(0.48f);
    EXPECT_TRUE(calls.empty()) << "a track in its delay returns 0, which passes no key";
    Run(0.6f);
    EXPECT_EQ(calls, std::vector<int>{10});

    tool->ResetAnimation();
    EXPECT_FALSE(tool->isPlaying);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 0.0f);
    // One second outlasts the 0.5 s delay, so a tool that was still playing would have begun to
    // grow.
    Run(1.0f);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 0.0f) << "reset stops playing";
    tool->StartAnimation();
    Run(2.0f);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1.0f);
}
