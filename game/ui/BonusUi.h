#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

namespace ToolScripts {
class AnimationScript;
}

// The two seconds before a bonus race: a loading bar fills, the bonus title pops in letter by
// letter (a localised text outside English) and the level title rises into place; then the race
// flow is called back.
class BonusLoadingUi : public engine::Script {
    ENGINE_COMPONENT(BonusLoadingUi)

public:
    engine::Ref<engine::RectTransform> loadingBar;
    float barWidth = 0.0f, barHeight = 0.0f;                    // px: the bar's laid-out size, taken at creation
    float loadingDuration = 2.0f;                               // s before the callback
    std::vector<engine::Ref<engine::GameObject>> bonusLetters;  // the English title, letter by letter
    engine::AnimationCurve bonusAnimCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<engine::GameObject> levelText;  // the English level title
    float animationSpeed = 2.0f;                // 1/s: the tweens' speed factor before the language's scaling
    engine::Ref<engine::GameObject> bonusTextForeign, levelTextForeign;
    bool isEnglish = true;

    BonusLoadingUi() = default;
    BonusLoadingUi(const BonusLoadingUi&) = default;

    void StartLoading(std::function<void()> callback);
    // The callback's end of the screen: the object goes off.
    void Hide();

    void Describe(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void TakeBarSize();
    engine::Routine FillRoutine(std::function<void()> callback);
    void SetUpLetters();
    void SetUpLevelTitle();

    bool sized_ = false;
    bool hasTitleTarget_ = false;
    engine::Vector3 titleTarget_;  // where the level title rises to
    engine::RoutineHandle fill_;
    engine::Ref<ToolScripts::AnimationScript> letterTween_, titleTween_;
};

// After a bonus race: the gold collected, the exit and, while a rewarded video is ready, the
// race-again button.
class BonusFinishUi : public engine::Script {
    ENGINE_COMPONENT(BonusFinishUi)

public:
    engine::Ref<engine::Text> goldCount;
    engine::Ref<engine::GameObject> raceAgainButton;
    std::vector<engine::Ref<engine::GameObject>> bonusLetters;  // the English title's letter pictures
    engine::Ref<engine::GameObject> levelImage;                 // the English level title picture
    engine::Ref<engine::GameObject> bonusTextForeign, levelTextForeign;

    BonusFinishUi() = default;
    BonusFinishUi(const BonusFinishUi&) = default;

    void SetupPanel(int gold);
    void Hide();
    void ExitButtonClicked();
    void RaceAgainButtonClicked();

    void Describe(engine::FieldVisitor& v) override;
};

}  // namespace game
