/*
 * Checks single tweens: the curves they follow, the values they write over time, and how they end
 * by finishing, by Kill or Complete, or by losing their object. The tests that run tweens step a
 * Runtime at 60 frames a second, so 0.3 s is 18 frames. Faded hands its alpha to a tween as a
 * getter, a setter and an optional owner.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Something with an alpha, as a panel's image or text would have.
struct Faded {
    float alpha = 1.0f;
    FloatAccess Access(const Object* owner = nullptr) {
        // Both lambdas hold this, so the Faded must stay alive and in place while a tween may call
        // them. The owner is the object whose destruction stops the tween.
        return {[this] { return alpha; }, [this](float a) { alpha = a; }, owner};
    }
};

}  // namespace

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    // The loop ends at InOutBounce, so a curve declared after it would not be checked.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << i;
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << i;
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << "time is clamped, " << i;
        const float middle = EaseValue(ease, 0.5f);
        // The range is wider than 0 to 1 to leave room for curves that overshoot.
        EXPECT_TRUE(middle > -0.5f && middle < 1.5f) << i;
    }
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
    // OutQuad is InQuad mirrored: 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutQuad, 0.5f), 0.5f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f) << "overshoots before settling";
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(Tween, FadeReachesItsTargetAtTheDurationWithTheDefaultEasing) {
    Runtime runtime;
    runtime.RunFrame();
    Faded image;
    int completions = 0;
    Tween fade = Tween::FadeAlpha(image.Access(), 0.0f, 0.3f).OnComplete([&] { ++completions; });
    runtime.RunFrames(9);  // 0.15 s: half the time, three quarters of the way
    EXPECT_NEAR(image.alpha, 1.0f - EaseValue(Ease::OutQuad, 0.5f), 1e-4f);
    // Frame 17 of 18: the fade is not there yet, so the completion must not have come either.
    runtime.RunFrames(8);
    EXPECT_GT(image.alpha, 0.0f);
    EXPECT_EQ(completions, 0);
    runtime.RunFrame();
    EXPECT_EQ(image.alpha, 0.0f) << "exactly at its end after 0.3 s";
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(fade.IsComplete());
    runtime.RunFrames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenRunner::Current().activeCount(), 0);
}

TEST(Tween, MoveAlongOneAxisLeavesTheOthersToOtherMovers) {
    Runtime runtime;
    GameObject* camera = GameObject::Create("camera");
    camera->transform()->SetPosition({1, 2, -40});
    Tween::MoveZ(*camera->transform(), -10.0f, 0.5f).SetEase(Ease::Linear);
    runtime.RunFrames(15);
    EXPECT_NEAR(camera->transform()->position().z, -25.0f, 1e-3f);
    // Had the tween written a whole remembered position, x and y would go back to 1 and 2 in the
    // next frames.
    camera->transform()->SetPosition({5, 6, camera->transform()->position().z});  // a follower moves x and y
    runtime.RunFrames(15);
    EXPECT_EQ(camera->transform()->position(), Vector3(5, 6, -10));
}

TEST(Tween, DelayLoopsAndValues) {
    Runtime runtime;
    std::vector<float> values;
    Tween::Value(0.0f, 1.0f, 0.25f, [&](float v) { values.push_back(v); })
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .SetLoops(2, LoopType::Yoyo);
    // The delay ends at frame 30, the way out at 45 and the way back at 60.
    runtime.RunFrames(29);
    EXPECT_TRUE(values.empty()) << "nothing during the delay";
    runtime.RunFrames(16);  // 0.75 s: the delay and the way out
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back(), 1.0f, 1e-4f);
    runtime.RunFrames(15);
    EXPECT_EQ(values.back(), 0.0f) << "a yoyo of two cycles ends where it began";
    // A finished tween must not call its setter again, so the count stays put.
    const std::size_t count = values.size();
    runtime.RunFrames(3);
    EXPECT_EQ(values.size(), count);
}

TEST(Tween, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    Runtime runtime;
    Faded a, b;
    std::vector<std::string> events;
    Tween killed = Tween::FadeAlpha(a.Access(), 0.0f, 1.0f).OnComplete([&] { events.push_back("a"); });
    Tween completed = Tween::FadeAlpha(b.Access(), 0.0f, 1.0f).OnComplete([&] { events.push_back("b"); });
    runtime.RunFrames(10);
    const float where = a.alpha;
    killed.Kill();
    completed.Complete();
    // Both fades last 60 frames, so this is long enough to show a killed one moving on or a
    // completed one reporting twice.
    runtime.RunFrames(100);
    EXPECT_EQ(a.alpha, where);
    EXPECT_EQ(b.alpha, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"b"}));
    EXPECT_FALSE(killed.IsActive());
    Tween().Kill();  // an empty handle does nothing
}

TEST(Tween, UnscaledTweensRunWhileTheGameIsPaused) {
    Runtime runtime;
    Faded scaled, unscaled;
    Tween::FadeAlpha(scaled.Access(), 0.0f, 0.5f);
    Tween::FadeAlpha(unscaled.Access(), 0.0f, 0.5f).SetUnscaledTime();
    Time::SetTimeScale(0.0f);
    // 30 frames are the whole 0.5 s for the unscaled fade, but no time at all for the scaled one.
    runtime.RunFrames(30);
    EXPECT_EQ(scaled.alpha, 1.0f);
    EXPECT_EQ(unscaled.alpha, 0.0f);
}

TEST(Tween, TweensOnADestroyedObjectStopSilently) {
    Runtime runtime;
    GameObject* runner = GameObject::Create("runner");
    GameObject* panel = GameObject::Create("panel");
    Faded text;
    int completions = 0;
    Tween move = Tween::MoveX(*runner->transform(), 10.0f, 1.0f).OnComplete([&] { ++completions; });
    Tween fade = Tween::FadeAlpha(text.Access(panel), 0.0f, 1.0f).OnComplete([&] { ++completions; });
    runtime.RunFrames(10);
    Destroy(runner);
    Destroy(panel);
    runtime.RunFrame();
    // Taken after the frame that follows Destroy and compared 120 frames later, well past the 1 s
    // the fade would have needed.
    const float alpha = text.alpha;
    runtime.RunFrames(120);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(text.alpha, alpha);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    move.Complete();  // no target to finish on: nothing happens
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenRunner::Current().activeCount(), 0);
}
