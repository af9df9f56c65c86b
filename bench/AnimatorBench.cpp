// One frame of 100 runners' animators on the shipped runner controller.
#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The game's behaviour on the root-motion state; a do-nothing stand-in here.
class MotionAnimation : public engine::StateMachineBehaviour {};

void BM_AnimatorFrame100(benchmark::State& state) {
    engine::StateMachineBehaviourRegistry::Register<MotionAnimation>("MotionAnimation");
    engine::Runtime runtime;
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 100; ++i) {
        auto* object = engine::GameObject::Create("Runner");
        auto* animator = object->AddComponent<engine::Animator>();
        animator->runtimeController = "runner";
        animator->applyRootMotion = true;
        animator->SetTrigger("Start");
        animators.push_back(animator);
    }
    const std::int32_t onGround = engine::Animator::StringToHash("OnGround");
    const std::int32_t speed = engine::Animator::StringToHash("SpeedMultiplier");
    int frame = 0;
    for (auto _ : state) {
        // Runners leave and touch the ground in turn, so transitions keep happening.
        for (std::size_t i = 0; i < animators.size(); ++i) {
            animators[i]->SetBool(onGround, ((frame + static_cast<int>(i)) / 20) % 2 == 0);
            animators[i]->SetFloat(speed, 1.0f + 0.01f * static_cast<float>(i));
        }
        runtime.RunFrame();
        ++frame;
    }
    benchmark::DoNotOptimize(animators.front()->GetCurrentAnimatorStateInfo(0).normalizedTime);
}
BENCHMARK(BM_AnimatorFrame100);

}  // namespace
