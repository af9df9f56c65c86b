#pragma once

#include "engine/core/Runtime.h"
#include "engine/tween/TweenCore.h"

#include <memory>
#include <vector>

namespace engine {

// Advances the runtime's tweens once per frame, at LoopPoint::BeforeLateUpdate (after Update,
// routines and delayed calls; before animation and LateUpdate), in the order they were made.
// A tween made during a frame (or between frames) is first advanced on the next frame, by that
// frame's game time (or real time for unscaled tweens), so a tween of d seconds reaches its end
// d seconds after it was made.
class TweenRunner : public RuntimeModule {
public:
    static constexpr int kHookOrder = -100;

    TweenRunner();
    ~TweenRunner() override;
    static TweenRunner& Current();

    void Add(std::shared_ptr<detail::TweenCore> tween);
    // Tweens not yet completed or killed, sequences counted once (not their parts).
    int activeCount() const;
    // Kills every tween (without completing them).
    void KillAll();

private:
    void Update();

    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    Runtime::HookId hook_ = 0;
};

}  // namespace engine
