/*
 * Builds each timer as a small coroutine that waits, checks its bound object and then runs the
 * callback. The public calls turn the bound pointer into a handle at once, so a timer never
 * touches a destroyed object through it. All of them start through StartTimer, and the returned
 * handle is what Cancel takes.
 */
#include "engine/core/Timers.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool Gone(bool bound, Handle handle) {
    // The flag keeps "bound to nothing" apart from "bound object destroyed": an unbound timer is
    // never gone, whatever its handle resolves to.
    return bound && Object::Resolve(handle) == nullptr;
}

Routine AfterRoutine(float seconds, std::function<void()> action, bool bound, Handle owner) {
    co_await WaitForSeconds(seconds);
    if (!Gone(bound, owner) && action) action();
}

Routine EndOfFrameRoutine(std::function<void()> action, bool bound, Handle owner) {
    co_await WaitForEndOfFrame{};
    if (!Gone(bound, owner) && action) action();
}

Routine WaitWhileRoutine(std::function<bool()> condition, std::function<void()> then, bool bound, Handle owner) {
    // A destroyed owner makes this false, which ends the wait; the check after it then keeps
    // `then` from running. An empty condition also ends the wait at its first test.
    auto holds = [condition, bound, owner] { return !Gone(bound, owner) && condition && condition(); };
    co_await WaitWhile(holds);
    if (!Gone(bound, owner) && then) then();
}

Routine RunForRoutine(float duration, std::function<void(float)> step, std::function<void()> completion, bool bound,
                      Handle owner) {
    float elapsed = 0.0f;
    for (;;) {
        co_await NextFrame{};
        if (Gone(bound, owner)) co_return;
        elapsed += Time::deltaTime();
        // With a duration of 1 and frames of 0.4 s, step gets 0.4, 0.8 and 1.0, and the loop ends
        // as elapsed is 1.2. A duration of 0 still gives one step, with 0.
        if (step) step(Mathf::Clamp(elapsed, 0.0f, duration));
        if (elapsed >= duration) break;
    }
    // Checked again because step itself may have destroyed the owner.
    if (!Gone(bound, owner) && completion) completion();
}

RoutineHandle StartTimer(Routine routine) {
    // The empty owner keeps the scheduler from tying the timer to an object's deactivation;
    // binding is left to the Gone checks.
    return Runtime::Current().scheduler().Start(std::move(routine), Handle{});
}

Handle HandleOf(const Object* bound) {
    return bound ? bound->handle() : Handle{};
}

}  // namespace

RoutineHandle Timers::After(float seconds, std::function<void()> action, const Object* bound) {
    return StartTimer(AfterRoutine(seconds, std::move(action), bound != nullptr, HandleOf(bound)));
}

RoutineHandle Timers::AtEndOfFrame(std::function<void()> action, const Object* bound) {
    return StartTimer(EndOfFrameRoutine(std::move(action), bound != nullptr, HandleOf(bound)));
}

RoutineHandle Timers::WaitWhile(std::function<bool()> condition, std::function<void()> then, const Object* bound) {
    return StartTimer(WaitWhileRoutine(std::move(condition), std::move(then), bound != nullptr, HandleOf(bound)));
}

RoutineHandle Timers::RunFor(float duration, std::function<void(float)> step, std::function<void()> completion,
                             const Object* bound) {
    return StartTimer(
        RunForRoutine(duration, std::move(step), std::move(completion), bound != nullptr, HandleOf(bound)));
}

void Timers::Cancel(RoutineHandle timer) {
    if (Runtime::Exists()) Runtime::Current().scheduler().Stop(timer);
}

}  // namespace engine
