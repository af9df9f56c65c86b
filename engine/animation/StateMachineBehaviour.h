#pragma once

#include "engine/animation/AnimatorStateInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

// Code attached to a state of an animator. The animator calls, for the state it belongs to:
// OnStateEnter when the state starts playing (a transition into it begins, Play jumps to it, or
// the layer's default state on the animator's first update); OnStateUpdate on every update while
// the state plays (also while it is either side of a transition); OnStateExit when the state
// stops playing (a transition out of it completes, or Play / CrossFade leaves it).
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
};

// State behaviours by name, for controllers that list them in their data ("behaviours": [...]).
// Each animator gets its own instance of each listed behaviour. Register before the animators
// that use the name bind their controller (at start-up, before scenes load).
class StateMachineBehaviourRegistry {
public:
    using Factory = std::function<std::shared_ptr<StateMachineBehaviour>()>;

    static void Register(std::string name, Factory factory);
    template <class T>
    static void Register(std::string name) {
        Register(std::move(name), [] { return std::shared_ptr<StateMachineBehaviour>(std::make_shared<T>()); });
    }
    // A fresh instance, or null for a name nobody registered.
    static std::shared_ptr<StateMachineBehaviour> Create(std::string_view name);
    static bool Has(std::string_view name);
    static void Unregister(std::string_view name);
};

}  // namespace engine
