/*
 * Runs coroutines and delayed calls in the phases of the frame. The scheduler owns each coroutine
 * in a slot under an id; awaiting something parks that id in the list of a phase or among the
 * waiters of another routine. A phase takes its list, skips ids whose slot is gone or now waits
 * for something else, and resumes the rest. A routine stopped while it executes is only marked,
 * and its coroutine is destroyed once its resume has returned.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {
// The clock sums frame deltas in double precision; a wait of exactly N frames' worth of seconds
// must not miss its frame by a rounding error of the sum.
constexpr double kClockTolerance = 1e-9;
}  // namespace

namespace detail {

void ParkRoutine(RoutineCoroutine coroutine, WaitState wait) {
    Runtime::Current().scheduler().Park(coroutine, std::move(wait));
}

RoutineHandle StartNested(RoutineCoroutine parent, Routine child) {
    return Runtime::Current().scheduler().StartNested(parent, std::move(child));
}

// The coroutine counts as done afterwards, so AfterResume finishes it and its waiters go on as
// after a normal end.
void RoutinePromise::unhandled_exception() {
    // No exception crosses a routine: report it and end the routine.
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogErrorf("routine {} ended by an exception: {}", id, e.what());
    } catch (...) {
        Debug::LogErrorf("routine {} ended by an unknown exception", id);
    }
}

}  // namespace detail

// Returning true leaves the parent suspended, already parked by StartNested; returning false
// continues it at once.
bool Routine::Awaiter::await_suspend(detail::RoutineCoroutine parent) {
    RoutineHandle started = detail::StartNested(parent, std::move(child));
    // A child that ended synchronously lets the parent go on without suspending.
    return Runtime::Current().scheduler().IsRunning(started);
}

void WaitForSeconds::await_suspend(detail::RoutineCoroutine coroutine) const {
    WaitState wait;
    wait.kind = WaitKind::Seconds;
    // The deadline is fixed when the wait begins and compared with the same clock in IsDue.
    wait.until = Time::timeAsDouble() + seconds;
    detail::ParkRoutine(coroutine, std::move(wait));
}

void WaitForSecondsRealtime::await_suspend(detail::RoutineCoroutine coroutine) const {
    WaitState wait;
    wait.kind = WaitKind::SecondsRealtime;
    wait.until = Time::realtimeAsDouble() + seconds;
    detail::ParkRoutine(coroutine, std::move(wait));
}

// The condition moves into the wait state and is first tested in a later frame, even if it already
// holds now.
void WaitUntil::await_suspend(detail::RoutineCoroutine coroutine) {
    WaitState wait;
    wait.kind = WaitKind::Until;
    wait.condition = std::move(condition);
    detail::ParkRoutine(coroutine, std::move(wait));
}

void WaitWhile::await_suspend(detail::RoutineCoroutine coroutine) {
    WaitState wait;
    wait.kind = WaitKind::While;
    wait.condition = std::move(condition);
    detail::ParkRoutine(coroutine, std::move(wait));
}

bool WaitForRoutine::await_ready() const noexcept {
    // Exists() comes first because Current() aborts without a runtime. A routine that is already
    // over does not suspend the caller.
    return !Runtime::Exists() || !Runtime::Current().scheduler().IsRunning(routine);
}

void WaitForRoutine::await_suspend(detail::RoutineCoroutine coroutine) const {
    WaitState wait;
    wait.kind = WaitKind::Routine;
    wait.awaited = routine;
    detail::ParkRoutine(coroutine, std::move(wait));
}

Scheduler::~Scheduler() {
    Clear();
}

// Takes over the coroutine. The id is also stored in the promise, so Park can find the slot from
// the coroutine alone.
RoutineHandle Scheduler::Adopt(detail::RoutineCoroutine coroutine, Handle owner) {
    const std::uint64_t id = nextId_++;
    coroutine.promise().id = id;
    coroutine.promise().owner = owner;
    Slot& slot = slots_[id];
    slot.coroutine = coroutine;
    slot.owner = owner;
    return RoutineHandle{id};
}

// Runs the routine up to its first suspension before returning, so the handle may belong to a
// routine that is already over.
RoutineHandle Scheduler::Start(Routine routine, Handle owner) {
    if (!routine.valid()) return {};
    RoutineHandle handle = Adopt(routine.Release(), owner);
    Resume(handle.id);
    return handle;
}

// The child takes the parent's owner, so StopAllOwnedBy ends both.
RoutineHandle Scheduler::StartNested(detail::RoutineCoroutine parent, Routine child) {
    if (!child.valid()) return {};
    RoutineHandle handle = Adopt(child.Release(), parent.promise().owner);
    // The parent waits for the child before the child first runs, so a child that ends at once
    // finds no waiter and the parent simply continues.
    Resume(handle.id);
    // The parent is parked only if the child is still alive after its first run. A child that
    // ended at once has no waiter, so Finish cannot resume a parent that is still in the middle of
    // its await.
    if (IsRunning(handle)) {
        WaitState wait;
        wait.kind = WaitKind::Routine;
        wait.awaited = handle;
        Park(parent, std::move(wait));
    }
    return handle;
}

void Scheduler::Park(detail::RoutineCoroutine coroutine, WaitState wait) {
    const std::uint64_t id = coroutine.promise().id;
    auto it = slots_.find(id);
    if (it == slots_.end()) return;
    Slot& slot = it->second;
    // IsDue compares this frame number, so a routine parked in frame 10 is resumed by the update
    // phase in frame 11 at the earliest.
    wait.parkedFrame = Time::frameCount();
    slot.wait = std::move(wait);
    if (slot.stopped) return;  // dropped when its resume returns
    switch (slot.wait.kind) {
        case WaitKind::EndOfFrame:
            endOfFrameList_.push_back(id);
            break;
        case WaitKind::FixedUpdate:
            fixedList_.push_back(id);
            break;
        case WaitKind::Routine: {
            auto awaited = slots_.find(slot.wait.awaited.id);
            if (awaited == slots_.end()) {
                // Already over: continue on the next frame rather than re-entering the resume.
                slot.wait.kind = WaitKind::NextFrame;
                updateList_.push_back(id);
            } else {
                awaited->second.waiters.push_back(id);
            }
            break;
        }
        default:
            updateList_.push_back(id);
            break;
    }
}

void Scheduler::Resume(std::uint64_t id) {
    auto it = slots_.find(id);
    if (it == slots_.end() || it->second.stopped) return;
    // While the routine runs it waits for nothing, so leftover ids in the lists no longer match
    // it.
    it->second.wait.kind = WaitKind::None;
    ++it->second.running;
    // Taken out of the slot because the routine may start or stop others and change slots_ while
    // it runs; AfterResume looks the slot up again.
    detail::RoutineCoroutine coroutine = it->second.coroutine;
    coroutine.resume();
    AfterResume(id);
}

// Cleans up once the last resume of the routine has returned. One that reached its end goes
// through Finish even if it was stopped meanwhile; a stopped one that is merely suspended is
// destroyed here.
void Scheduler::AfterResume(std::uint64_t id) {
    auto it = slots_.find(id);
    if (it == slots_.end()) return;
    Slot& slot = it->second;
    --slot.running;
    if (slot.running > 0) return;
    if (slot.coroutine.done()) {
        Finish(id);
    } else if (slot.stopped) {
        slot.coroutine.destroy();
        slots_.erase(it);
    }
}

void Scheduler::Finish(std::uint64_t id) {
    auto it = slots_.find(id);
    if (it == slots_.end()) return;
    // The waiters are moved out and the slot erased before anyone resumes, so a resumed waiter
    // already sees this routine as over and may change slots_ freely.
    std::vector<std::uint64_t> waiters = std::move(it->second.waiters);
    it->second.coroutine.destroy();
    slots_.erase(it);
    for (std::uint64_t waiter : waiters) {
        auto w = slots_.find(waiter);
        // A waiter may have been stopped or have moved on to another wait since it was listed.
        if (w != slots_.end() && w->second.wait.kind == WaitKind::Routine && w->second.wait.awaited.id == id) {
            Resume(waiter);
        }
    }
}

void Scheduler::Stop(RoutineHandle routine) {
    auto it = slots_.find(routine.id);
    if (it == slots_.end()) return;
    Slot& slot = it->second;
    slot.stopped = true;
    slot.coroutine.promise().stopped = true;
    // A suspended routine is destroyed at once. One that is executing, for example because it
    // stops itself, is left to AfterResume. Its ids may stay in the lists, where the lookup skips
    // them.
    if (slot.running == 0) {
        slot.coroutine.destroy();
        slots_.erase(it);
    }
}

void Scheduler::StopAllOwnedBy(Handle owner) {
    // Routines without an owner do not form a group to be stopped together.
    if (owner.IsNull()) return;
    // Ids are collected first because Stop erases from the map being walked.
    std::vector<std::uint64_t> owned;
    for (const auto& [id, slot] : slots_) {
        if (slot.owner == owner) owned.push_back(id);
    }
    for (std::uint64_t id : owned) Stop(RoutineHandle{id});
}

// A stopped routine counts as over even while its last resume is still executing.
bool Scheduler::IsRunning(RoutineHandle routine) const {
    auto it = slots_.find(routine.id);
    return it != slots_.end() && !it->second.stopped;
}

bool Scheduler::BelongsToUpdatePhase(WaitKind kind) {
    switch (kind) {
        case WaitKind::NextFrame:
        case WaitKind::Seconds:
        case WaitKind::SecondsRealtime:
        case WaitKind::Until:
        case WaitKind::While:
            return true;
        default:
            return false;
    }
}

bool Scheduler::IsDue(const Slot& slot, int frame) const {
    const WaitState& wait = slot.wait;
    if (wait.parkedFrame >= frame) return false;
    switch (wait.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return Time::timeAsDouble() + kClockTolerance >= wait.until;
        case WaitKind::SecondsRealtime:
            return Time::realtimeAsDouble() + kClockTolerance >= wait.until;
        case WaitKind::Until:
            // A missing condition ends the wait, here and for While below.
            return !wait.condition || wait.condition();
        case WaitKind::While:
            return !wait.condition || !wait.condition();
        default:
            return false;
    }
}

// Tests each parked routine once and keeps the order of those not yet due. If A, B and C wait and
// B runs and parks again, the list becomes A, C, B.
void Scheduler::RunUpdatePhase(int frame) {
    std::vector<std::uint64_t> batch;
    batch.swap(updateList_);
    std::vector<std::uint64_t> stillWaiting;
    for (std::uint64_t id : batch) {
        auto it = slots_.find(id);
        if (it == slots_.end() || it->second.stopped || !BelongsToUpdatePhase(it->second.wait.kind)) continue;
        if (IsDue(it->second, frame)) {
            Resume(id);
        } else {
            stillWaiting.push_back(id);
        }
    }
    // Routines parked during this phase wait behind those that were already waiting.
    stillWaiting.insert(stillWaiting.end(), updateList_.begin(), updateList_.end());
    updateList_.swap(stillWaiting);
}

// Resumes everything parked before the call. A routine that waits again lands in the emptied live
// list and runs in the next such phase; with two fixed steps in a frame, one waiting for fixed
// steps can run twice.
void Scheduler::RunList(std::vector<std::uint64_t>& list, WaitKind kind) {
    std::vector<std::uint64_t> batch;
    batch.swap(list);
    for (std::uint64_t id : batch) {
        auto it = slots_.find(id);
        if (it == slots_.end() || it->second.stopped || it->second.wait.kind != kind) continue;
        Resume(id);
    }
}

void Scheduler::RunEndOfFramePhase() {
    RunList(endOfFrameList_, WaitKind::EndOfFrame);
}

void Scheduler::RunFixedPhase() {
    RunList(fixedList_, WaitKind::FixedUpdate);
}

// The due time is absolute, on the game clock that RunInvokes is given. A repeat rate of zero or
// less means a single call.
void Scheduler::Invoke(Handle owner, std::string_view name, double due, float repeatRate,
                       std::function<void()> action) {
    delayedCalls_.push_back(DelayedCall{owner, std::string(name), due, repeatRate, nextSequence_++, std::move(action)});
}

// An empty name matches all calls of the owner.
void Scheduler::CancelInvoke(Handle owner, std::string_view name) {
    std::erase_if(delayedCalls_,
                  [&](const DelayedCall& call) { return call.owner == owner && (name.empty() || call.name == name); });
}

bool Scheduler::IsInvoking(Handle owner, std::string_view name) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& call) {
        return call.owner == owner && (name.empty() || call.name == name);
    });
}

void Scheduler::RunInvokes(double now) {
    // Due calls run in order of due time, then of scheduling. A call re-queued by its repeat
    // rate waits for the next frame, so a tiny rate cannot stall the frame. Each call is taken
    // from the live list, so one call may cancel another that is due in the same frame.
    const std::uint64_t firstNewSequence = nextSequence_;
    for (;;) {
        auto next = delayedCalls_.end();
        for (auto it = delayedCalls_.begin(); it != delayedCalls_.end(); ++it) {
            if (it->due > now || it->sequence >= firstNewSequence) continue;
            // Picks the earliest due call, with the older sequence winning a tie. The list is
            // searched afresh each round because the previous action may have changed it.
            if (next == delayedCalls_.end() || it->due < next->due ||
                (it->due == next->due && it->sequence < next->sequence)) {
                next = it;
            }
        }
        if (next == delayedCalls_.end()) return;
        DelayedCall call = std::move(*next);
        delayedCalls_.erase(next);
        // A call whose owner is gone is dropped along with its repeats; a call with a null owner
        // skips this test.
        if (!call.owner.IsNull() && Object::Resolve(call.owner) == nullptr) continue;
        if (call.repeatRate > 0.0f) {
            // Counted from the due time, so repeats do not drift: due 1.0 with rate 0.5 gives 1.5.
            // A late call does not catch up: due 1.0 with rate 0.25 at time 2.0 gives just over
            // 2.0, not 1.25.
            const double nextDue = std::max(call.due + call.repeatRate, now + 1e-9);
            // Queued again before the action runs, so the action can cancel its own repetition.
            delayedCalls_.push_back(
                DelayedCall{call.owner, call.name, nextDue, call.repeatRate, nextSequence_++, call.action});
        }
        call.action();
    }
}

// Destroys the coroutines without resuming them, which still runs the destructors of their locals.
// Every routine must be suspended at this point, since destroying an executing coroutine is
// undefined.
void Scheduler::Clear() {
    for (auto& [id, slot] : slots_) slot.coroutine.destroy();
    slots_.clear();
    updateList_.clear();
    endOfFrameList_.clear();
    fixedList_.clear();
    delayedCalls_.clear();
}

}  // namespace engine
