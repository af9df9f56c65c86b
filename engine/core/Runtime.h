#pragma once

#include "engine/core/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Scene;
class Script;
class SceneManagerState;

// Points of the frame where modules above the core (input, physics, animation, UI) plug in.
enum class LoopPoint {
    FrameStart,        // input sampling
    PhysicsStep,       // after FixedUpdate: simulate one fixed step (argument: the step)
    PhysicsCallbacks,  // contact and trigger callbacks of that step
    BeforeLateUpdate,  // after Update, routines and delayed calls: animation
    FrameEnd,          // after end-of-frame routines and destroys: per-frame recordings reset
};

// Per-runtime state of a module above the core (the physics world, the UI recorder, ...).
// Created on first use, destroyed with the runtime after every scene object is gone.
class RuntimeModule {
public:
    virtual ~RuntimeModule() = default;
};

namespace detail {
// Each module type gets a small number of its own on first use, so finding a runtime's module is an
// index, not a search (module lookups sit on per-query and per-draw paths).
std::size_t NextModuleSlot();
template <class T>
std::size_t ModuleSlot() {
    static const std::size_t slot = NextModuleSlot();
    return slot;
}
}  // namespace detail

// The virtual clock. Kept in double precision so long runs do not drift; read out as floats.
struct Clock {
    double time = 0;           // scaled game time at the current frame
    double unscaledTime = 0;   // unscaled time at the current frame
    double fixedTime = 0;      // game time of the last fixed step
    double realtime = 0;       // virtual real time (or wall clock, see useWallClock)
    double levelLoadTime = 0;  // game time at which the active scene was loaded
    double frameDelta = 1.0 / 60.0;
    float deltaTime = 0;  // scaled delta of the current frame
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 0.3333333f;
    int frameCount = 0;
    bool inFixedStep = false;
    bool useWallClock = false;  // realtimeSinceStartup from the wall clock (live program)
};

// One engine instance: the clock, the scenes, the scripts and their routines, and the player loop.
// A process has at most one live runtime; the static facades (Time, SceneManager, Input, ...) use it.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    // Runs one frame; the accumulator decides how many fixed steps it has.
    void RunFrame();
    // Runs one frame with exactly `fixedSteps` fixed steps (tests).
    void RunFrameWithFixedSteps(int fixedSteps);
    void RunFrames(int count);
    // Runs frames until at least `seconds` of game time have passed.
    void RunFor(double seconds);
    bool inFrame() const { return inFrame_; }

    // The host pauses the application (a phone sends it to the background; the headless program
    // stops on SIGTSTP) and resumes it: each change is told to every active script between frames.
    // The host runs no frame while paused, so the virtual clock stands still.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

    // The module state of type T for this runtime, made on first use.
    template <class T>
    T& Module() {
        static_assert(std::is_base_of_v<RuntimeModule, T>);
        if (T* found = FindModule<T>()) return *found;
        const std::size_t slot = detail::ModuleSlot<T>();
        auto created = std::make_unique<T>();
        T& ref = *created;
        if (slot >= moduleBySlot_.size()) moduleBySlot_.resize(slot + 1, nullptr);
        moduleBySlot_[slot] = &ref;
        modules_.emplace_back(slot, std::move(created));
        return ref;
    }
    template <class T>
    T* FindModule() {
        const std::size_t slot = detail::ModuleSlot<T>();
        return slot < moduleBySlot_.size() ? static_cast<T*>(moduleBySlot_[slot]) : nullptr;
    }

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManagerState& scenes() { return *scenes_; }

    using HookId = std::uint64_t;
    HookId AddHook(LoopPoint point, std::function<void(float)> hook, int order = 0);
    void RemoveHook(HookId id);

    // Scripts take part in the update passes in the order they were awakened.
    void RegisterScript(Script* script);
    void UnregisterScript(Script* script);
    std::size_t scriptCount() const;
    // The script's default handler of a per-frame or per-step call ran: it does not override it,
    // so the loop passes it by from then on (Script::LoopCall bits).
    void NoteIdleCall(const Script& script, std::uint8_t call);

    void QueueDestroy(Object* object, double delay);
    // A destroy of the object is queued (due this frame or later).
    bool DestroyQueued(const Object& object) const;
    // Runs OnDisable / OnDestroy and frees the object (with its subtree) or component now.
    void DestroyNow(Object* object);
    // Objects and components created while activation is deferred wait (no Awake) until the
    // last deferral ends; loaders use it so that every field is set before Awake runs.
    void BeginDeferredActivation();
    void EndDeferredActivation();
    bool activationDeferred() const { return deferDepth_ > 0; }
    void AddDeferred(Object* objectOrComponent);

private:
    struct Hook {
        HookId id;
        LoopPoint point;
        int order;
        std::function<void(float)> action;
    };
    struct PendingDestroy {
        Handle target;
        double due;
    };

    void Frame(int forcedFixedSteps);
    void RunHooks(LoopPoint point, float argument);
    void FixedStep();
    void StartPending();
    template <class Call>
    void ForEachScript(std::uint8_t loopCall, Call call);
    void ProcessDestroys();
    void AdvanceClock();

    Clock clock_;
    Scheduler scheduler_;
    std::vector<std::pair<std::size_t, std::unique_ptr<RuntimeModule>>> modules_;  // creation order, by slot
    std::vector<RuntimeModule*> moduleBySlot_;
    std::unique_ptr<SceneManagerState> scenes_;
    std::vector<Hook> hooks_;
    HookId nextHookId_ = 1;
    std::vector<Script*> scripts_;         // null entries are compacted at the end of the frame
    std::vector<std::uint8_t> idleCalls_;  // beside scripts_: the calls each one does not override
    bool scriptsDirty_ = false;
    std::vector<PendingDestroy> destroys_;
    std::vector<Handle> deferred_;
    int deferDepth_ = 0;
    bool inFrame_ = false;
    bool applicationPaused_ = false;
    double wallStart_ = 0;
};

// Scope guard for Runtime::BeginDeferredActivation.
class DeferredActivation {
public:
    DeferredActivation();
    ~DeferredActivation();
    DeferredActivation(const DeferredActivation&) = delete;
    DeferredActivation& operator=(const DeferredActivation&) = delete;
};

}  // namespace engine
