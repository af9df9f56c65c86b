/*
 * Carries a script's requests to the runtime. Routines and delayed calls go to its scheduler under
 * the script's own handle, which is how they are later found, stopped or cancelled as a group. The
 * default callbacks report here too, so that later dispatch can pass the script by.
 */
#include "engine/core/Script.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

// Only the Behaviour part is copied. started_, ignored_ and loopIndex_ take their initial values,
// so a copy begins unstarted and unregistered.
Script::Script(const Script& other) : Behaviour(other) {
    MarkAsScript();
}

void Script::NoteIdleCall(std::uint8_t call) {
    if (loopIndex_ >= 0 && Runtime::Exists()) Runtime::Current().NoteIdleCall(*this, call);
}

Script::~Script() {
    if (loopIndex_ >= 0 && Runtime::Exists()) Runtime::Current().UnregisterScript(this);
}

void Script::Ignore(ContactMessage message) {
    // Bits only accumulate: after the defaults for CollisionStay (2) and TriggerExit (32) have
    // run, ignored_ is 34 and handledMessages() gives 29.
    ignored_ |= static_cast<std::uint8_t>(message);
    if (GameObject* object = gameObject()) object->ForgetContactListeners();
}

RoutineHandle Script::StartRoutine(Routine routine) {
    // A disabled script may still start a routine as long as its object is active in the
    // hierarchy.
    if (!isActiveAndEnabled() && !(gameObject() && gameObject()->activeInHierarchy())) {
        Debug::LogWarningf("'{}': a routine cannot start while the object is inactive", name());
        return {};
    }
    return Runtime::Current().scheduler().Start(std::move(routine), handle());
}

void Script::StopRoutine(RoutineHandle routine) {
    if (Runtime::Exists()) Runtime::Current().scheduler().Stop(routine);
}

void Script::StopAllRoutines() {
    if (Runtime::Exists()) Runtime::Current().scheduler().StopAllOwnedBy(handle());
}

void Script::Invoke(std::string_view name, float delay, std::function<void()> action) {
    // A repeat rate of 0 makes it a single call.
    InvokeRepeating(name, delay, 0.0f, std::move(action));
}

void Script::InvokeRepeating(std::string_view name, float delay, float repeatRate, std::function<void()> action) {
    Runtime& runtime = Runtime::Current();
    runtime.scheduler().Invoke(handle(), name, runtime.clock().time + delay, repeatRate, std::move(action));
}

void Script::CancelInvoke(std::string_view name) {
    if (Runtime::Exists()) Runtime::Current().scheduler().CancelInvoke(handle(), name);
}

bool Script::IsInvoking(std::string_view name) const {
    return Runtime::Exists() && Runtime::Current().scheduler().IsInvoking(handle(), name);
}

}  // namespace engine
