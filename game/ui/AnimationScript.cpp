/*
 * Moves, turns or scales transforms along tracks that share one curve, loop type and speed. Start
 * prepares the tracks; after that Advance, called from Update or FixedUpdate, steps each one,
 * writes its new value and fires the step callbacks whose time was passed. A track's progress lies
 * between 0 and 1, and its state decides whether it waits out a delay or runs. InitTrack has to
 * come before Step, which reads the curve through the script pointer set there.
 */
#include "game/ui/AnimationScript.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace game::ToolScripts {

using engine::Vector3;

namespace {

// Per-axis a / b, 0 where b is 0 (a flattened axis).
Vector3 Ratio(const Vector3& a, const Vector3& b) {
    auto part = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
    return {part(a.x, b.x), part(a.y, b.y), part(a.z, b.z)};
}

}  // namespace

// ---- Track values -------------------------------------------------------------------------------

Vector3 AnimationData::Position() const {
    return localSpace ? transform->localPosition() : transform->position();
}

// Without a body the value goes straight to the transform. MovePosition takes a world position, so
// with a body a local value has to be converted first.
void AnimationData::SetPosition(const Vector3& value) {
    engine::Transform& t = *transform;
    if (!_rigidbody) {
        localSpace ? t.SetLocalPosition(value) : t.SetPosition(value);
        return;
    }
    if (!localSpace) {
        _rigidbody->MovePosition(value);
        return;
    }
    // The local offset taken into world space: scaled per axis, turned by the parent's rotation.
    const Vector3 offset = Vector3::Scale(value - t.localPosition(), Ratio(t.lossyScale(), t.localScale()));
    // World rotation is the parent's times the local one, so the inverse local rotation cancels
    // the latter and leaves the parent's. Under an unrotated parent of scale 2, a step from local
    // x 1 to 3 becomes a world offset of 4.
    const engine::Quaternion parent = t.rotation() * engine::Quaternion::Inverse(t.localRotation());
    _rigidbody->MovePosition(t.position() + parent * offset);
}

Vector3 AnimationData::Rotation() const {
    return localSpace ? transform->localEulerAngles() : transform->eulerAngles();
}

void AnimationData::SetRotation(const Vector3& value) {
    engine::Transform& t = *transform;
    if (!_rigidbody) {
        localSpace ? t.SetLocalEulerAngles(value) : t.SetEulerAngles(value);
        return;
    }
    // MoveRotation takes a world rotation. For a world-space track the current angles cancel out
    // and the value itself remains; for a local one the change in local angles is added to the
    // world angles.
    _rigidbody->MoveRotation(engine::Quaternion::Euler(t.eulerAngles() + (value - Rotation())));
}

Vector3 AnimationData::Scale() const {
    return localSpace ? transform->localScale() : transform->lossyScale();
}

void AnimationData::SetScale(const Vector3& value) {
    engine::Transform& t = *transform;
    // Only the local scale can be set, so a world scale is divided by what the parents contribute:
    // under a parent of scale 2, a world value of 6 is written as 3.
    t.SetLocalScale(localSpace ? value : Vector3::Scale(value, Ratio(t.localScale(), t.lossyScale())));
    if (_rigidbody) _rigidbody->WakeUp();
}

Vector3 AnimationData::ValueOfKind() const {
    switch (animationType) {
        case AnimationType::Move:
            return Position();
        case AnimationType::Rotate:
            return Rotation();
        case AnimationType::Scale:
            return Scale();
    }
    return {};
}

// ---- Track steps --------------------------------------------------------------------------------

void AnimationData::InitTrack(AnimationScript& script, bool physics) {
    _baseScript = &script;
    // Kept because an incremental loop overwrites startValue before it needs the distance. The
    // shift further down moves both ends equally and leaves it valid.
    _animDistance = destValue - startValue;
    if (physics && transform) {
        engine::GameObject* object = transform->gameObject();
        engine::Rigidbody* body = object->GetComponent<engine::Rigidbody>();
        if (!body) body = object->AddComponent<engine::Rigidbody>();
        // Gravity is turned off and the body made kinematic so that the track alone drives it,
        // whether the body was found or just added.
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
        _rigidbody = body;
    }
    // With start 0 and destination 5, an object now at 2 runs from 2 to 7. The base is added to
    // the fields themselves, so a second call would shift the track again.
    if (useDestValueAsDelta && transform) {
        const Vector3 base = ValueOfKind();
        startValue += base;
        destValue += base;
    }
    _animTime = timeOffset;
    destAnimTime = 1;
}

// Returns the progress that Advance matches callbacks against, or 0 while a delay holds the track.
// Delays add up the same scaled d as the progress, so at a speed factor of 2 a delay of 1 lasts
// half a second.
float AnimationData::Step(float d) {
    const engine::AnimationCurve& curve = _baseScript->animationCurve;
    switch (_animState) {
        case AnimState::Started:
            if (_currentDelayTime < delayOnStart) {
                _currentDelayTime += d;
                ApplyValue(curve.Evaluate(0.0f));
                return 0.0f;
            }
            if (onAnimationStarted) onAnimationStarted();
            _currentDelayTime = 0.0f;
            // The step that ends a delay only changes state; progress moves from the next step on.
            _animState = AnimState::Running;
            break;
        case AnimState::Running:
            // Clamping makes the last step land exactly on 0 or 1, as 0.95 plus 0.1 becomes 1,
            // which is what lets the next line compare floats for equality.
            _animTime = engine::Mathf::Clamp01(destAnimTime == 0 ? _animTime - d : _animTime + d);
            if (_animTime == static_cast<float>(destAnimTime)) OnTrackFinished();
            break;
        // Reached only after the forward half of a ping-pong: the track holds its end value for
        // delayOnFinish, then runs back towards 0.
        case AnimState::Finished:
            if (_currentDelayTime < delayOnFinish) {
                _currentDelayTime += d;
                ApplyValue(curve.Evaluate(1.0f));
                return 0.0f;
            }
            _currentDelayTime = 0.0f;
            _animState = AnimState::Running;
            break;
    }
    ApplyValue(curve.Evaluate(_animTime));
    return _animTime;
}

Vector3 AnimationData::Evaluate(float v) const {
    return startValue + (destValue - startValue) * v;  // unclamped: a curve may overshoot
}

void AnimationData::ApplyValue(float v) {
    currentValue = Evaluate(v);
    if (!transform) return;
    switch (animationType) {
        case AnimationType::Move:
            SetPosition(currentValue);
            break;
        case AnimationType::Rotate:
            SetRotation(currentValue);
            break;
        case AnimationType::Scale:
            SetScale(currentValue);
            break;
    }
}

void AnimationData::OnTrackFinished() {
    if (onAnimationFinished) onAnimationFinished();
    switch (_baseScript->loopType) {
        case LoopType::Once:
            break;
        case LoopType::PingPong: {
            const bool forward = destAnimTime == 1;
            // Turning back at 1 waits as Finished; arriving at 0 begins again as Started, with its
            // delay and its started callback.
            destAnimTime = forward ? 0 : 1;
            _animState = forward ? AnimState::Finished : AnimState::Started;
            break;
        }
        case LoopType::Loop:
            _animTime = 0.0f;
            _animState = AnimState::Started;
            if (incremental) {
                // Remainder with the dividend's sign, so a full turn starts again at 0.
                startValue = {std::fmod(destValue.x, 360.0f), std::fmod(destValue.y, 360.0f),
                              std::fmod(destValue.z, 360.0f)};
                // A track from 0 to 90 goes on from 90 to 180, 180 to 270 and 270 to 360, then
                // starts again at 0.
                destValue = startValue + _animDistance;
            }
            break;
    }
}

void AnimationData::ResetTrack() {
    _animTime = 0.0f;
    _currentDelayTime = 0.0f;
    _animState = AnimState::Started;
    // Before InitTrack there is no script to take a curve from, so the plain start value is
    // applied.
    ApplyValue(_baseScript ? _baseScript->animationCurve.Evaluate(0.0f) : 0.0f);
}

void AnimationData::Describe(engine::FieldVisitor& v) {
    v.Field("transform", transform);
    v.Field("animationType", animationType);
    v.Field("startValue", startValue);
    v.Field("destValue", destValue);
    v.Field("timeOffset", timeOffset);
    v.Field("incremental", incremental);
    v.Field("useDestValueAsDelta", useDestValueAsDelta);
    v.Field("localSpace", localSpace);
    v.Field("delayOnStart", delayOnStart);
    v.Field("delayOnFinish", delayOnFinish);
}

// ---- Component ----------------------------------------------------------------------------------

void AnimationScript::Describe(engine::FieldVisitor& v) {
    v.Field("animations", animations);
    v.Field("animationCurve", animationCurve);
    v.Field("loopType", loopType);
    v.Field("speedFactor", speedFactor);
    v.Field("animatePhysics", animatePhysics);
    v.Field("autoStart", autoStart);
}

void AnimationScript::Start() {
    isPlaying = false;
    for (AnimationData& track : animations) track.InitTrack(*this, animatePhysics);
    // Playing begins only once all tracks are prepared, and a value given to isPlaying before
    // Start is replaced by autoStart.
    isPlaying = autoStart;
}

void AnimationScript::Update() {
    if (isPlaying && !animatePhysics) Advance(engine::Time::deltaTime());
}

// Update and FixedUpdate test animatePhysics in opposite ways, so a track is never advanced by
// both. The flag should be set before Start, where the bodies are fetched or added.
void AnimationScript::FixedUpdate() {
    if (isPlaying && animatePhysics) Advance(engine::Time::fixedDeltaTime());
}

void AnimationScript::Advance(float seconds) {
    const float d = speedFactor * seconds;
    for (std::size_t i = 0; i < animations.size(); ++i) {
        const float t = animations[i].Step(d);
        const float from = engine::Mathf::Clamp01(t - d);
        // The window leaves out its lower end and includes its upper one, so neighbouring steps do
        // not fire a callback twice. With progress at 0.5 after a step of 0.1, a callback at 0.45
        // or 0.5 fires, while one at 0.4 belonged to the step before.
        for (auto it = stepCallbacks_.upper_bound(from); it != stepCallbacks_.end() && it->first <= t; ++it) {
            for (const auto& callback : it->second) callback(static_cast<int>(i));
        }
    }
}

// Callbacks with the same time share one list and run in the order they were added; each receives
// the index of the track that passed the time.
void AnimationScript::OnAnimationStep(float time, std::function<void(int)> callback) {
    stepCallbacks_[time].push_back(std::move(callback));
}

// Stops playback before rewinding; the tracks then rest at their start until isPlaying is set
// again.
void AnimationScript::ResetAnimation() {
    isPlaying = false;
    for (AnimationData& track : animations) track.ResetTrack();
}

}  // namespace game::ToolScripts
