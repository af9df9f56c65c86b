#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Runs the routines and the delayed calls (Invoke) of one runtime. Routines live in a table keyed
// by a growing id; each wait kind has its own list of parked routines, resumed at the frame phase
// the wait belongs to, in the order they were parked.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine synchronously up to its first wait; `owner` (may be null) stops it when the
    // owner is deactivated or destroyed.
    RoutineHandle Start(Routine routine, Handle owner);
    // Stops a routine: one that is running goes on to its next wait and is then dropped.
    void Stop(RoutineHandle routine);
    void StopAllOwnedBy(Handle owner);
    bool IsRunning(RoutineHandle routine) const;
    std::size_t routineCount() const { return slots_.size(); }

    void Park(detail::RoutineCoroutine coroutine, WaitState wait);
    RoutineHandle StartNested(detail::RoutineCoroutine parent, Routine child);

    void RunUpdatePhase(int frame);
    void RunEndOfFramePhase();
    void RunFixedPhase();

    void Invoke(Handle owner, std::string_view name, double due, float repeatRate, std::function<void()> action);
    // Cancels the owner's delayed calls of that name (all of them for an empty name).
    void CancelInvoke(Handle owner, std::string_view name);
    bool IsInvoking(Handle owner, std::string_view name) const;
    void RunInvokes(double now);

    void Clear();

private:
    struct Slot {
        detail::RoutineCoroutine coroutine;
        Handle owner;
        WaitState wait;
        std::vector<std::uint64_t> waiters;  // routines waiting for this one to end
        int running = 0;                     // resumes of this routine on the call stack
        bool stopped = false;
    };
    struct DelayedCall {
        Handle owner;
        std::string name;
        double due;
        float repeatRate;
        std::uint64_t sequence;
        std::function<void()> action;
    };

    RoutineHandle Adopt(detail::RoutineCoroutine coroutine, Handle owner);
    void Resume(std::uint64_t id);
    void AfterResume(std::uint64_t id);
    void Finish(std::uint64_t id);
    bool IsDue(const Slot& slot, int frame) const;
    void RunList(std::vector<std::uint64_t>& list, WaitKind kind);
    static bool BelongsToUpdatePhase(WaitKind kind);

    std::map<std::uint64_t, Slot> slots_;
    std::uint64_t nextId_ = 1;
    std::vector<std::uint64_t> updateList_;
    std::vector<std::uint64_t> endOfFrameList_;
    std::vector<std::uint64_t> fixedList_;
    std::vector<DelayedCall> delayedCalls_;
    std::uint64_t nextSequence_ = 1;
};

}  // namespace engine
