// Feeds bytes to the animator controller reader. A controller that loads is played by an animator
// for a few frames, with parameter sets, triggers, Play and CrossFade requests taken from the
// input, and a state behaviour that pokes the animator from inside its callbacks. Input: the
// document, optionally followed by a NUL and the bytes that drive the animator.
#include "fuzz/FuzzSupport.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <string>

namespace {

using namespace engine;

// Any bit pattern: NaN, infinities and denormals included.
float AnyFloat(FuzzedDataProvider& in) {
    return std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
}

// Re-enters the animator from its callbacks: requests and parameter writes mid-update.
class Poke : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int layer) override {
        if (animator.parameterCount() > 0) animator.SetTrigger(animator.GetParameter(0).name);
        animator.GetCurrentAnimatorStateInfo(layer + 1);
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int layer) override {
        animator.CrossFade(info.fullPathHash, 0.1f, layer);
    }
};

void Drive(Animator& animator, const AnimatorController& controller, FuzzedDataProvider& in) {
    const auto& parameters = controller.parameters();
    const auto& layers = controller.layers();
    // One past the end names nothing: the unknown-name paths run too.
    const auto parameterName = [&]() -> std::string {
        const auto i = in.ConsumeIntegralInRange<std::size_t>(0, parameters.size());
        return i < parameters.size() ? parameters[i].name : "Missing";
    };
    const auto layer = [&] { return in.ConsumeIntegralInRange<int>(-1, static_cast<int>(layers.size())); };
    const auto stateHash = [&] {
        const auto& states = layers[in.ConsumeIntegralInRange<std::size_t>(0, layers.size() - 1)].states;
        const auto& state = states[in.ConsumeIntegralInRange<std::size_t>(0, states.size() - 1)];
        return in.ConsumeBool() ? state.fullPathHash : state.shortNameHash;
    };
    switch (in.ConsumeIntegralInRange(0, 8)) {
        case 0:
            animator.SetFloat(parameterName(), AnyFloat(in));
            break;
        case 1:
            animator.SetInteger(parameterName(), in.ConsumeIntegral<int>());
            break;
        case 2:
            animator.SetBool(parameterName(), in.ConsumeBool());
            break;
        case 3:
            animator.SetTrigger(parameterName());
            break;
        case 4:
            animator.ResetTrigger(parameterName());
            break;
        case 5:
            animator.Play(stateHash(), layer(), AnyFloat(in));
            break;
        case 6:
            animator.CrossFade(stateHash(), AnyFloat(in), layer(), AnyFloat(in));
            break;
        case 7:
            animator.CrossFadeInFixedTime(stateHash(), AnyFloat(in), layer(), AnyFloat(in));
            break;
        default:
            animator.speed = AnyFloat(in);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    StateMachineBehaviourRegistry::Register<Poke>("Poke");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Split input = fuzz::SplitInput(data, size);
    auto controller = AnimatorController::FromText(input.document, "fuzz.json");
    fuzz::Report("controller", controller);
    if (!controller) return 0;
    fuzz::Check(!(*controller)->layers().empty(), "a controller that loads has layers");
    for (const auto& layer : (*controller)->layers()) fuzz::Check(!layer.states.empty(), "a loaded layer has states");

    Runtime runtime;
    auto* animator = GameObject::Create("Runner")->AddComponent<Animator>();
    animator->applyRootMotion = true;
    animator->SetController(*controller);
    FuzzedDataProvider in(input.drive, input.driveSize);
    for (int frame = 0; frame < 8; ++frame) {
        for (int i = in.ConsumeIntegralInRange(0, 3); i > 0; --i) Drive(*animator, **controller, in);
        runtime.RunFrame();
        for (int layer = 0; layer < animator->layerCount(); ++layer) {
            animator->GetCurrentAnimatorStateInfo(layer);
            animator->GetAnimatorTransitionInfo(layer);
        }
    }
    return 0;
}
