/*
 * Drives the player loop around one live Runtime. Each frame advances a virtual clock, then runs
 * hooks, script callbacks, routines, delayed calls, queued destroys and a requested scene load in
 * a fixed order. Scripts sit in a list that callbacks may grow or punch holes in during a pass;
 * the holes are closed at the end of the frame. Destroys and deferred activations are stored as
 * handles and resolved only when their turn comes, so targets that have gone by then are skipped.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Script.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace engine {

namespace {

Runtime* current = nullptr;
// Counts across runtimes and is never reset, because ModuleSlot keeps each type's number in a
// static for the whole process.
std::size_t moduleSlots = 0;

// The epoch of steady_clock is arbitrary, so only differences between two readings mean anything;
// the constructor keeps the first one in wallStart_.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::size_t detail::NextModuleSlot() {
    return moduleSlots++;
}

Runtime::Runtime() {
    if (current) {
        Debug::LogError("a second Runtime was created while one is live");
        std::abort();
    }
    current = this;
    wallStart_ = WallSeconds();
    scenes_ = std::make_unique<SceneManagerState>();
}

Runtime::~Runtime() {
    // OnDestroy callbacks run here, while the scheduler, hooks, modules and Current() all still
    // work.
    scenes_->DestroyAll();
    scheduler_.Clear();
    scenes_.reset();
    // Modules go last, newest first, so that components could still unregister from them.
    while (!modules_.empty()) {
        std::unique_ptr<RuntimeModule> module = std::move(modules_.back().second);
        // The slot is cleared before the module dies, so FindModule no longer returns it while its
        // destructor runs.
        moduleBySlot_[modules_.back().first] = nullptr;
        modules_.pop_back();
        module.reset();
    }
    hooks_.clear();
    current = nullptr;
}

// Aborts instead of returning when no runtime is live, so code that may run without one has to ask
// Exists() first.
Runtime& Runtime::Current() {
    if (!current) {
        Debug::LogError("the engine was used with no live Runtime");
        std::abort();
    }
    return *current;
}

bool Runtime::Exists() {
    return current != nullptr;
}

Runtime::HookId Runtime::AddHook(LoopPoint point, std::function<void(float)> hook, int order) {
    const HookId id = nextHookId_++;
    Hook entry{id, point, order, std::move(hook)};
    // Keeps hooks_ sorted by point, then by order. upper_bound puts a new hook behind its equals:
    // adding order 0 to orders 0 and 5 gives 0, new 0, 5.
    auto at = std::upper_bound(hooks_.begin(), hooks_.end(), entry, [](const Hook& a, const Hook& b) {
        return a.point != b.point ? a.point < b.point : a.order < b.order;
    });
    hooks_.insert(at, std::move(entry));
    return id;
}

void Runtime::RemoveHook(HookId id) {
    std::erase_if(hooks_, [id](const Hook& hook) { return hook.id == id; });
}

void Runtime::RunHooks(LoopPoint point, float argument) {
    // A hook may add or remove hooks: iterate over the ids present when the point started.
    std::vector<HookId> ids;
    for (const Hook& hook : hooks_) {
        if (hook.point == point) ids.push_back(hook.id);
    }
    for (HookId id : ids) {
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& hook) { return hook.id == id; });
        if (it != hooks_.end()) {
            // Runs a copy, because the hook may add or remove hooks and so move or erase the
            // stored function while it executes.
            auto action = it->action;
            action(argument);
        }
    }
}

// loopIndex_ is the script's position in both scripts_ and idleCalls_, and a negative value means
// unregistered. Registering twice is harmless.
void Runtime::RegisterScript(Script* script) {
    if (script->loopIndex_ >= 0) return;
    script->loopIndex_ = static_cast<int>(scripts_.size());
    scripts_.push_back(script);
    idleCalls_.push_back(0);  // learnt again: a copy may be registered before its original ran
}

void Runtime::NoteIdleCall(const Script& script, std::uint8_t call) {
    if (script.loopIndex_ < 0) return;
    idleCalls_[static_cast<std::size_t>(script.loopIndex_)] |= call;
}

// Leaves a null in place of the script, so a running pass and the other scripts' indices stay
// valid until Frame compacts the lists.
void Runtime::UnregisterScript(Script* script) {
    if (script->loopIndex_ < 0) return;
    scripts_[static_cast<std::size_t>(script->loopIndex_)] = nullptr;
    script->loopIndex_ = -1;
    scriptsDirty_ = true;
}

std::size_t Runtime::scriptCount() const {
    return static_cast<std::size_t>(std::count_if(scripts_.begin(), scripts_.end(), [](Script* s) { return s; }));
}

// Runs a pending Start just before the script's first call, which covers scripts enabled or added
// after StartPending. It walks by index because a callback may register scripts and reallocate the
// vector.
template <class Call>
void Runtime::ForEachScript(std::uint8_t loopCall, Call call) {
    // Scripts added during the pass join the next one. A script is known not to override the call
    // only once it ran it, so after its Start: passing it by never delays a Start.
    const std::size_t count = scripts_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (idleCalls_[i] & loopCall) continue;
        Script* script = scripts_[i];
        if (!script || !script->isActiveAndEnabled()) continue;
        if (!script->started_) {
            script->started_ = true;
            script->Start();
            // Start may have unregistered or disabled the script. The slot is compared first, so a
            // pointer that has left the list is not dereferenced.
            if (scripts_[i] != script || !script->isActiveAndEnabled()) continue;
        }
        call(*script);
    }
}

// Gives scripts their Start ahead of the frame's fixed steps. Inactive ones keep started_ false
// and are tried again in later passes.
void Runtime::StartPending() {
    const std::size_t count = scripts_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Script* script = scripts_[i];
        if (script && !script->started_ && script->isActiveAndEnabled()) {
            script->started_ = true;
            script->Start();
        }
    }
}

// Time moves by frameDelta, not by a measured duration. With a delta of 1/60 and a time scale of
// 0.5, unscaledTime grows by 1/60 and time by 1/120. A scale changed during a frame counts from
// the next one.
void Runtime::AdvanceClock() {
    ++clock_.frameCount;
    const double delta = clock_.frameDelta;
    clock_.unscaledDeltaTime = static_cast<float>(delta);
    clock_.deltaTime = static_cast<float>(delta * clock_.timeScale);
    clock_.unscaledTime += delta;
    clock_.time += delta * clock_.timeScale;
    clock_.realtime = clock_.useWallClock ? WallSeconds() - wallStart_ : clock_.realtime + delta;
}

void Runtime::FixedStep() {
    // Advanced before the callbacks, so FixedUpdate already sees the time of its own step.
    clock_.fixedTime += clock_.fixedDeltaTime;
    clock_.inFixedStep = true;
    ForEachScript(Script::kFixedUpdateCall, [](Script& script) { script.FixedUpdate(); });
    RunHooks(LoopPoint::PhysicsStep, clock_.fixedDeltaTime);
    RunHooks(LoopPoint::PhysicsCallbacks, clock_.fixedDeltaTime);
    scheduler_.RunFixedPhase();
    clock_.inFixedStep = false;
}

// A negative argument lets the accumulator choose the number of fixed steps. Otherwise exactly
// that many run, and fixedTime moves on regardless of time.
void Runtime::Frame(int forcedFixedSteps) {
    inFrame_ = true;
    AdvanceClock();
    RunHooks(LoopPoint::FrameStart, clock_.deltaTime);
    StartPending();

    if (forcedFixedSteps >= 0) {
        for (int i = 0; i < forcedFixedSteps; ++i) FixedStep();
    } else if (clock_.fixedDeltaTime > 0.0f) {
        // Steps the physics may not catch up on are dropped, as the frame time is capped.
        const double step = clock_.fixedDeltaTime;
        // With steps of 0.02 and a maximum of about 0.333, a backlog of 1 second is cut to 0.333
        // and runs 16 steps instead of 50. In normal running at 1/60 per frame, the first frame
        // has no step and the second has one.
        if (clock_.time - clock_.fixedTime > clock_.maximumDeltaTime)
            clock_.fixedTime = clock_.time - clock_.maximumDeltaTime;
        while (clock_.fixedTime + step <= clock_.time) FixedStep();
    }

    ForEachScript(Script::kUpdateCall, [](Script& script) { script.Update(); });
    scheduler_.RunUpdatePhase(clock_.frameCount);
    scheduler_.RunInvokes(clock_.time);
    RunHooks(LoopPoint::BeforeLateUpdate, clock_.deltaTime);
    ForEachScript(Script::kLateUpdateCall, [](Script& script) { script.LateUpdate(); });
    ForEachScript(Script::kOnGUICall, [](Script& script) { script.OnGUI(); });
    scheduler_.RunEndOfFramePhase();
    ProcessDestroys();
    // inFrame_ is still true, so a load requested while this one runs waits for the end of the
    // next frame.
    scenes_->ProcessPendingLoad();
    RunHooks(LoopPoint::FrameEnd, clock_.deltaTime);

    if (scriptsDirty_) {
        // Closes the gaps in order, moving both lists together: A, null, B becomes A, B, and B's
        // loopIndex_ drops from 2 to 1. No pass is walking the lists at this point.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < scripts_.size(); ++i) {
            if (!scripts_[i]) continue;
            scripts_[kept] = scripts_[i];
            idleCalls_[kept] = idleCalls_[i];
            scripts_[kept]->loopIndex_ = static_cast<int>(kept);
            ++kept;
        }
        scripts_.resize(kept);
        idleCalls_.resize(kept);
        scriptsDirty_ = false;
    }
    inFrame_ = false;
}

// The flag changes before scripts are told, so they can read the new state. Scripts whose Start
// has not run yet are told too.
void Runtime::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    // Scripts that are told may add others; those learn the state from the next change.
    const std::size_t count = scripts_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Script* script = scripts_[i];
        if (script && script->isActiveAndEnabled()) script->OnApplicationPause(paused);
    }
}

void Runtime::RunFrame() {
    Frame(-1);
}

void Runtime::RunFrameWithFixedSteps(int fixedSteps) {
    // Clamped because a negative count would switch Frame to the accumulator.
    Frame(std::max(0, fixedSteps));
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame(-1);
}

void Runtime::RunFor(double seconds) {
    // The tolerance in the loop below keeps a rounding error in the summed time from costing an
    // extra frame.
    const double end = clock_.time + seconds;
    // A zero time scale would never get there; such a run ends at once.
    if (clock_.timeScale <= 0.0f) return;
    while (clock_.time + 1e-9 < end) Frame(-1);
}

// The due time is in scaled game time, and a negative delay counts as zero. A delay of 0.5 queued
// at time 2.0 is handled at the end of the first frame that reaches 2.5.
void Runtime::QueueDestroy(Object* object, double delay) {
    destroys_.push_back(PendingDestroy{object->handle(), clock_.time + std::max(0.0, delay)});
}

bool Runtime::DestroyQueued(const Object& object) const {
    const Handle handle = object.handle();
    return std::any_of(destroys_.begin(), destroys_.end(),
                       [handle](const PendingDestroy& pending) { return pending.target == handle; });
}

void Runtime::DestroyNow(Object* object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        Lifecycle::Retire(*gameObject);
        // Looked up after Retire, since its callbacks may have moved the object to another list.
        // Erasing the owning pointer is what frees it.
        auto* list = gameObject->transform()->OwningList();
        if (!list) return;  // a prefab root: its Prefab frees it
        std::erase_if(*list,
                      [gameObject](const std::unique_ptr<GameObject>& owned) { return owned.get() == gameObject; });
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        // A transform cannot be destroyed on its own, since code here uses a game object's
        // transform without a null check.
        if (dynamic_cast<Transform*>(component)) return;
        Lifecycle::Retire(*component);
        GameObject* owner = component->gameObject();
        owner->RemoveComponent(component);
    }
}

void Runtime::ProcessDestroys() {
    // Destroys requested by OnDestroy callbacks of this batch are handled in the same frame.
    for (int guard = 0; guard < 64 && !destroys_.empty(); ++guard) {
        std::vector<PendingDestroy> batch;
        std::vector<PendingDestroy> later;
        for (const auto& pending : destroys_) (pending.due <= clock_.time ? batch : later).push_back(pending);
        if (batch.empty()) break;
        // Replaced before any callback runs, so new requests join the live list and not the batch
        // being walked. From here DestroyQueued no longer reports the batch. After 64 rounds the
        // rest waits for the next frame.
        destroys_ = std::move(later);
        for (const auto& pending : batch) {
            if (Object* object = Object::Resolve(pending.target)) DestroyNow(object);
        }
    }
}

void Runtime::BeginDeferredActivation() {
    ++deferDepth_;
}

// Only the outermost end activates: from depth 2 the first call just lowers it to 1, the second
// reaches 0 and goes on. A call without a matching begin does nothing.
void Runtime::EndDeferredActivation() {
    if (deferDepth_ == 0 || --deferDepth_ > 0) return;
    std::vector<Handle> pending;
    // Emptied first, because activation may open another deferral that fills deferred_ and drains
    // it again before this loop continues.
    pending.swap(deferred_);
    for (Handle handle : pending) {
        Object* target = Object::Resolve(handle);
        if (auto* object = dynamic_cast<GameObject*>(target)) {
            Lifecycle::ActivatePending(*object);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            Lifecycle::ActivatePending(*component);
        }
    }
}

void Runtime::AddDeferred(Object* objectOrComponent) {
    deferred_.push_back(objectOrComponent->handle());
}

DeferredActivation::DeferredActivation() {
    Runtime::Current().BeginDeferredActivation();
}

DeferredActivation::~DeferredActivation() {
    Runtime::Current().EndDeferredActivation();
}

}  // namespace engine
