#pragma once

#include "engine/core/Object.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

class Routine;

// Identifies a started routine; stays valid (and reads as finished) after the routine ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsNull() const { return id == 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    Seconds,
    SecondsRealtime,
    Until,
    While,
    EndOfFrame,
    FixedUpdate,
    Routine,  // another routine's end
};

// What a suspended routine is waiting for.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;  // clock reading at which a seconds wait is due
    std::function<bool()> condition;
    RoutineHandle awaited;
    int parkedFrame = 0;
    int parkedFixedStep = 0;
};

namespace detail {

struct RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

// Hands a suspending routine to the runtime's scheduler.
void ParkRoutine(RoutineCoroutine coroutine, WaitState wait);
// Starts a nested routine on the same owner and returns its handle.
RoutineHandle StartNested(RoutineCoroutine parent, Routine child);

struct RoutinePromise {
    std::uint64_t id = 0;
    Handle owner;
    bool stopped = false;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

template <WaitKind Kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoroutine coroutine) const {
        WaitState wait;
        wait.kind = Kind;
        ParkRoutine(coroutine, std::move(wait));
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

// The return type of a routine: a coroutine that the scheduler resumes once per frame or after a
// wait. `co_await` one of the waits below; `co_await` another Routine to run it and wait for it.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(detail::RoutineCoroutine coroutine) : coroutine_(coroutine) {}
    Routine(Routine&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (coroutine_) coroutine_.destroy();
            coroutine_ = std::exchange(other.coroutine_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (coroutine_) coroutine_.destroy();
    }

    // Gives up ownership of the coroutine frame to the scheduler.
    detail::RoutineCoroutine Release() { return std::exchange(coroutine_, {}); }
    bool valid() const { return static_cast<bool>(coroutine_); }

    // Awaiting a routine starts it on the awaiting routine's owner and waits until it ends.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    detail::RoutineCoroutine coroutine_;
};

struct Routine::Awaiter {
    explicit Awaiter(Routine&& routine) : child(std::move(routine)) {}
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(detail::RoutineCoroutine parent);
    void await_resume() const noexcept {}
};

inline Routine::Awaiter Routine::operator co_await() && {
    return Awaiter(std::move(*this));
}

inline Routine detail::RoutinePromise::get_return_object() {
    return Routine(RoutineCoroutine::from_promise(*this));
}

// Resumes on the next frame, after Update.
struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};
// Resumes at the end of the current frame, after LateUpdate and the GUI.
struct WaitForEndOfFrame : detail::SimpleWait<WaitKind::EndOfFrame> {};
// Resumes after the next physics step and its contact callbacks.
struct WaitForFixedUpdate : detail::SimpleWait<WaitKind::FixedUpdate> {};

// Resumes on the first frame at which the given game time has passed (never the same frame).
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine coroutine) const;
    void await_resume() const noexcept {}
};

// As WaitForSeconds, on the real-time clock (not scaled, not paused).
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine coroutine) const;
    void await_resume() const noexcept {}
};

namespace detail {
// g++ 12 destroys some temporaries of a co_await expression twice (and copies aggregate awaiters
// bitwise), so a condition that owns memory must be a named local, not a temporary:
//     auto ready = [name] { return name.empty(); };
//     co_await WaitUntil(ready);
// Conditions that capture only pointers, numbers and handles may be written in place.
template <class F>
constexpr bool SafeConditionArgument =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
}  // namespace detail

// Resumes once the condition holds; first tested on the next frame, then once per frame.
struct WaitUntil {
    template <class F>
    explicit WaitUntil(F&& condition) : condition(std::forward<F>(condition)) {
        static_assert(detail::SafeConditionArgument<F>, "name this condition in a local before co_await");
    }
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine coroutine);
    void await_resume() const noexcept {}
};

// Resumes once the condition no longer holds; first tested on the next frame.
struct WaitWhile {
    template <class F>
    explicit WaitWhile(F&& condition) : condition(std::forward<F>(condition)) {
        static_assert(detail::SafeConditionArgument<F>, "name this condition in a local before co_await");
    }
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine coroutine);
    void await_resume() const noexcept {}
};

// Resumes once a routine started elsewhere has ended (at once if it already has).
struct WaitForRoutine {
    explicit WaitForRoutine(RoutineHandle routine) : routine(routine) {}
    RoutineHandle routine;
    bool await_ready() const noexcept;
    void await_suspend(detail::RoutineCoroutine coroutine) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
