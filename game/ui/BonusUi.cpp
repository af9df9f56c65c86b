/*
 * Runs the screen before a bonus race and the panel after it. StartLoading empties the bar, starts
 * a routine that widens it frame by frame and at the end calls back, then builds two one-shot
 * tweens: one scales the bonus title in, the other raises the level title. The tweens are
 * components added to the panel's own object for each loading, so the previous pair is switched
 * off and destroyed first. The language is read before both set-up steps, which depend on it. The
 * finish panel only switches objects by language and passes its clicks on.
 */
#include "game/ui/BonusUi.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/race/GameManager.h"
#include "game/services/AdPlacements.h"
#include "game/ui/AnimationScript.h"
#include "game/ui/UiManagerNew.h"
#include "game/ui/UiTexts.h"

#include <algorithm>
#include <string>
#include <utility>

namespace game {

using ToolScripts::AnimationData;
using ToolScripts::AnimationScript;
using ToolScripts::AnimationType;
using ToolScripts::LoopType;

namespace {

// Tween time (before the speed factor) before the first English letter and between two letters.
constexpr float kFirstLetterDelay = 0.2f;
constexpr float kLetterDelay = 0.5f;
constexpr float kForeignTitleDelay = 0.2f;
// Tween time before the level title rises, in English and otherwise.
constexpr float kEnglishTitleDelay = 4.0f;
// With animationSpeed at 2 the English title waits 4 / 3 = 1.33 s and rises in 0.33 s; the other
// waits 1.5 / 2 = 0.75 s and rises in 0.5 s. Both arrive within the default two seconds of
// loading.
constexpr float kForeignLevelDelay = 1.5f;
// The level title starts this many half-heights of the UI camera's view below the screen centre.
constexpr float kBelowScreen = 1.1f;
// The bar is full after this much of the loading, in seconds.
constexpr float kBarFullSeconds = 1.0f;

// The track ends at a local scale of one, whatever scale the object had before.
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

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// An orthographic size is half the view's height. Without any camera the result is 0, and the
// level title then starts at the panel's own position.
float UiViewHalfHeight() {
    const UiManagerNew* panels = UiManagerNew::Instance();
    if (panels && panels->uiCamera) return panels->uiCamera->orthographicSize;
    const engine::Camera* main = engine::Camera::main();
    return main ? main->orthographicSize : 0.0f;
}

}  // namespace

// ---- Loading ------------------------------------------------------------------------------------

void BonusLoadingUi::Describe(engine::FieldVisitor& v) {
    // The bar's size and isEnglish are left out, as they are worked out at run time.
    v.Field("loadingBar", loadingBar);
    v.Field("loadingDuration", loadingDuration);
    v.Field("bonusLetters", bonusLetters);
    v.Field("bonusAnimCurve", bonusAnimCurve);
    v.Field("levelText", levelText);
    v.Field("animationSpeed", animationSpeed);
    v.Field("bonusTextForeign", bonusTextForeign);
    v.Field("levelTextForeign", levelTextForeign);
}

void BonusLoadingUi::Awake() {
    TakeBarSize();
}

// The size has to be read before StartLoading first sets the width to 0; read later, the full
// width would be 0 and the bar would stay empty. Without a bar sized_ stays false, so a later call
// can still measure one.
void BonusLoadingUi::TakeBarSize() {
    if (sized_ || !loadingBar) return;
    const engine::Vector2 size = loadingBar->size();
    barWidth = size.x;
    barHeight = size.y;
    sized_ = true;
}

void BonusLoadingUi::StartLoading(std::function<void()> callback) {
    gameObject()->SetActive(true);
    TakeBarSize();
    if (loadingBar) {
        loadingBar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 0.0f);
        loadingBar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, barHeight);
    }
    // A loading started anew calls back once, at its own end.
    StopRoutine(fill_);
    // The callback is moved into the routine's own parameter and so lives as long as the routine
    // does.
    fill_ = StartRoutine(FillRoutine(std::move(callback)));
    isEnglish = UiIsEnglish();
    SetShown(bonusTextForeign.get(), !isEnglish);
    SetShown(levelTextForeign.get(), !isEnglish);
    SetShown(levelText.get(), isEnglish);
    // The last loading's tweens would go on applying their end values over the new ones.
    for (engine::Ref<AnimationScript>* old : {&letterTween_, &titleTween_}) {
        if (*old) {
            (*old)->SetEnabled(false);  // at once: the destroy only lands at the frame's end
            engine::Destroy(old->get());
        }
        *old = nullptr;
    }
    SetUpLetters();
    SetUpLevelTitle();
}

// The width follows the seconds elapsed, capped at one: after 0.25 s the bar is a quarter full,
// and with the default duration of 2 s it is full halfway and stays so. A duration under a second
// ends before the bar is full.
engine::Routine BonusLoadingUi::FillRoutine(std::function<void()> callback) {
    float remaining = loadingDuration;
    while (true) {
        remaining -= engine::Time::deltaTime();
        const float filled = std::min(loadingDuration - remaining, kBarFullSeconds);
        if (loadingBar)
            loadingBar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, barWidth * filled);
        // Tested after the width is set, so the last step is drawn too. A duration of zero ends on
        // the first pass.
        if (remaining <= 0.0f) break;
        co_await engine::NextFrame();
    }
    if (callback) callback();
}

// The tween is not started here: autoStart keeps its default of true.
void BonusLoadingUi::SetUpLetters() {
    AnimationScript* tween = gameObject()->AddComponent<AnimationScript>();
    tween->animationCurve = bonusAnimCurve;
    tween->loopType = LoopType::Once;
    // Outside English one title stands for all the letters and grows at half speed, over 1 s
    // instead of 0.5 s when animationSpeed is 2.
    tween->speedFactor = isEnglish ? animationSpeed : animationSpeed * 0.5f;
    tween->animatePhysics = false;
    if (isEnglish) {
        for (std::size_t i = 0; i < bonusLetters.size(); ++i) {
            // The delay goes by the slot's index, so an empty slot leaves a pause and the later
            // letters keep their times.
            if (bonusLetters[i])
                tween->animations.push_back(
                    ScaleUp(*bonusLetters[i], static_cast<float>(i) * kLetterDelay + kFirstLetterDelay));
        }
    } else if (bonusTextForeign) {
        // Shrunk at once, so the title is not seen at its former size before the tween first
        // applies a value.
        bonusTextForeign->transform()->SetLocalScale(engine::Vector3::zero());
        tween->animations.push_back(ScaleUp(*bonusTextForeign, kForeignTitleDelay));
    }
    letterTween_ = tween;
}

void BonusLoadingUi::SetUpLevelTitle() {
    // Needed in every language, because the English title's place is also the target for the
    // localised one.
    if (!levelText) return;
    // Taken once: outside English the English title stays lowered, and a later loading would
    // otherwise rise to where the last one started.
    if (!hasTitleTarget_) {
        titleTarget_ = levelText->transform()->position();
        hasTitleTarget_ = true;
    }
    const engine::Vector3 target = titleTarget_;
    // Measured along the panel's own up axis. With a half-height of 5 the title starts 5.5 units
    // below the panel's position, just past the lower edge if the panel is centred in the view.
    const engine::Vector3 below = transform()->position() - transform()->up() * (UiViewHalfHeight() * kBelowScreen);
    levelText->transform()->SetPosition(below);
    if (levelTextForeign) levelTextForeign->transform()->SetPosition(below);
    engine::GameObject* rising = isEnglish ? levelText.get() : levelTextForeign.get();
    // The title for this language may be unassigned; titleTween_ then stays null, as StartLoading
    // left it.
    if (!rising) return;

    AnimationScript* tween = gameObject()->AddComponent<AnimationScript>();
    tween->animationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    tween->loopType = LoopType::Once;
    tween->speedFactor = isEnglish ? animationSpeed * 1.5f : animationSpeed;
    tween->animatePhysics = false;
    AnimationData track;
    track.transform = rising->transform();
    track.animationType = AnimationType::Move;
    track.startValue = below;
    track.destValue = target;
    // Start and target were both taken from position(), not from local coordinates.
    track.localSpace = false;
    track.delayOnStart = isEnglish ? kEnglishTitleDelay : kForeignLevelDelay;
    tween->animations.push_back(std::move(track));
    titleTween_ = tween;
}

void BonusLoadingUi::Hide() {
    gameObject()->SetActive(false);
}

// ---- Finish -------------------------------------------------------------------------------------

void BonusFinishUi::Describe(engine::FieldVisitor& v) {
    v.Field("goldCount", goldCount);
    v.Field("raceAgainButton", raceAgainButton);
    v.Field("bonusLetters", bonusLetters);
    v.Field("levelImage", levelImage);
    v.Field("bonusTextForeign", bonusTextForeign);
    v.Field("levelTextForeign", levelTextForeign);
}

void BonusFinishUi::SetupPanel(int gold) {
    if (goldCount) goldCount->text = std::to_string(gold);
    gameObject()->SetActive(true);
    // Asked once, as the panel opens; the button does not follow later changes in the video's
    // availability.
    SetShown(raceAgainButton.get(), AdPlacements::IsBonusRaceAgainAvailable());
    const bool english = UiIsEnglish();
    // Each object is set either way, so the panel can be used again after a change of language.
    for (const engine::Ref<engine::GameObject>& letter : bonusLetters) SetShown(letter.get(), english);
    SetShown(levelImage.get(), english);
    SetShown(bonusTextForeign.get(), !english);
    SetShown(levelTextForeign.get(), !english);
}

void BonusFinishUi::Hide() {
    gameObject()->SetActive(false);
}

void BonusFinishUi::ExitButtonClicked() {
    if (GameManager* manager = GameManager::Instance()) manager->ExitOnBonus();
}

void BonusFinishUi::RaceAgainButtonClicked() {
    // The restart is the video's reward: nothing happens before it, nor without a loaded video.
    AdPlacements::BonusRaceAgain([] {
        // The manager is looked up when the reward arrives, and nothing of the panel is captured,
        // so the panel need not outlive the video.
        if (GameManager* manager = GameManager::Instance()) manager->RestartBonusLevel();
    });
}

}  // namespace game
