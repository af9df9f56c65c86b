#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string_view>

namespace engine {

class Collision;
class Collider;
struct ControllerColliderHit;

// The base of every game component: the per-frame, per-step and contact callbacks, routines and
// delayed calls. Override only what the component needs.
class Script : public Behaviour {
public:
    ~Script() override;

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}

    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
    // Root motion: called instead of applying the animator's motion when a script overrides it.
    virtual void OnAnimatorMove() {}
    // The host paused (true) or resumed (false) the application; no frame runs in between.
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Runs the routine up to its first wait. It stops when this object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();

    // Calls `action` after `delay` seconds of game time (repeating every `repeatRate` seconds when
    // given); the name lets the call be cancelled or queried.
    void Invoke(std::string_view name, float delay, std::function<void()> action);
    void InvokeRepeating(std::string_view name, float delay, float repeatRate, std::function<void()> action);
    void CancelInvoke(std::string_view name = {});
    bool IsInvoking(std::string_view name = {}) const;

    bool started() const { return started_; }

protected:
    Script() { MarkAsScript(); }
    Script(const Script& other);

private:
    friend class Runtime;
    friend class Lifecycle;

    bool started_ = false;
    int loopIndex_ = -1;  // position in the runtime's update list, -1 when not registered
};

}  // namespace engine
