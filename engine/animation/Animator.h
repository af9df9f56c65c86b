#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Result.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Marks a script that moves its object itself in OnAnimatorMove. While such a script is enabled
// on the animator's object, the animator does not apply root motion on its own (even with
// applyRootMotion); the script may call ApplyBuiltinRootMotion() to apply it.
class IAnimatorMoveHandler {
public:
    virtual ~IAnimatorMoveHandler() = default;
};

// Plays an animator controller (data/animators/<runtimeController>.json) on its object.
//
// Once per frame (AnimationModule) each layer advances by deltaTime × speed × state speed
// (× the state's speed parameter), then takes at most one transition whose conditions hold
// (Any State transitions first, then those of the current state, in the order written);
// triggers used by the transition taken are reset. Play and CrossFade are requests: the layer
// carries them out at its next update, which shows the target at the requested time (time runs
// on from the update after). Root motion comes from layer 0: each update moves the object by the
// clip displacement × the share of the clip played in that update, turned by the object's
// rotation; see ApplyBuiltinRootMotion and IAnimatorMoveHandler.
//
// A parameter, state or layer that does not exist makes the call a no-op (getters return 0 or
// false) and logs one warning per name and animator, not one per call.
class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator)

public:
    // "Use the default time" for Play (keep the time when the state already plays, else start
    // at 0) and CrossFade (start at 0).
    static constexpr float kDefaultTime = Mathf::NegativeInfinity;

    static std::int32_t StringToHash(std::string_view name) { return AnimatorHash(name); }

    std::string runtimeController;  // name of the controller file, without folder or extension
    float speed = 1.0f;             // playback speed of the whole animator; 0 freezes it
    bool applyRootMotion = false;
    // False: deactivating and reactivating the object (or disabling and enabling the animator)
    // resets the state machine and the parameters to their defaults.
    bool keepAnimatorStateOnDisable = false;

    Animator() = default;
    // Copies the settings and the state behaviours added in code (shared with the original);
    // the copy starts from the controller's defaults.
    Animator(const Animator& other);
    ~Animator() override;

    void Describe(FieldVisitor& v) override {
        v.Field("runtimeController", runtimeController);
        v.Field("speed", speed);
        v.Field("applyRootMotion", applyRootMotion);
        v.Field("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
    }

    // Switches to another controller by name and binds it now; the error says why it cannot.
    Status SetRuntimeController(std::string_view name);
    // Plays a controller made in code (tests, tools); runtimeController takes its name.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // The bound controller (binding it first if runtimeController changed); null without one.
    std::shared_ptr<const AnimatorController> controller() const;
    bool hasController() const { return controller() != nullptr; }
    // Back to the controller's defaults: parameters, default states at time 0, layer weights.
    void Rebind();

    void SetFloat(std::string_view name, float value);
    void SetFloat(std::int32_t id, float value);
    void SetFloat(const AnimatorParameterName& name, float value);
    void SetInteger(std::string_view name, int value);
    void SetInteger(std::int32_t id, int value);
    void SetInteger(const AnimatorParameterName& name, int value);
    // Also accepted on triggers (true sets, false resets).
    void SetBool(std::string_view name, bool value);
    void SetBool(std::int32_t id, bool value);
    void SetBool(const AnimatorParameterName& name, bool value);
    // A trigger stays set until a transition uses it or ResetTrigger clears it.
    void SetTrigger(std::string_view name);
    void SetTrigger(std::int32_t id);
    void SetTrigger(const AnimatorParameterName& name);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(std::int32_t id);
    void ResetTrigger(const AnimatorParameterName& name);
    float GetFloat(std::string_view name) const;
    float GetFloat(std::int32_t id) const;
    float GetFloat(const AnimatorParameterName& name) const;
    int GetInteger(std::string_view name) const;
    int GetInteger(std::int32_t id) const;
    int GetInteger(const AnimatorParameterName& name) const;
    bool GetBool(std::string_view name) const;  // bools and triggers
    bool GetBool(std::int32_t id) const;
    bool GetBool(const AnimatorParameterName& name) const;
    int parameterCount() const;
    AnimatorControllerParameter GetParameter(int index) const;

    // Jumps to a state by name, full path, or full-path / short-name hash. Layer -1 takes the
    // first layer that has the state. An explicit normalizedTime sets the time even when the
    // state already plays (no exit or enter then).
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kDefaultTime);
    void Play(std::int32_t stateHash, int layer = -1, float normalizedTime = kDefaultTime);
    // Blends into a state over a fraction of the current state's length (0: switch at once).
    // A cross-fade to the state the layer is already blending into is ignored; one to the
    // current state restarts it through a blend.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kDefaultTime);
    void CrossFade(std::int32_t stateHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kDefaultTime);
    // The same with the duration and the start offset in seconds.
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(std::int32_t stateHash, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of the layer's transition; all zeros outside a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    bool HasState(int layer, std::int32_t stateHash) const;
    bool HasState(int layer, std::string_view stateName) const;

    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;  // -1 when absent
    // Weights are kept for the game to read; nothing is blended by them headless.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // The root motion of the last update, in world space (zero and identity before any).
    const Vector3& deltaPosition() const { return deltaPosition_; }
    const Quaternion& deltaRotation() const { return deltaRotation_; }
    // Moves the object's transform by the last update's root motion. Called by the animator
    // itself when applyRootMotion is set and no IAnimatorMoveHandler script is enabled on the
    // object; handlers call it from OnAnimatorMove when they want the motion. There is no
    // physics link: a rigid body on the object follows its transform as any transform write.
    void ApplyBuiltinRootMotion();

    // Attaches a behaviour to a state (name or full path; the first layer that has it), for
    // this animator only; it stays attached through Rebind. False (and a warning) when no
    // layer has the state.
    bool AddStateBehaviour(std::string_view stateName, std::shared_ptr<StateMachineBehaviour> behaviour);
    // The first attached behaviour of type T (from data or code), or null.
    template <class T>
    T* GetBehaviour() const;

    // Advances the animator by deltaTime now. The frame does this for every live animator;
    // tools and benchmarks may drive an animator by hand. Ignored when called from inside
    // the animator's own callbacks.
    void Update(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Clock {
        int state = -1;
        int cycles = 0;      // whole plays of the clip
        float phase = 0.0f;  // 0 .. 1 within the current play
        int prevCycles = 0;
        float prevPhase = 0.0f;
        float NormalizedTime() const { return static_cast<float>(cycles) + phase; }
    };
    struct Request {
        bool crossFade = false;
        int state = 0;
        float time = 0.0f;  // normalised, or seconds with fixedOffset
        bool timeGiven = false;
        float duration = 0.0f;
        bool fixedDuration = false;
        bool fixedOffset = false;
    };
    struct Layer {
        Clock current;
        Clock next;
        bool inTransition = false;
        bool entered = false;  // the default state got OnStateEnter
        float progress = 0.0f;
        float durationSeconds = 0.0f;
        AnimatorTransitionInfo transition;
        float weight = 1.0f;
        std::optional<Request> pending;
    };
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct RootMotion {
        Vector3 move;
        Quaternion turn = Quaternion::identity();
    };
    enum class Callback { Enter, Update, Exit };

    bool EnsureBound() const;
    bool BindIfNeeded();
    void Bind(std::shared_ptr<const AnimatorController> controller);
    void ResetPlayback();
    void WarnOnce(const std::string& key, std::string_view message) const;
    std::string Who() const;

    int Parameter(std::string_view name, AnimatorParameterType want, bool flagLike) const;
    int Parameter(std::int32_t id, AnimatorParameterType want, bool flagLike) const;
    int Parameter(const AnimatorParameterName& name, AnimatorParameterType want, bool flagLike) const;
    int TypedParameter(int index, std::string_view name, AnimatorParameterType want, bool flagLike) const;
    bool ParameterTypeFits(int index, AnimatorParameterType want, bool flagLike) const;
    void WarnParameterType(int index, const std::string& key, AnimatorParameterType want) const;
    bool ValidLayer(int layer) const;
    bool ResolveState(std::string_view name, int layer, int& outLayer, int& outState) const;
    bool ResolveState(std::int32_t hash, int layer, int& outLayer, int& outState) const;
    template <class Key>
    bool ResolveStateBy(Key key, int layer, int& outLayer, int& outState) const;
    void Queue(int layer, const Request& request);
    template <class Key>
    void RequestPlay(Key key, int layer, float normalizedTime);
    template <class Key>
    void RequestCrossFade(Key key, int layer, float duration, bool fixedDuration, float offset, bool fixedOffset);

    const AnimatorState& StateOf(int layer, const Clock& clock) const;
    AnimatorStateInfo InfoOf(int layer, const Clock& clock) const;
    float SpeedMultiplierOf(const AnimatorState& state) const;

    void UpdateLayer(int layer, float deltaTime, RootMotion* rootMotion);
    bool ApplyRequest(int layer, const Request& request);
    void Advance(int layer, float step, RootMotion* rootMotion);
    float AdvanceClock(Clock& clock, const AnimatorState& state, float step) const;
    void EvaluateTransitions(int layer);
    bool ConditionsHold(const AnimatorStateTransition& transition) const;
    static bool CrossedExitTime(const Clock& clock, float exitTime);
    void StartTransition(int layer, int state, float offset, float durationSeconds, const AnimatorTransitionInfo& info);
    void SwitchTo(int layer, int state, float normalizedTime);
    void CompleteTransition(int layer);
    void EndTransitionEarly(int layer);
    void Notify(int layer, const Clock& clock, Callback callback);
    void MoveRoot();

    // Settings live in the public fields above; the rest is playback state.
    std::shared_ptr<const AnimatorController> manual_;  // given through SetController
    std::shared_ptr<const AnimatorController> controller_;
    std::string boundName_;
    std::string failedName_;  // a controller that could not be loaded, reported once
    mutable std::set<std::string> warned_;
    std::vector<Value> values_;
    std::vector<Layer> layers_;
    std::vector<std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>>> behaviours_;  // [layer][state]
    std::vector<std::pair<std::string, std::shared_ptr<StateMachineBehaviour>>> addedBehaviours_;
    Vector3 deltaPosition_;
    Quaternion deltaRotation_ = Quaternion::identity();
    std::vector<Ref<Script>> moveScripts_;  // MoveRoot's buffer, reused between frames
    bool updating_ = false;
    bool wasDisabled_ = false;
};

template <class T>
T* Animator::GetBehaviour() const {
    if (!EnsureBound()) return nullptr;
    for (const auto& layer : behaviours_) {
        for (const auto& state : layer) {
            for (const auto& behaviour : state) {
                if (auto* typed = dynamic_cast<T*>(behaviour.get())) return typed;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
