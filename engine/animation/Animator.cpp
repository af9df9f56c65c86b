/*
 * Binds an animator to its controller on demand, holds the live parameter values and the clocks of
 * each layer, and turns Play and CrossFade calls into requests stored on a layer. Calls on
 * parameters, states and layers go through EnsureBound, which takes up a changed
 * runtimeController, and then turn a name or hash into an index. The same indices address the
 * controller's lists and the parallel values_, layers_ and behaviours_, so Bind and ResetPlayback
 * rebuild these to match. While updating_ is set, binding and resetting are held off.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationModule.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

namespace {

const char* ParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can point out a newly added type that is not handled.
    return "?";
}

}  // namespace

// controller_, values_ and layers_ are left empty on purpose: the copy binds at its own first use,
// and Bind then attaches the copied addedBehaviours_ again. Warnings already given by the original
// may appear once more for the copy.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      runtimeController(other.runtimeController),
      speed(other.speed),
      applyRootMotion(other.applyRootMotion),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      manual_(other.manual_),
      addedBehaviours_(other.addedBehaviours_) {}

Animator::~Animator() = default;

void Animator::Awake() {
    // Bind now so that a bad controller is reported when the object appears, not at first use.
    EnsureBound();
}

void Animator::OnEnable() {
    // The first enable resets nothing, so parameters set before it survive. With no controller
    // bound there is nothing to reset, and during the animator's own update a reset would empty
    // layers_ while it is in use.
    if (wasDisabled_ && !keepAnimatorStateOnDisable && controller_ && !updating_) ResetPlayback();
    wasDisabled_ = false;
    Runtime::Current().Module<AnimationModule>().Add(*this);
}

void Animator::OnDisable() {
    wasDisabled_ = true;
    if (!Runtime::Exists()) return;
    // FindModule may give null, in which case there is no list to leave.
    if (auto* module = Runtime::Current().FindModule<AnimationModule>()) module->Remove(*this);
}

// ---- binding -------------------------------------------------------------------------------

bool Animator::EnsureBound() const {
    // Parameters are set and read many times a frame: the bound case is kept to its test.
    if (controller_ && boundName_ == runtimeController) return true;
    // Binding is lazy, so even const getters may have to bind. The cast relies on the animator not
    // having been created as a const object.
    return const_cast<Animator*>(this)->BindIfNeeded();
}

// Tries the sources in order: what is already bound, the controller given in code, then the file
// cache. True means controller_ is usable; during an update that may still be the one bound before
// the name changed.
bool Animator::BindIfNeeded() {
    if (controller_ && boundName_ == runtimeController) return true;
    // Never swap the state machine under its own update; the change is taken up afterwards.
    if (updating_) return controller_ != nullptr;
    // A controller given in code wins over a file of the same name, and stays available if
    // runtimeController is changed away and later set back.
    if (manual_ && manual_->name() == runtimeController) {
        Bind(manual_);
        return true;
    }
    if (runtimeController.empty()) {
        // Unbinds once only; later calls with an empty name find controller_ null and do no work.
        if (controller_) Bind(nullptr);
        return false;
    }
    // Without this test a bad name would be loaded and logged again at every parameter call.
    // SetRuntimeController and SetController clear failedName_ to allow another try.
    if (runtimeController == failedName_) return false;
    auto loaded = AnimatorController::Load(runtimeController);
    if (!loaded) {
        failedName_ = runtimeController;
        Debug::LogErrorf("{}: {}", Who(), loaded.error().message);
        // Drops the previous controller, so that it does not play on under a name that failed to
        // load.
        Bind(nullptr);
        return false;
    }
    Bind(loaded.value());
    return true;
}

// Replaces the controller and everything sized after it; null leaves the animator empty. Parameter
// values, clocks and pending requests of the old controller are lost.
void Animator::Bind(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Must be set before ResolveState is called below: EnsureBound then sees a bound controller
    // and does not start a second bind from inside this one.
    boundName_ = controller_ ? runtimeController : std::string();
    behaviours_.clear();
    if (controller_) {
        const auto& layers = controller_->layers();
        // Every state gets a list, even an empty one, so a resolved layer and state can index the
        // table directly.
        behaviours_.resize(layers.size());
        for (std::size_t l = 0; l < layers.size(); ++l) {
            behaviours_[l].resize(layers[l].states.size());
            for (std::size_t s = 0; s < layers[l].states.size(); ++s) {
                for (const std::string& name : layers[l].states[s].behaviours) {
                    // A fresh instance is created for each state and animator. An unknown name is
                    // logged and skipped, and the remaining behaviours are still attached.
                    if (auto behaviour = StateMachineBehaviourRegistry::Create(name)) {
                        behaviours_[l][s].push_back(std::move(behaviour));
                    } else {
                        Debug::LogErrorf("{}: controller '{}': state '{}': no state behaviour is registered as '{}'",
                                         Who(), controller_->name(), layers[l].states[s].fullPath, name);
                    }
                }
            }
        }
        for (const auto& [stateName, behaviour] : addedBehaviours_) {
            int layer = 0, state = 0;
            // Layer -1 searches the new controller's layers without consulting layers_, which
            // still describes the old controller until ResetPlayback runs. An entry whose state is
            // absent here stays in addedBehaviours_ for a later controller.
            if (ResolveState(std::string_view(stateName), -1, layer, state)) {
                behaviours_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)].push_back(behaviour);
            }
        }
    }
    ResetPlayback();
}

// Puts playback back to the controller's defaults without touching behaviours_, which is why
// attached behaviours survive a Rebind. Pending requests go with the old layers.
void Animator::ResetPlayback() {
    values_.clear();
    layers_.clear();
    deltaPosition_ = Vector3::zero();
    deltaRotation_ = Quaternion::identity();
    if (!controller_) return;
    for (const auto& parameter : controller_->parameters()) {
        // One Value per parameter, in the controller's order, so an index from FindParameter fits
        // values_ too. All three slots are filled, and the parameter's type decides which one is
        // read.
        values_.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    }
    for (const auto& layer : controller_->layers()) {
        Layer run;
        // The clock starts at cycle 0, phase 0, with entered still false.
        run.current.state = layer.defaultState;
        run.weight = layer.defaultWeight;
        layers_.push_back(run);
    }
}

Status Animator::SetRuntimeController(std::string_view name) {
    if (updating_)
        return Error{fmt::format("{}: the controller cannot change during the animator's own update", Who())};
    runtimeController = std::string(name);
    failedName_.clear();
    // An empty name is a valid request to have no controller, so it succeeds although BindIfNeeded
    // returns false for it.
    if (name.empty()) {
        BindIfNeeded();
        return {};
    }
    if (BindIfNeeded()) return {};
    // BindIfNeeded reports only true or false. Asking again fetches the reason from the module's
    // cache, which keeps refusals, so the file is not read a second time.
    auto loaded = AnimatorController::Load(name);
    if (!loaded) return loaded.error();
    return Error{fmt::format("{}: controller '{}' could not be bound", Who(), name)};
}

// Null clears both the controller and the name, leaving the animator unbound.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (updating_) {
        WarnOnce("#set-controller", "the controller cannot change during the animator's own update");
        return;
    }
    manual_ = std::move(controller);
    runtimeController = manual_ ? manual_->name() : std::string();
    failedName_.clear();
    // Unbinding first forces the change through. If one controller named 'Walk' replaces another
    // named 'Walk', BindIfNeeded would otherwise find the names equal and keep the old one.
    Bind(nullptr);
    BindIfNeeded();
}

std::shared_ptr<const AnimatorController> Animator::controller() const {
    EnsureBound();
    return controller_;
}

void Animator::Rebind() {
    if (updating_) {
        WarnOnce("#rebind", "Rebind is ignored during the animator's own update");
        return;
    }
    // If EnsureBound has just bound a changed name, playback is reset twice, which does no harm.
    if (EnsureBound()) ResetPlayback();
}

std::string Animator::Who() const {
    return fmt::format("Animator on '{}'", gameObject() ? gameObject()->name() : std::string("?"));
}

// All warnings share one set of keys, so the prefixes matter: a missing parameter 'Run' uses the
// key 'Run' and a missing state uses 'state Run', and neither silences the other. Rebinding does
// not clear the set.
void Animator::WarnOnce(const std::string& key, std::string_view message) const {
    if (warned_.insert(key).second) Debug::LogWarningf("{}: {}", Who(), message);
}

// ---- parameters ----------------------------------------------------------------------------

bool Animator::ParameterTypeFits(int index, AnimatorParameterType want, bool flagLike) const {
    // With flagLike, Bool and Trigger stand in for each other; Float and Int must match exactly.
    const auto& parameter = controller_->parameters()[static_cast<std::size_t>(index)];
    const bool flag = parameter.type == AnimatorParameterType::Bool || parameter.type == AnimatorParameterType::Trigger;
    return parameter.type == want || (flagLike && flag);
}

void Animator::WarnParameterType(int index, const std::string& key, AnimatorParameterType want) const {
    const auto& parameter = controller_->parameters()[static_cast<std::size_t>(index)];
    // The key leaves out the wanted type, so a parameter misused first as a float and then as an
    // int is reported for the first misuse only.
    WarnOnce("type " + key, fmt::format("parameter '{}' is a {}, not a {}", parameter.name,
                                        ParameterTypeName(parameter.type), ParameterTypeName(want)));
}

// Parameters are set and read by name every frame: the keys for warnings are built only to warn.
int Animator::Parameter(std::string_view name, AnimatorParameterType want, bool flagLike) const {
    // Binding comes before the lookup, because a rebind changes which index a name has and
    // rebuilds values_.
    if (!EnsureBound()) {
        WarnOnce("#controller", "no animator controller is bound");
        return -1;
    }
    return TypedParameter(controller_->FindParameter(name), name, want, flagLike);
}

int Animator::Parameter(const AnimatorParameterName& name, AnimatorParameterType want, bool flagLike) const {
    if (!EnsureBound()) {
        WarnOnce("#controller", "no animator controller is bound");
        return -1;
    }
    // The hash stored with the name saves hashing the text at each call.
    int index = controller_->FindParameter(name.hash);
    // Another name may have the same hash; the name decides, as in a lookup by name.
    if (index >= 0 && controller_->parameters()[static_cast<std::size_t>(index)].name != name.name) index = -1;
    return TypedParameter(index, name.name, want, flagLike);
}

// The index found for `name` when it exists and fits; otherwise -1, warned once.
int Animator::TypedParameter(int index, std::string_view name, AnimatorParameterType want, bool flagLike) const {
    if (index < 0) {
        WarnOnce(std::string(name), fmt::format("parameter '{}' does not exist", name));
        return -1;
    }
    if (ParameterTypeFits(index, want, flagLike)) return index;
    WarnParameterType(index, std::string(name), want);
    return -1;
}

// With only a hash at hand, warnings identify the parameter by '#' and the number. A type mismatch
// can still show the real name, since the parameter was found.
int Animator::Parameter(std::int32_t id, AnimatorParameterType want, bool flagLike) const {
    if (!EnsureBound()) {
        WarnOnce("#controller", "no animator controller is bound");
        return -1;
    }
    const int index = controller_->FindParameter(id);
    if (index < 0) {
        WarnOnce(fmt::format("#{}", id), fmt::format("no parameter has the hash {}", id));
        return -1;
    }
    if (ParameterTypeFits(index, want, flagLike)) return index;
    WarnParameterType(index, fmt::format("#{}", id), want);
    return -1;
}

// An absent or mistyped parameter has already been warned about by Parameter(): skip silently.
void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name, AnimatorParameterType::Float, false); i >= 0) values_[std::size_t(i)].f = value;
}
void Animator::SetFloat(std::int32_t id, float value) {
    if (const int i = Parameter(id, AnimatorParameterType::Float, false); i >= 0) values_[std::size_t(i)].f = value;
}
// Nothing is converted between types: SetInteger on a Float parameter warns and leaves its value
// alone.
void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Parameter(name, AnimatorParameterType::Int, false); i >= 0) values_[std::size_t(i)].i = value;
}
void Animator::SetInteger(std::int32_t id, int value) {
    if (const int i = Parameter(id, AnimatorParameterType::Int, false); i >= 0) values_[std::size_t(i)].i = value;
}
// The true passed to Parameter is flagLike, which lets this write a trigger as well as a bool.
void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, AnimatorParameterType::Bool, true); i >= 0) values_[std::size_t(i)].b = value;
}
void Animator::SetBool(std::int32_t id, bool value) {
    if (const int i = Parameter(id, AnimatorParameterType::Bool, true); i >= 0) values_[std::size_t(i)].b = value;
}
// Stricter than SetBool: a plain Bool parameter is refused with a warning, because nothing would
// reset it after a transition.
void Animator::SetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger, false); i >= 0) values_[std::size_t(i)].b = true;
}
void Animator::SetTrigger(std::int32_t id) {
    if (const int i = Parameter(id, AnimatorParameterType::Trigger, false); i >= 0) values_[std::size_t(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger, false); i >= 0) values_[std::size_t(i)].b = false;
}
void Animator::ResetTrigger(std::int32_t id) {
    if (const int i = Parameter(id, AnimatorParameterType::Trigger, false); i >= 0) values_[std::size_t(i)].b = false;
}
// An Int parameter is not read as a float; it warns and gives 0, the same as a missing one.
float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float, false);
    return i >= 0 ? values_[std::size_t(i)].f : 0.0f;
}
float Animator::GetFloat(std::int32_t id) const {
    const int i = Parameter(id, AnimatorParameterType::Float, false);
    return i >= 0 ? values_[std::size_t(i)].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int, false);
    return i >= 0 ? values_[std::size_t(i)].i : 0;
}
int Animator::GetInteger(std::int32_t id) const {
    const int i = Parameter(id, AnimatorParameterType::Int, false);
    return i >= 0 ? values_[std::size_t(i)].i : 0;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool, true);
    return i >= 0 && values_[std::size_t(i)].b;
}
bool Animator::GetBool(std::int32_t id) const {
    const int i = Parameter(id, AnimatorParameterType::Bool, true);
    return i >= 0 && values_[std::size_t(i)].b;
}

// These overloads behave like the ones taking text, but look up by the hash kept in
// AnimatorParameterName and then compare the name.
void Animator::SetFloat(const AnimatorParameterName& name, float value) {
    if (const int i = Parameter(name, AnimatorParameterType::Float, false); i >= 0) values_[std::size_t(i)].f = value;
}
void Animator::SetInteger(const AnimatorParameterName& name, int value) {
    if (const int i = Parameter(name, AnimatorParameterType::Int, false); i >= 0) values_[std::size_t(i)].i = value;
}
void Animator::SetBool(const AnimatorParameterName& name, bool value) {
    if (const int i = Parameter(name, AnimatorParameterType::Bool, true); i >= 0) values_[std::size_t(i)].b = value;
}
void Animator::SetTrigger(const AnimatorParameterName& name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger, false); i >= 0) values_[std::size_t(i)].b = true;
}
void Animator::ResetTrigger(const AnimatorParameterName& name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger, false); i >= 0) values_[std::size_t(i)].b = false;
}
float Animator::GetFloat(const AnimatorParameterName& name) const {
    const int i = Parameter(name, AnimatorParameterType::Float, false);
    return i >= 0 ? values_[std::size_t(i)].f : 0.0f;
}
int Animator::GetInteger(const AnimatorParameterName& name) const {
    const int i = Parameter(name, AnimatorParameterType::Int, false);
    return i >= 0 ? values_[std::size_t(i)].i : 0;
}
bool Animator::GetBool(const AnimatorParameterName& name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool, true);
    return i >= 0 && values_[std::size_t(i)].b;
}

int Animator::parameterCount() const {
    return EnsureBound() ? static_cast<int>(controller_->parameters().size()) : 0;
}

// Gives the parameter as the controller declares it, with its default; the live value comes from
// GetFloat, GetInteger or GetBool. A bad index, or no controller, gives a default-constructed
// result.
AnimatorControllerParameter Animator::GetParameter(int index) const {
    if (!EnsureBound() || index < 0 || index >= parameterCount()) {
        WarnOnce(fmt::format("#parameter {}", index), fmt::format("parameter index {} is out of range", index));
        return {};
    }
    return controller_->parameters()[static_cast<std::size_t>(index)];
}

// ---- layers and states ---------------------------------------------------------------------

bool Animator::ValidLayer(int layer) const {
    // layers_ is filled by binding, so callers run EnsureBound first. The value -1 is refused
    // here; ResolveStateBy handles its 'any layer' meaning before calling.
    if (layer >= 0 && layer < static_cast<int>(layers_.size())) return true;
    WarnOnce(fmt::format("#layer {}", layer), fmt::format("layer index {} is out of range", layer));
    return false;
}

namespace {

// The overloads for text and hash let the template below build its key and message without knowing
// which kind of name it holds.
std::string StateKeyName(std::string_view name) {
    return "state " + std::string(name);
}
std::string StateKeyName(std::int32_t hash) {
    return fmt::format("state #{}", hash);
}
std::string MissingStateMessage(std::string_view name) {
    return fmt::format("state '{}' could not be found", name);
}
std::string MissingStateMessage(std::int32_t hash) {
    return fmt::format("no state has the hash {}", hash);
}

}  // namespace

// Shared search for names and hashes. The outputs are written only on success, and the lowest
// layer that has the state wins.
template <class Key>
bool Animator::ResolveStateBy(Key key, int layer, int& outLayer, int& outState) const {
    if (!EnsureBound()) {
        WarnOnce("#controller", "no animator controller is bound");
        return false;
    }
    if (layer != -1 && !ValidLayer(layer)) return false;
    const auto& layers = controller_->layers();
    // The range is half open: with three layers, -1 gives 0 to 3 and searches all of them, while
    // layer 2 gives 2 to 3 and searches just that one.
    const int first = layer == -1 ? 0 : layer;
    const int last = layer == -1 ? static_cast<int>(layers.size()) : layer + 1;
    for (int l = first; l < last; ++l) {
        const int state = layers[static_cast<std::size_t>(l)].FindState(key);
        if (state >= 0) {
            outLayer = l;
            outState = state;
            return true;
        }
    }
    // The key does not include the layer, so a state missing from layer 0 and later from layer 1
    // is warned about once.
    WarnOnce(StateKeyName(key), MissingStateMessage(key));
    return false;
}

bool Animator::ResolveState(std::string_view name, int layer, int& outLayer, int& outState) const {
    return ResolveStateBy(name, layer, outLayer, outState);
}

bool Animator::ResolveState(std::int32_t hash, int layer, int& outLayer, int& outState) const {
    return ResolveStateBy(hash, layer, outLayer, outState);
}

// The layer must already be resolved. Nothing plays yet: the request waits in pending and
// overwrites one not yet carried out.
void Animator::Queue(int layer, const Request& request) {
    // The last request of a frame wins, as each replaces the previous one.
    layers_[static_cast<std::size_t>(layer)].pending = request;
}

template <class Key>
void Animator::RequestPlay(Key key, int layer, float normalizedTime) {
    int targetLayer = 0, state = 0;
    if (!ResolveState(key, layer, targetLayer, state)) return;
    Request request;
    request.state = state;
    // kDefaultTime is negative infinity, so it fails this test and timeGiven stays false, as it
    // does for NaN. Play with 0.25 stores 0.25 as an explicit time, and an explicit 0 remains
    // distinct from no time at all.
    request.timeGiven = std::isfinite(normalizedTime);
    request.time = request.timeGiven ? normalizedTime : 0.0f;
    Queue(targetLayer, request);
}

template <class Key>
void Animator::RequestCrossFade(Key key, int layer, float duration, bool fixedDuration, float offset,
                                bool fixedOffset) {
    int targetLayer = 0, state = 0;
    if (!ResolveState(key, layer, targetLayer, state)) return;
    Request request;
    request.crossFade = true;
    request.state = state;
    // Negative, NaN and infinite durations all become 0, which means an immediate switch.
    request.duration = duration > 0.0f && std::isfinite(duration) ? duration : 0.0f;
    request.fixedDuration = fixedDuration;
    // For the fixed-time calls the default offset is 0, which is finite and therefore counts as
    // given.
    request.timeGiven = std::isfinite(offset);
    request.time = request.timeGiven ? offset : 0.0f;
    request.fixedOffset = fixedOffset;
    Queue(targetLayer, request);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    RequestPlay(stateName, layer, normalizedTime);
}
void Animator::Play(std::int32_t stateHash, int layer, float normalizedTime) {
    RequestPlay(stateHash, layer, normalizedTime);
}
void Animator::CrossFade(std::string_view stateName, float duration, int layer, float offset) {
    // The two false flags mark the duration and the offset as normalised; CrossFadeInFixedTime
    // passes true for both, meaning seconds.
    RequestCrossFade(stateName, layer, duration, false, offset, false);
}
void Animator::CrossFade(std::int32_t stateHash, float duration, int layer, float offset) {
    RequestCrossFade(stateHash, layer, duration, false, offset, false);
}
void Animator::CrossFadeInFixedTime(std::string_view stateName, float duration, int layer, float offset) {
    RequestCrossFade(stateName, layer, duration, true, offset, true);
}
void Animator::CrossFadeInFixedTime(std::int32_t stateHash, float duration, int layer, float offset) {
    RequestCrossFade(stateHash, layer, duration, true, offset, true);
}

// The clock must hold a real state. A layer's next clock starts with state -1, so it may be passed
// only during a transition.
const AnimatorState& Animator::StateOf(int layer, const Clock& clock) const {
    return controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(clock.state)];
}

float Animator::SpeedMultiplierOf(const AnimatorState& state) const {
    // A negative index means the state has no speed parameter. Otherwise the live float slot is
    // used, so SetFloat changes the speed without a rebind.
    return state.speedParameter >= 0 ? values_[static_cast<std::size_t>(state.speedParameter)].f : 1.0f;
}

AnimatorStateInfo Animator::InfoOf(int layer, const Clock& clock) const {
    const AnimatorState& state = StateOf(layer, clock);
    AnimatorStateInfo info;
    info.fullPathHash = state.fullPathHash;
    info.shortNameHash = state.shortNameHash;
    // Whole plays plus the phase: two finished cycles and a phase of 0.25 give 2.25.
    info.normalizedTime = clock.NormalizedTime();
    info.length = state.length;
    // The state's own speed; the animator's overall speed is not included in this or in
    // speedMultiplier.
    info.speed = state.speed;
    info.speedMultiplier = SpeedMultiplierOf(state);
    info.loop = state.loop;
    return info;
}

// During a transition this still describes the state being left; GetNextAnimatorStateInfo gives
// the destination.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!EnsureBound() || !ValidLayer(layer)) return {};
    return InfoOf(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!EnsureBound() || !ValidLayer(layer)) return {};
    const Layer& run = layers_[static_cast<std::size_t>(layer)];
    return run.inTransition ? InfoOf(layer, run.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    if (!EnsureBound() || !ValidLayer(layer)) return false;
    return layers_[static_cast<std::size_t>(layer)].inTransition;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    if (!EnsureBound() || !ValidLayer(layer)) return {};
    const Layer& run = layers_[static_cast<std::size_t>(layer)];
    if (!run.inTransition) return {};
    // The stored record is copied, then the live progress and the length in seconds are filled in.
    // Progress beyond the end, such as 1.2, is reported as 1.
    AnimatorTransitionInfo info = run.transition;
    info.normalizedTime = Mathf::Clamp01(run.progress);
    info.duration = run.durationSeconds;
    return info;
}

// A plain query: an absent state gives false without a warning, unlike Play. The layer must be a
// real index, as -1 is not accepted here.
bool Animator::HasState(int layer, std::int32_t stateHash) const {
    if (!EnsureBound() || !ValidLayer(layer)) return false;
    return controller_->layers()[static_cast<std::size_t>(layer)].FindState(stateHash) >= 0;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    if (!EnsureBound() || !ValidLayer(layer)) return false;
    return controller_->layers()[static_cast<std::size_t>(layer)].FindState(stateName) >= 0;
}

int Animator::layerCount() const {
    return EnsureBound() ? static_cast<int>(layers_.size()) : 0;
}

std::string Animator::GetLayerName(int layer) const {
    if (!EnsureBound() || !ValidLayer(layer)) return {};
    return controller_->layers()[static_cast<std::size_t>(layer)].name;
}

// The match is exact and the first of several equal names wins. Neither an absent name nor an
// unbound animator logs a warning.
int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!EnsureBound()) return -1;
    const auto& layers = controller_->layers();
    for (std::size_t l = 0; l < layers.size(); ++l) {
        if (layers[l].name == layerName) return static_cast<int>(l);
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (!EnsureBound() || !ValidLayer(layer)) return 0.0f;
    return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!EnsureBound() || !ValidLayer(layer)) return;
    // Stored as given, without clamping, until the next reset restores the controller's default
    // weight.
    layers_[static_cast<std::size_t>(layer)].weight = weight;
}

// Attaching the same behaviour twice keeps two entries, as duplicates are not looked for.
bool Animator::AddStateBehaviour(std::string_view stateName, std::shared_ptr<StateMachineBehaviour> behaviour) {
    if (!behaviour) return false;
    int layer = 0, state = 0;
    if (!ResolveState(stateName, -1, layer, state)) return false;
    // The name is kept rather than the indices, since Bind must find the state again when another
    // controller is bound. This copies the pointer, so it has to come before the move below.
    addedBehaviours_.emplace_back(std::string(stateName), behaviour);
    behaviours_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)].push_back(std::move(behaviour));
    return true;
}

}  // namespace engine
