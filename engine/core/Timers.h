#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>

namespace engine {

// The shared timer service of the game: delayed actions, end-of-frame actions, condition waits
// and per-frame steps over a duration. Timers belong to no component, so deactivating the caller
// does not stop them; a timer bound to an object ends silently once that object is destroyed.
class Timers {
public:
    // Calls `action` on the first frame at which `seconds` of game time have passed.
    static RoutineHandle After(float seconds, std::function<void()> action, const Object* bound = nullptr);
    // Calls `action` at the end of the current frame.
    static RoutineHandle AtEndOfFrame(std::function<void()> action, const Object* bound = nullptr);
    // Waits while `condition` holds (first tested on the next frame, then once per frame), then
    // calls `then`.
    static RoutineHandle WaitWhile(std::function<bool()> condition, std::function<void()> then,
                                   const Object* bound = nullptr);
    // Each frame from the next one, calls `step` with the elapsed game time clamped to
    // [0, duration]; after the call that passes `duration`, calls `completion` (if any).
    static RoutineHandle RunFor(float duration, std::function<void(float)> step, std::function<void()> completion = {},
                                const Object* bound = nullptr);
    static void Cancel(RoutineHandle timer);
};

}  // namespace engine
