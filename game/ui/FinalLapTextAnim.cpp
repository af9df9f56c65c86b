/*
 * Builds one idle tween in Start and plays it on request. The tween holds a scale-up track for
 * each letter, or a single track for the localised title, and all of them run on the same clock,
 * staggered by their start delays. StartAnimation also sets a timer that resets the tween once the
 * title has been up long enough, so callers need not take it away themselves.
 */
#include "game/ui/FinalLapTextAnim.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "engine/core/Transform.h"
#include "game/ui/AnimationScript.h"
#include "game/ui/UiTexts.h"

namespace game {

using ToolScripts::AnimationData;
using ToolScripts::AnimationScript;
using ToolScripts::AnimationType;

namespace {

constexpr float kLetterDelay = 0.5f;   // s of tween time between two letters
constexpr float kFirstDelay = 0.2f;    // s of tween time before the first letter
constexpr float kForeignDelay = 0.5f;  // s of tween time before the localised title

AnimationData ScaleUp(engine::GameObject& object, float delay) {
    AnimationData track;
    track.transform = object.transform();
    track.animationType = AnimationType::Scale;
    track.startValue = engine::Vector3::zero();
    track.destValue = engine::Vector3::one();
    track.localSpace = true;
    track.delayOnStart = delay;
    return track;
}

}  // namespace

void FinalLapTextAnim::Describe(engine::FieldVisitor& v) {
    v.Field("letters", letters);
    v.Field("finalLapTextForeign", finalLapTextForeign);
    v.Field("animationCurve", animationCurve);
    v.Field("animationSpeed", animationSpeed);
    v.Field("waitForSecondsToRemoveText", waitForSecondsToRemoveText);
}

void FinalLapTextAnim::Start() {
    // Read once: the tracks are built for this language and do not follow a later change.
    isEnglish = UiIsEnglish();
    AnimationScript* tween = gameObject()->AddComponent<AnimationScript>();
    tween->animationCurve = animationCurve;
    tween->loopType = ToolScripts::LoopType::Once;
    tween->speedFactor = isEnglish ? animationSpeed : animationSpeed * 0.5f;
    tween->animatePhysics = false;
    // The tween must wait for StartAnimation instead of playing as soon as it is created.
    tween->autoStart = false;
    if (isEnglish) {
        for (std::size_t i = 0; i < letters.size(); ++i) {
            // Empty slots keep their place in the timing. At a speed factor of 5 the third letter
            // starts after (2 * 0.5 + 0.2) / 5 = 0.24 s.
            if (letters[i])
                tween->animations.push_back(ScaleUp(*letters[i], static_cast<float>(i) * kLetterDelay + kFirstDelay));
        }
    } else if (finalLapTextForeign) {
        tween->animations.push_back(ScaleUp(*finalLapTextForeign, kForeignDelay));
    }
    tween_ = tween;
}

// Nine letters at the default settings give (9 * 0.5 + 0.2) / 5 + 2 = 2.94 s. animationSpeed is a
// divisor and must not be zero.
float FinalLapTextAnim::ShowSeconds() const {
    const float a = isEnglish ? static_cast<float>(letters.size()) * kLetterDelay + kFirstDelay : kForeignDelay;
    return a / animationSpeed + waitForSecondsToRemoveText;
}

void FinalLapTextAnim::StartAnimation() {
    // There is no tween before Start has run; nothing plays then, though the timer is still set.
    if (tween_) tween_->StartAnimation();
    engine::Timers::After(
        ShowSeconds(), [this] { ResetAnimation(); }, this);
}

void FinalLapTextAnim::ResetAnimation() {
    if (tween_) tween_->ResetAnimation();
}

}  // namespace game
