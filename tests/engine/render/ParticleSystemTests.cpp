/*
 * Measures how long particle effects stay alive by running frames at 60 per second and counting
 * them. MakeEffect builds an effect that waits for Play(), and FramesAlive then steps the Runtime
 * until IsAlive() turns false. An effect can be alive after it stops playing, because particles
 * already emitted live out startLifetime, and IsAlive() counts child effects unless it is passed
 * false.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

ParticleSystem* MakeEffect(float duration, bool loop, GameObject* parent = nullptr) {
    DeferredActivation defer;  // so that it does not play on awake
    GameObject* object = GameObject::Create("effect", parent ? parent->transform() : nullptr);
    auto* effect = object->AddComponent<ParticleSystem>();
    effect->duration = duration;
    effect->loop = loop;
    effect->playOnAwake = false;
    return effect;
}

// Frames (at 60 per second) until the effect is no longer alive, at most `limit`.
int FramesAlive(Runtime& runtime, ParticleSystem& effect, int limit = 1000) {
    // A result equal to the limit means the effect was still alive, as a looping one would be; the
    // limit keeps such a test from hanging.
    int frames = 0;
    while (effect.IsAlive() && frames < limit) {
        runtime.RunFrame();
        ++frames;
    }
    return frames;
}

}  // namespace

TEST(ParticleSystem, AliveForItsDurationAfterPlay) {
    Runtime runtime;
    ParticleSystem* effect = MakeEffect(0.5f, false);
    EXPECT_FALSE(effect->IsAlive());
    // Idle frames first, so that the 30 counted below start at Play() and not at creation.
    runtime.RunFrames(3);
    effect->Play();
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_TRUE(effect->isEmitting());
    EXPECT_EQ(FramesAlive(runtime, *effect), 30) << "0.5 s at 60 frames per second";
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(effect->isStopped());

    ParticleSystem* delayed = MakeEffect(0.5f, false);
    delayed->startLifetime = 0.25f;
    delayed->startDelay = 0.25f;
    delayed->Play();
    EXPECT_FALSE(delayed->isEmitting()) << "waits for its delay";
    // 0.25 + 0.5 + 0.25 s make 1 s, or 60 frames.
    EXPECT_EQ(FramesAlive(runtime, *delayed), 60) << "delay, emission, then the last particles' lifetime";
}

TEST(ParticleSystem, LoopingEffectsLiveUntilStoppedAndThenLiveOutTheirParticles) {
    Runtime runtime;
    ParticleSystem* effect = MakeEffect(0.2f, true);
    effect->startLifetime = 0.5f;
    effect->Play();
    runtime.RunFor(3.0);
    EXPECT_TRUE(effect->IsAlive());
    EXPECT_NEAR(effect->time(), Mathf::Repeat(3.0f, 0.2f), 1e-3f);
    effect->Stop();
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(effect->IsAlive()) << "its particles are still in the air";
    EXPECT_EQ(FramesAlive(runtime, *effect), 30);

    effect->Play();
    effect->Stop(true, true);
    EXPECT_FALSE(effect->IsAlive()) << "stopped and cleared";
}

TEST(ParticleSystem, PlayGoesOnWhilePlayingAndReachesChildEffects) {
    Runtime runtime;
    ParticleSystem* parent = MakeEffect(1.0f, false);
    ParticleSystem* child = MakeEffect(2.0f, false, parent->gameObject());
    parent->Play();
    runtime.RunFor(0.5);
    // A restart at 0.5 s would keep the parent going until 1.5 s. Without one it ends at 1.0 s,
    // before the check at 1.1 s, while the child has 2.0 s and still plays.
    parent->Play();  // no restart
    EXPECT_TRUE(child->isPlaying());
    runtime.RunFor(0.6);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive()) << "its child plays on";
    parent->Stop();
    EXPECT_FALSE(parent->IsAlive());
}

TEST(ParticleSystem, PlaysOnActivationAndIsClearedByDeactivation) {
    Runtime runtime;
    GameObject* object = GameObject::Create("coin fx");
    // Inactive before the component is added, because playOnAwake is left on and the effect would
    // otherwise start before its fields are set.
    object->SetActive(false);
    auto* effect = object->AddComponent<ParticleSystem>();
    effect->duration = 1.0f;
    effect->loop = false;
    EXPECT_FALSE(effect->IsAlive());
    object->SetActive(true);
    EXPECT_TRUE(effect->IsAlive()) << "plays on awake by default";
    object->SetActive(false);
    EXPECT_FALSE(effect->IsAlive());
}

TEST(ParticleSystem, UnscaledEffectsIgnoreAPausedClock) {
    Runtime runtime;
    ParticleSystem* scaled = MakeEffect(0.5f, false);
    ParticleSystem* unscaled = MakeEffect(0.5f, false);
    unscaled->useUnscaledTime = true;
    scaled->Play();
    unscaled->Play();
    Time::SetTimeScale(0.0f);
    // 60 frames are 1 s of unscaled time, twice the duration, while scaled time stands still.
    runtime.RunFrames(60);
    EXPECT_TRUE(scaled->IsAlive());
    EXPECT_FALSE(unscaled->IsAlive());
}
