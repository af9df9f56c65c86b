#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>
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
    enum class ContactMessage : std::uint8_t {
        CollisionEnter = 1,
        CollisionStay = 2,
        CollisionExit = 4,
        TriggerEnter = 8,
        TriggerStay = 16,
        TriggerExit = 32,
    };

    ~Script() override;

    // Bits of the per-frame and per-step calls, for the runtime's loop.
    static constexpr std::uint8_t kFixedUpdateCall = 1;
    static constexpr std::uint8_t kUpdateCall = 2;
    static constexpr std::uint8_t kLateUpdateCall = 4;
    static constexpr std::uint8_t kOnGUICall = 8;

    virtual void Start() {}
    // The defaults tell the runtime that this script does not override the call, so its loop
    // passes the script by from then on. An override must not call them (as for contacts below).
    virtual void FixedUpdate() { NoteIdleCall(kFixedUpdateCall); }
    virtual void Update() { NoteIdleCall(kUpdateCall); }
    virtual void LateUpdate() { NoteIdleCall(kLateUpdateCall); }
    virtual void OnGUI() { NoteIdleCall(kOnGUICall); }

    // The defaults note that this script leaves the message alone, so contact delivery can pass
    // the script by from then on without calling it. An override must not call them: the script
    // would no longer be told of that message.
    virtual void OnCollisionEnter(const Collision&) { Ignore(ContactMessage::CollisionEnter); }
    virtual void OnCollisionStay(const Collision&) { Ignore(ContactMessage::CollisionStay); }
    virtual void OnCollisionExit(const Collision&) { Ignore(ContactMessage::CollisionExit); }
    virtual void OnTriggerEnter(Collider&) { Ignore(ContactMessage::TriggerEnter); }
    virtual void OnTriggerStay(Collider&) { Ignore(ContactMessage::TriggerStay); }
    virtual void OnTriggerExit(Collider&) { Ignore(ContactMessage::TriggerExit); }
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
    // True once the default handler of `message` has run: the script does not override it.
    bool Ignores(ContactMessage message) const { return (ignored_ & static_cast<std::uint8_t>(message)) != 0; }
    // The ContactMessage bits whose default handler has not run.
    std::uint8_t handledMessages() const { return static_cast<std::uint8_t>(kAllMessages & ~ignored_); }

protected:
    Script() { MarkAsScript(); }
    Script(const Script& other);

private:
    friend class Runtime;
    friend class Lifecycle;

    static constexpr std::uint8_t kAllMessages = 63;

    // Also tells the object, which remembers what its scripts handle.
    void Ignore(ContactMessage message);
    void NoteIdleCall(std::uint8_t call);

    bool started_ = false;
    std::uint8_t ignored_ = 0;  // ContactMessage bits whose default handler has run
    int loopIndex_ = -1;        // position in the runtime's update list, -1 when not registered
};

}  // namespace engine
