#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/core/Runtime.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

// The animation system of one runtime: the controllers read so far and the animators that are
// live, in the order they went live. Every frame, in the BeforeLateUpdate hook (after Update,
// routines and delayed calls, before LateUpdate), each live animator advances once.
class AnimationModule : public RuntimeModule {
public:
    AnimationModule();
    ~AnimationModule() override;

    // The controller data/animators/<name>.json, read on first request; a refusal is kept too,
    // so a bad file is reported once and not read again.
    Result<std::shared_ptr<const AnimatorController>> Controller(std::string_view name);

    void Add(Animator& animator);
    void Remove(Animator& animator);
    std::size_t liveCount() const { return live_.size(); }

    // Advances every live animator by deltaTime (the frame's scaled delta).
    void UpdateAll(float deltaTime);

private:
    Runtime::HookId hook_ = 0;
    std::map<std::string, Result<std::shared_ptr<const AnimatorController>>, std::less<>> controllers_;
    std::vector<Ref<Animator>> live_;
};

}  // namespace engine
