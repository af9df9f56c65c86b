#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game::ToolScripts {

enum class AnimationType { Move = 0, Rotate = 1, Scale = 2 };
enum class LoopType { Loop = 0, PingPong = 1, Once = 2 };
// A track's phase: waiting out its start delay, running, or waiting out its end delay.
enum class AnimState { Started = 0, Running = 1, Finished = 2 };

class AnimationScript;

// One track: one object moved, turned or scaled from startValue to destValue along the owning
// component's curve.
struct AnimationData {
    AnimationScript* _baseScript = nullptr;
    engine::Ref<engine::Transform> transform;
    AnimState _animState = AnimState::Started;
    AnimationType animationType = AnimationType::Move;
    engine::Vector3 startValue, destValue;  // at curve value 0 and 1 (position, Euler degrees or scale)
    engine::Vector3 currentValue;           // the last value applied
    engine::Vector3 _animDistance;          // destValue - startValue, taken at initialisation
    std::function<void()> onAnimationStarted, onAnimationFinished;
    float _animTime = 0.0f;  // normalised, 0 to 1
    int destAnimTime = 1;    // the end run towards: 1 forward, 0 backward
    float timeOffset = 0.0f;
    bool incremental = false;  // Loop only: each cycle continues from where the last ended
    bool useDestValueAsDelta = false;
    bool localSpace = true;
    float delayOnStart = 0.0f;   // s of scaled time held at the start
    float delayOnFinish = 0.0f;  // s of scaled time held at the end
    float _currentDelayTime = 0.0f;
    engine::Ref<engine::Rigidbody> _rigidbody;

    engine::Vector3 Position() const;
    void SetPosition(const engine::Vector3& value);
    engine::Vector3 Rotation() const;
    void SetRotation(const engine::Vector3& value);
    engine::Vector3 Scale() const;
    void SetScale(const engine::Vector3& value);

    void InitTrack(AnimationScript& script, bool physics);
    // Advances by `d` of normalised time; returns the track's time for the step callbacks (0 in a delay).
    float Step(float d);
    void ApplyValue(float v);
    engine::Vector3 Evaluate(float v) const;
    void OnTrackFinished();
    void ResetTrack();

    void Describe(engine::FieldVisitor& v);

private:
    engine::Vector3 ValueOfKind() const;
};

// Advances its tracks together, every frame or every physics step, along one curve.
class AnimationScript : public engine::Script {
    ENGINE_COMPONENT(AnimationScript)

public:
    std::vector<AnimationData> animations;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    LoopType loopType = LoopType::Loop;
    float speedFactor = 1.0f;  // 1/s: a track runs its way in 1 / speedFactor seconds
    bool animatePhysics = false;
    bool autoStart = true;
    bool isPlaying = false;

    AnimationScript() = default;
    AnimationScript(const AnimationScript&) = default;

    void StartAnimation() { isPlaying = true; }
    void StopAnimation() { isPlaying = false; }
    void ResetAnimation();
    // Calls `callback` with the track index whenever a track's time passes `time` (0 to 1).
    void OnAnimationStep(float time, std::function<void(int)> callback);

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Advance(float seconds);

    std::map<float, std::vector<std::function<void(int)>>> stepCallbacks_;
};

}  // namespace game::ToolScripts

namespace engine {
ENGINE_ENUM_NAMES(game::ToolScripts::AnimationType, "Move", "Rotate", "Scale")
ENGINE_ENUM_NAMES(game::ToolScripts::LoopType, "Loop", "PingPong", "Once")
ENGINE_ENUM_NAMES(game::ToolScripts::AnimState, "Started", "Running", "Finished")
}  // namespace engine
