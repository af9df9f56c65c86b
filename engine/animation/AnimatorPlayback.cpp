// The per-update half of Animator: time, transitions, requests, state callbacks and root motion.
#include "engine/animation/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Keeps loop counts far from overflow whatever speed a game sets.
constexpr float kMaxWholeStep = 1.0e6f;

// Splits a normalised time into whole plays and a phase in [0, 1): 2.25 becomes 2 and 0.25, while
// -0.25 becomes -1 and 0.75.
void SetTime(int& cycles, float& phase, float normalizedTime) {
    const float whole = std::floor(Mathf::Clamp(normalizedTime, -kMaxWholeStep, kMaxWholeStep));
    cycles = static_cast<int>(whole);
    phase = normalizedTime - whole;
    // A tiny negative time such as -1e-9 floors to -1 and its phase rounds up to 1.0; it is then
    // moved to the start of the next play, here play 0.
    if (!(phase >= 0.0f && phase < 1.0f)) {
        phase = 0.0f;
        if (normalizedTime > whole) ++cycles;
    }
}

// The share of one play of the clip that root motion takes from this advance. A clip that does
// not loop moves only within its first play.
float RootShare(bool loop, float advance, float before, float after) {
    // Going from 0.9 to 1.2, a looping clip gives 0.3, but one that does not loop gives just the
    // 0.1 left before its end.
    if (loop) return advance;
    return Mathf::Clamp01(after) - Mathf::Clamp01(before);
}

}  // namespace

// Runs the layers in order, then turns layer 0's root motion into world-space deltas for MoveRoot.
// While updating_ is set, a nested Update from a callback returns at once, so time cannot advance
// twice.
void Animator::Update(float deltaTime) {
    if (updating_ || !EnsureBound()) return;
    updating_ = true;
    RootMotion root;
    for (int layer = 0; layer < static_cast<int>(layers_.size()); ++layer) {
        UpdateLayer(layer, deltaTime, layer == 0 ? &root : nullptr);
    }
    const Quaternion rotation = transform() ? transform()->rotation() : Quaternion::identity();
    deltaPosition_ = rotation * root.move;
    // The local turn is conjugated with the object's rotation because deltaRotation_ is applied
    // from the left: deltaRotation_ * rotation then equals rotation * root.turn.
    const bool turns = root.turn.x != 0.0f || root.turn.y != 0.0f || root.turn.z != 0.0f;
    // Exactly identity without a turn, so that no rounding creeps into the object's rotation.
    deltaRotation_ =
        turns ? (rotation * root.turn * Quaternion::Inverse(rotation)).normalized() : Quaternion::identity();
    MoveRoot();
    updating_ = false;
}

// The order matters: a request is applied before time moves, and transitions are tested after it,
// since exit times compare the clock before and after the step.
void Animator::UpdateLayer(int layer, float deltaTime, RootMotion* rootMotion) {
    Layer& run = layers_[static_cast<std::size_t>(layer)];
    if (!run.entered) {
        run.entered = true;
        Notify(layer, run.current, Callback::Enter);
    }
    bool jumped = false;
    if (run.pending) {
        // Copied and cleared before it is applied, so a request stored by a callback meanwhile is
        // kept for the next update.
        const Request request = *run.pending;
        run.pending.reset();
        jumped = ApplyRequest(layer, request);
    }
    if (!jumped) Advance(layer, deltaTime * speed, rootMotion);
    // A running blend blocks further transitions, even Any State ones, but one that has just
    // completed in Advance lets another start in the same update.
    if (!run.inTransition) EvaluateTransitions(layer);
    Notify(layer, run.current, Callback::Update);
    if (run.inTransition) Notify(layer, run.next, Callback::Update);
}

// Returns true when the request took effect, and the layer then skips its advance for this update;
// false means it already plays or blends towards the target and carries on.
bool Animator::ApplyRequest(int layer, const Request& request) {
    Layer& run = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& target =
        controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(request.state)];

    if (!request.crossFade) {
        if (run.inTransition) {
            // Play cuts the blend: the state being blended into stops.
            const Clock abandoned = run.next;
            run.inTransition = false;
            run.next = Clock{};
            Notify(layer, abandoned, Callback::Exit);
        } else if (run.current.state == request.state && !request.timeGiven) {
            return false;  // already playing: carry on
        }
        if (run.current.state == request.state) {
            if (request.timeGiven) {
                SetTime(run.current.cycles, run.current.phase, request.time);
                // EvaluateTransitions runs next without an advance, so the previous position must
                // match the new one or the jump could count as crossing an exit time.
                run.current.prevCycles = run.current.cycles;
                run.current.prevPhase = run.current.phase;
            }
        } else {
            SwitchTo(layer, request.state, request.time);
        }
        return true;
    }

    if (run.inTransition) {
        if (run.next.state == request.state) return false;  // already blending there
        EndTransitionEarly(layer);
    }
    // An offset in seconds becomes a fraction of the target clip: 0.5 s into a 2 s clip is 0.25.
    const float offset = request.fixedOffset ? request.time / target.length : request.time;
    // Looked up only now, because EndTransitionEarly may have made the former destination the
    // current state.
    const AnimatorState& source = StateOf(layer, run.current);
    const float seconds = request.fixedDuration ? request.duration : request.duration * source.length;
    // Written as a negation so that NaN switches at once too; Advance divides by the duration, so
    // a blend needs one above zero.
    if (!(seconds > 0.0f)) {
        SwitchTo(layer, request.state, offset);
        return true;
    }
    AnimatorTransitionInfo info;
    info.nameHash = AnimatorHash(source.name + " -> " + target.name);
    info.fullPathHash = AnimatorHash(source.fullPath + " -> " + target.fullPath);
    StartTransition(layer, request.state, offset, seconds, info);
    return true;
}

// Moves the clock by step seconds and returns the advance in plays of the clip, negative when
// running backwards. The old position is kept for CrossedExitTime.
float Animator::AdvanceClock(Clock& clock, const AnimatorState& state, float step) const {
    clock.prevCycles = clock.cycles;
    clock.prevPhase = clock.phase;
    // With a multiplier of 1, 0.5 s at speed 2 in a 4 s clip is 0.25 plays; from phase 0.9 that
    // adds one cycle and leaves phase 0.15.
    float advance = step * state.speed * SpeedMultiplierOf(state) / state.length;
    // A NaN would have no defined conversion to an integer below, so the clock stands still for
    // this step instead.
    if (!std::isfinite(advance)) advance = 0.0f;
    const float total = clock.phase + advance;
    const float whole = std::floor(Mathf::Clamp(total, -kMaxWholeStep, kMaxWholeStep));
    // Summed in 64 bits so the count cannot overflow; the bound of 2^30 also leaves room for the
    // increment below.
    const long long cycles = static_cast<long long>(clock.cycles) + static_cast<long long>(whole);
    clock.cycles = static_cast<int>(std::clamp<long long>(cycles, -(1LL << 30), 1LL << 30));
    clock.phase = total - whole;
    if (!(clock.phase >= 0.0f && clock.phase < 1.0f)) {
        // Rounding at a boundary (or a step beyond the clamp): land on the start of a play.
        clock.phase = 0.0f;
        if (total > whole) ++clock.cycles;
    }
    return advance;
}

// Advances the current state and, during a blend, the next one too, and mixes their root motion in
// the object's local frame.
void Animator::Advance(int layer, float step, RootMotion* rootMotion) {
    Layer& run = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& current = StateOf(layer, run.current);
    const float before = run.current.NormalizedTime();
    const float advance = AdvanceClock(run.current, current, step);
    const float share = RootShare(current.loop, advance, before, run.current.NormalizedTime());
    Vector3 move = current.rootPosition * share;
    Quaternion turn = Quaternion::identity();
    // Without a turn the rotation stays the exact identity, which Update relies on when it
    // compares with zero.
    if (current.rootRotationAngle != 0.0f) {
        turn = Quaternion::AngleAxis(current.rootRotationAngle * share, current.rootRotationAxis);
    }

    if (run.inTransition) {
        const AnimatorState& next = StateOf(layer, run.next);
        const float nextBefore = run.next.NormalizedTime();
        const float nextAdvance = AdvanceClock(run.next, next, step);
        const float nextShare = RootShare(next.loop, nextAdvance, nextBefore, run.next.NormalizedTime());
        // The absolute step lets a blend finish even when the animator runs backwards: 0.1 s
        // either way adds 0.25 to a 0.4 s blend. A speed of 0 holds it.
        run.progress += std::fabs(step) / run.durationSeconds;
        const float weight = Mathf::Clamp01(run.progress);
        move = Vector3::Lerp(move, next.rootPosition * nextShare, weight);
        if (current.rootRotationAngle != 0.0f || next.rootRotationAngle != 0.0f) {
            const Quaternion nextTurn =
                Quaternion::AngleAxis(next.rootRotationAngle * nextShare, next.rootRotationAxis);
            turn = Quaternion::Slerp(turn, nextTurn, weight);
        }
        // Comes after the mixing, which reads both clocks. The new current clock keeps its
        // previous position, so EvaluateTransitions can still see an exit time it crossed in this
        // step.
        if (run.progress >= 1.0f) CompleteTransition(layer);
    }
    if (rootMotion) {
        rootMotion->move = move;
        rootMotion->turn = turn;
    }
}

// Tells whether the last step passed the exit time. The start is excluded and the end included, so
// a time landed on exactly does not fire again on the next step.
bool Animator::CrossedExitTime(const Clock& clock, float exitTime) {
    // Positions measured from the start of the play the update began in.
    const float before = clock.prevPhase;
    const float after = static_cast<float>(clock.cycles - clock.prevCycles) + clock.phase;
    if (!(after > before)) return false;
    if (exitTime < 1.0f) {
        // Below 1 the exit time comes round once per play.
        const float first = exitTime > before ? exitTime : exitTime + 1.0f;
        // For a step from 0.9 to 1.1, an exit time of 0.05 is due at 1.05 and counts, while 0.5 is
        // due at 1.5 and does not. An exit time of 0 first comes round at the end of a play that
        // began at phase 0.
        return first <= after;
    }
    // From 1 upwards the exit time counts from the state's time zero and does not repeat: 2.5 with
    // 2 plays behind it lies at 0.5 here.
    const float point = exitTime - static_cast<float>(clock.prevCycles);
    return before < point && point <= after;
}

// An empty condition list holds, which leaves the exit time, if there is one, as the sole test.
bool Animator::ConditionsHold(const AnimatorStateTransition& transition) const {
    const auto& parameters = controller_->parameters();
    for (const AnimatorCondition& condition : transition.conditions) {
        const Value& value = values_[static_cast<std::size_t>(condition.parameter)];
        const bool isInt = parameters[static_cast<std::size_t>(condition.parameter)].type == AnimatorParameterType::Int;
        const float number = isInt ? static_cast<float>(value.i) : value.f;
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                holds = value.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !value.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < condition.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == condition.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = number != condition.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Takes at most one transition: Any State ones are tried first, then those of the current state,
// and the first ready one in list order wins.
void Animator::EvaluateTransitions(int layer) {
    const AnimatorControllerLayer& data = controller_->layers()[static_cast<std::size_t>(layer)];
    Layer& run = layers_[static_cast<std::size_t>(layer)];
    const AnimatorStateTransition* taken = nullptr;
    auto ready = [&](const AnimatorStateTransition& transition) {
        if (transition.hasExitTime && !CrossedExitTime(run.current, transition.exitTime)) return false;
        return ConditionsHold(transition);
    };
    for (const int index : data.anyStateTransitions) {
        const AnimatorStateTransition& transition = data.transitions[static_cast<std::size_t>(index)];
        // Otherwise an Any State transition whose condition stays true would keep restarting its
        // own destination.
        if (transition.to == run.current.state && !transition.canTransitionToSelf) continue;
        if (ready(transition)) {
            taken = &transition;
            break;
        }
    }
    if (!taken) {
        for (const int index : data.transitionsFrom[static_cast<std::size_t>(run.current.state)]) {
            const AnimatorStateTransition& transition = data.transitions[static_cast<std::size_t>(index)];
            if (ready(transition)) {
                taken = &transition;
                break;
            }
        }
    }
    if (!taken) return;

    // Triggers are used up only by the transition that is taken. They are cleared before the
    // callbacks below run, so an Enter handler can set one again for later.
    for (const AnimatorCondition& condition : taken->conditions) {
        if (controller_->parameters()[static_cast<std::size_t>(condition.parameter)].type ==
            AnimatorParameterType::Trigger) {
            values_[static_cast<std::size_t>(condition.parameter)].b = false;
        }
    }
    const AnimatorState& source = StateOf(layer, run.current);
    const float seconds = taken->fixedDuration ? taken->duration : taken->duration * source.length;
    if (!(seconds > 0.0f)) {
        SwitchTo(layer, taken->to, taken->offset);
        return;
    }
    AnimatorTransitionInfo info;
    info.nameHash = taken->nameHash;
    info.fullPathHash = taken->fullPathHash;
    info.userNameHash = taken->userNameHash;
    info.anyState = taken->from == AnimatorStateTransition::kAnyState;
    StartTransition(layer, taken->to, taken->offset, seconds, info);
}

// Starts the destination's clock beside the current one, which keeps playing. Enter is sent last,
// once the layer's blend data is complete.
void Animator::StartTransition(int layer, int state, float offset, float durationSeconds,
                               const AnimatorTransitionInfo& info) {
    Layer& run = layers_[static_cast<std::size_t>(layer)];
    run.next = Clock{};
    run.next.state = state;
    SetTime(run.next.cycles, run.next.phase, offset);
    run.next.prevCycles = run.next.cycles;
    run.next.prevPhase = run.next.phase;
    run.inTransition = true;
    run.progress = 0.0f;
    run.durationSeconds = durationSeconds;
    run.transition = info;
    Notify(layer, run.next, Callback::Enter);
}

void Animator::SwitchTo(int layer, int state, float normalizedTime) {
    // An instant switch: the old state exits before the new one enters.
    Layer& run = layers_[static_cast<std::size_t>(layer)];
    // Kept as a copy because the Exit callback reports where the old state stopped, after current
    // has been overwritten.
    const Clock old = run.current;
    run.current = Clock{};
    run.current.state = state;
    SetTime(run.current.cycles, run.current.phase, normalizedTime);
    run.current.prevCycles = run.current.cycles;
    run.current.prevPhase = run.current.phase;
    Notify(layer, old, Callback::Exit);
    Notify(layer, layers_[static_cast<std::size_t>(layer)].current, Callback::Enter);
}

// The destination becomes current with its clock as it stands and gets no second Enter, because
// StartTransition already sent one.
void Animator::CompleteTransition(int layer) {
    Layer& run = layers_[static_cast<std::size_t>(layer)];
    const Clock old = run.current;
    run.current = run.next;
    run.next = Clock{};
    run.inTransition = false;
    run.progress = 0.0f;
    run.transition = AnimatorTransitionInfo{};
    Notify(layer, old, Callback::Exit);
}

void Animator::EndTransitionEarly(int layer) {
    // A new cross-fade cuts the blend short; the side that weighs more stays.
    Layer& run = layers_[static_cast<std::size_t>(layer)];
    // At progress 0.6 the destination stays and the source exits; at 0.3 it is the other way
    // round. Either way one state is left to blend from.
    if (run.progress >= 0.5f) {
        CompleteTransition(layer);
        return;
    }
    const Clock abandoned = run.next;
    run.next = Clock{};
    run.inTransition = false;
    run.progress = 0.0f;
    run.transition = AnimatorTransitionInfo{};
    Notify(layer, abandoned, Callback::Exit);
}

void Animator::Notify(int layer, const Clock& clock, Callback callback) {
    if (clock.state < 0) return;
    const auto& attached = behaviours_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(clock.state)];
    if (attached.empty()) return;
    // Behaviours may attach more behaviours while they run.
    const auto behaviours = attached;
    const AnimatorStateInfo info = InfoOf(layer, clock);
    for (const auto& behaviour : behaviours) {
        switch (callback) {
            case Callback::Enter:
                behaviour->OnStateEnter(*this, info, layer);
                break;
            case Callback::Update:
                behaviour->OnStateUpdate(*this, info, layer);
                break;
            case Callback::Exit:
                behaviour->OnStateExit(*this, info, layer);
                break;
        }
    }
}

// Offers the motion to the scripts first; the built-in motion follows if applyRootMotion is set
// and no active IAnimatorMoveHandler was found.
void Animator::MoveRoot() {
    GameObject* object = gameObject();
    if (!object) return;
    // The scripts as they are before any of them runs (a handler may add or remove scripts), in a
    // buffer kept between frames; taken out while in use in case a handler moves the root again.
    std::vector<Ref<Script>> scripts;
    scripts.swap(moveScripts_);
    scripts.clear();
    // Settled before any script runs, so a handler that disables itself in OnAnimatorMove still
    // holds back the built-in motion this time.
    bool handled = false;
    for (const auto& component : object->components()) {
        if (component->destroying() || !component->isScript()) continue;
        auto* script = static_cast<Script*>(component.get());
        scripts.emplace_back(script);
        if (script->isActiveAndEnabled() && ComponentIs<IAnimatorMoveHandler>(script)) handled = true;
    }
    for (const Ref<Script>& ref : scripts) {
        // An earlier script in the list may have destroyed or disabled this one, so both are
        // checked right before the call.
        Script* script = ref.get();
        if (script && script->isActiveAndEnabled()) script->OnAnimatorMove();
    }
    moveScripts_.swap(scripts);
    if (applyRootMotion && !handled) ApplyBuiltinRootMotion();
}

void Animator::ApplyBuiltinRootMotion() {
    Transform* target = transform();
    if (!target) return;
    const bool moves = deltaPosition_.x != 0.0f || deltaPosition_.y != 0.0f || deltaPosition_.z != 0.0f;
    // A zero vector part means no turn, and Update stores the exact identity in that case, so no
    // tolerance is needed.
    const bool turns = deltaRotation_.x != 0.0f || deltaRotation_.y != 0.0f || deltaRotation_.z != 0.0f;
    if (!moves && !turns) return;  // leave the transform (and its change epoch) alone
    if (moves && turns) {
        target->SetPositionAndRotation(target->position() + deltaPosition_, deltaRotation_ * target->rotation());
    } else if (moves) {
        target->SetPosition(target->position() + deltaPosition_);
    } else {
        target->SetRotation(deltaRotation_ * target->rotation());
    }
}

}  // namespace engine
