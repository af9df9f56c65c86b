/*
 * Runs sequences of tweens through a Runtime and checks their timing, the order of their callbacks
 * and what stops them. Each test creates its Runtime before any object or tween and then moves
 * time on with RunFrames. A frame is 1/60 s, so the frame counts stand for places on the time
 * line.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Script.h"
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

// The race camera's fly-in: hold for a second, then move 30 along z in 0.7 s, then follow.
TEST(Sequence, IntervalThenMoveThenCompletionInOrder) {
    Runtime runtime;
    Transform* camera = GameObject::Create("camera")->transform();
    camera->SetPosition({0, 3, -42});
    std::vector<std::string> events;
    Sequence flyIn = Sequence::Create();
    flyIn.AppendInterval(1.0f)
        .Append(Tween::MoveZ(*camera, -12.0f, 0.7f).OnComplete([&] { events.push_back("move"); }))
        .OnComplete([&] { events.push_back("sequence"); });
    EXPECT_FLOAT_EQ(flyIn.Duration(), 1.7f);

    runtime.RunFrames(30);
    // The move reads its start when the hold ends, not when it is built, so this -40 counts and
    // not the -42 above.
    camera->SetPosition({0, 3, -40});  // moved by someone else during the hold
    runtime.RunFrames(30);
    EXPECT_EQ(camera->position().z, -40.0f) << "held for a second";
    // The hold took 60 frames and the move takes 42, so 41 more stop one short of the end.
    runtime.RunFrames(41);
    EXPECT_GT(camera->position().z, -40.0f) << "moving from where it was when the move began";
    EXPECT_TRUE(events.empty());
    runtime.RunFrame();  // 102 frames = 1.7 s
    EXPECT_EQ(camera->position().z, -12.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"move", "sequence"}));
    EXPECT_TRUE(flyIn.IsComplete());
}

TEST(Sequence, JoinedPartsRunTogetherAndCallbacksFireAtTheirTime) {
    Runtime runtime;
    float a = 0.0f, b = 0.0f;
    std::vector<std::string> events;
    Sequence sequence = Sequence::Create();
    // Join starts together with the part before it, so the length is the longer of 0.5 and 0.25 s.
    // AppendCallback lands at that end, while InsertCallback names its own time.
    sequence.Append(Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { a = v; }))
        .Join(Tween::Value(0.0f, 2.0f, 0.25f, [&](float v) { b = v; }))
        .AppendCallback([&] { events.push_back("after both"); })
        .InsertCallback(0.25f, [&] { events.push_back("quarter"); })
        .OnComplete([&] { events.push_back("done"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    runtime.RunFrames(15);
    EXPECT_EQ(b, 2.0f);
    EXPECT_LT(a, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"quarter"}));
    runtime.RunFrames(15);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"quarter", "after both", "done"}));
}

TEST(Sequence, PartsCannotBeAddedOnceItHasBegunAndAPartIsAdvancedOnlyByIt) {
    Runtime runtime;
    float value = 0.0f;
    Tween part = Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Sequence sequence = Sequence::Create();
    sequence.AppendInterval(0.5f).Append(part);
    runtime.RunFrames(15);
    EXPECT_EQ(value, 0.0f) << "the part waits for its place on the time line";
    sequence.Append(Tween::Value(0.0f, 1.0f, 1.0f, [](float) {}));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f) << "refused after the start";
    // 45 frames are 0.75 s, which is 0.25 s into the half-second part, so a linear 0.5. Had the
    // part also run by itself, it would be at its end by now.
    runtime.RunFrames(30);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST(Sequence, LinkedToADestroyedObjectItStopsSilently) {
    Runtime runtime;
    GameObject* panel = GameObject::Create("panel");
    Transform* moved = GameObject::Create("moved")->transform();
    int completions = 0;
    Sequence sequence = Sequence::Create();
    sequence.Append(Tween::MoveX(*moved, 5.0f, 0.5f)).AppendInterval(0.5f).SetLink(*panel).OnComplete([&] {
        ++completions;
    });
    runtime.RunFrames(10);
    Destroy(moved->gameObject());
    runtime.RunFrames(10);
    EXPECT_TRUE(sequence.IsActive()) << "a part whose target died is dropped; the sequence goes on";
    Destroy(panel);
    // The sequence lasts 60 frames and 20 have run, so it would complete in this stretch if the
    // link did not stop it.
    runtime.RunFrames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(sequence.IsActive());
}
