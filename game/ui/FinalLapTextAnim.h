#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/AnimationCurve.h"
#include "game/ui/AnimationScript.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// The final-lap title's entrance: in English each letter object scales up in turn, in other
// languages the one localised title does; the title is taken away again a little later.
class FinalLapTextAnim : public engine::Script {
    ENGINE_COMPONENT(FinalLapTextAnim)

public:
    std::vector<engine::Ref<engine::GameObject>> letters;  // the English title's letters, in reading order
    engine::Ref<engine::GameObject> finalLapTextForeign;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float animationSpeed = 5.0f;              // 1/s, the tween's speed factor in English
    float waitForSecondsToRemoveText = 2.0f;  // s the whole title stays up
    bool isEnglish = true;

    FinalLapTextAnim() = default;
    FinalLapTextAnim(const FinalLapTextAnim&) = default;

    void StartAnimation();
    void ResetAnimation();
    ToolScripts::AnimationScript* tween() const { return tween_.get(); }
    // Seconds from StartAnimation to ResetAnimation.
    float ShowSeconds() const;

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;

private:
    engine::Ref<ToolScripts::AnimationScript> tween_;
};

}  // namespace game
