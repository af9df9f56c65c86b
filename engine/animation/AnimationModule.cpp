/*
 * Keeps the list of enabled animators and steps them from a frame hook, and caches each controller
 * load by name. Animators add and remove themselves as they are enabled and disabled, and
 * AnimatorController::Load comes back here for its result.
 */
#include "engine/animation/AnimationModule.h"

#include "engine/animation/Animator.h"

#include <algorithm>

namespace engine {

AnimationModule::AnimationModule() {
    // The hook captures this, so it must not outlive the module; the destructor removes it.
    hook_ = Runtime::Current().AddHook(LoopPoint::BeforeLateUpdate, [this](float deltaTime) { UpdateAll(deltaTime); });
}

AnimationModule::~AnimationModule() {
    if (Runtime::Exists()) Runtime::Current().RemoveHook(hook_);
}

Result<std::shared_ptr<const AnimatorController>> AnimationModule::Controller(std::string_view name) {
    auto found = controllers_.find(name);
    if (found == controllers_.end())
        found = controllers_.emplace(std::string(name), AnimatorController::LoadFile(name)).first;
    return found->second;
}

void AnimationModule::Add(Animator& animator) {
    const Ref<Animator> ref(&animator);
    // Adding an animator twice has no effect, otherwise it would advance twice a frame.
    if (std::find(live_.begin(), live_.end(), ref) == live_.end()) live_.push_back(ref);
}

void AnimationModule::Remove(Animator& animator) {
    const Ref<Animator> ref(&animator);
    std::erase(live_, ref);
}

void AnimationModule::UpdateAll(float deltaTime) {
    // Callbacks may enable, disable or destroy animators: walk the list as it was.
    const std::vector<Ref<Animator>> snapshot = live_;
    for (const Ref<Animator>& ref : snapshot) {
        // An animator destroyed earlier in the walk gives null; one added during it waits for the
        // next walk.
        Animator* animator = ref.get();
        if (animator && animator->isActiveAndEnabled()) animator->Update(deltaTime);
    }
}

// Defined here, beside the cache it goes through.
Result<std::shared_ptr<const AnimatorController>> AnimatorController::Load(std::string_view name) {
    return Runtime::Current().Module<AnimationModule>().Controller(name);
}

}  // namespace engine
