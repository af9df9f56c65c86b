/*
 * Draws the season bar as generated image segments in two layers, an empty one with a segment per
 * stage and a filled one for the stages won. Season events drive it: a changed season or finished
 * loading recalculates everything, a stage reset empties the filled layer, and a won stage adds
 * one animated segment. The stage count has to be applied before segments are made, because it
 * sets the width and spacing they use. Rebuilding destroys the old segments and clears the flag
 * that lets a running fill continue.
 */
#include "game/ui/ProgressBarScript.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Timers.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/SeasonManager.h"
#include "game/race/GameManager.h"

#include <fmt/format.h>

namespace game {

namespace {

const engine::Color kFilledColor = engine::Color(engine::Color32(253, 152, 39, 255));
const engine::Color kEmptyColor = engine::Color(engine::Color32(161, 191, 208, 255));
constexpr float kPixelsPerUnit = 100.0f;  // the bar's world positions are its pixels / 100

}  // namespace

void ProgressBarScript::Describe(engine::FieldVisitor& v) {
    v.Field("emptyBarParent", emptyBarParent);
    v.Field("filledBarParent", filledBarParent);
    v.Field("progressBarBg", progressBarBg);
    v.Field("progressBarPartSprite", progressBarPartSprite);
    v.Field("currentLevelText", currentLevelText);
    v.Field("nextLevelText", nextLevelText);
    v.Field("barFillSpeed", barFillSpeed);
    v.Field("fillBarAnimationCurve", fillBarAnimationCurve);
}

void ProgressBarScript::Awake() {
    if (filledBarParent) filledLayout_ = filledBarParent->GetComponent<engine::HorizontalLayoutGroup>();
    if (emptyBarParent) emptyLayout_ = emptyBarParent->GetComponent<engine::HorizontalLayoutGroup>();
}

void ProgressBarScript::Start() {
    // Fetched here only if Awake did not find the layout groups.
    if (!filledLayout_ && filledBarParent)
        filledLayout_ = filledBarParent->GetComponent<engine::HorizontalLayoutGroup>();
    if (!emptyLayout_ && emptyBarParent) emptyLayout_ = emptyBarParent->GetComponent<engine::HorizontalLayoutGroup>();
    // Read before the subscriptions below, since the refresh they trigger divides this width among
    // the stages.
    if (progressBarBg && progressBarBg->rectTransform()) fullBarWidth = progressBarBg->rectTransform()->size().x;
    GameManager::LoadingFinishedEvent.Add(this, [this] { RefreshBar(); });
    SeasonManager& seasons = SeasonManager::Instance();
    // The tokens are kept because the season manager is a shared instance; OnDestroy uses them to
    // take these handlers off it.
    seasonChanged_ = seasons.SeasonChanged.Add(this, [this](int) { RefreshBar(); });
    stageReset_ = seasons.StageReset.Add(this, [this](int) { RebuildBar(); });
    stageChanged_ = seasons.StageChanged.Add(this, [this](int) { IncreaseCompletedStageCount(); });
}

void ProgressBarScript::OnDestroy() {
    GameManager::LoadingFinishedEvent.RemoveAll(this);
    SeasonManager& seasons = SeasonManager::Instance();
    seasons.SeasonChanged.Remove(seasonChanged_);
    seasons.StageReset.Remove(stageReset_);
    seasons.StageChanged.Remove(stageChanged_);
}

void ProgressBarScript::SetStageCountInSeason(int stages) {
    // An unchanged count needs no new layout, and a count of zero or less would break the
    // divisions by n below.
    if (stages == stageCountInSeason || stages <= 0) return;
    const float width = fullBarWidth;
    const float n = static_cast<float>(stages);
    stageCountInSeason = stages;
    // With a width of 500 and 5 stages, a segment is (0.125 + 0.75) * 500 / 5 = 87.5 wide and the
    // spacing is 100 * 0.15 = 15.
    partWidth = (n * 0.025f + 0.75f) * width / n;
    partSpacing = width / n * 0.15f;
    // Half of the space left over after the segments and the gaps between them. The added spacing
    // makes up for the last segment, which has no gap after it: (15 + 500 - 102.5 * 5) * 0.5 =
    // 1.25, cut to 1.
    const int left = static_cast<int>((partSpacing + (width - (partWidth + partSpacing) * n)) * 0.5f);
    for (engine::HorizontalLayoutGroup* layout : {filledLayout_.get(), emptyLayout_.get()}) {
        if (!layout) continue;
        layout->padding = {left, 0, 0, 0};
        layout->spacing = partSpacing;
    }
    // Counted before RebuildBar clears the list, so that the same number of filled segments can be
    // made again at the new width.
    const std::size_t kept = filledParts.size();
    RebuildBar();
    for (std::size_t i = 0; i < kept; ++i) CreateBarPart(true)->SetFillAmount(1.0f);
}

void ProgressBarScript::RebuildBar() {
    // Tells a running fill to stop touching its segment, which is about to be destroyed.
    fillAnimRunning_ = false;
    for (engine::RectTransform* parent : {filledBarParent.get(), emptyBarParent.get()}) {
        if (!parent) continue;
        for (int i = 0; i < parent->transform()->childCount(); ++i)
            engine::Destroy(parent->transform()->GetChild(i)->gameObject());
    }
    for (int i = 0; i < stageCountInSeason; ++i) CreateBarPart(false)->SetFillAmount(1.0f);
    filledParts.clear();
    emptyParts.clear();
    UpdateLevelTexts();
}

// Builds from nothing: the rebuild leaves no filled segments, then one full segment is added per
// completed stage, so repeated calls do not pile up.
void ProgressBarScript::SetCompletedStageCount(int count) {
    fillAnimRunning_ = false;
    completedStageCount = count;
    RebuildBar();
    for (int i = 0; i < count; ++i) CreateBarPart(true)->SetFillAmount(1.0f);
}

void ProgressBarScript::UpdateLevelTexts() {
    const int season = SeasonManager::GetCurrentSeason();
    if (currentLevelText) currentLevelText->text = fmt::format("{}", season);
    if (nextLevelText) nextLevelText->text = fmt::format("{}", season + 1);
}

void ProgressBarScript::RefreshBar() {
    // Goes first because the segments made by the next call take their size from it. That call
    // rebuilds the bar even when the stage count is unchanged.
    SetStageCountInSeason(SeasonManager::Instance().GetStageCount());
    SetCompletedStageCount(SeasonManager::GetCurrentStage());
    UpdateLevelTexts();
}

engine::Image* ProgressBarScript::CreateBarPart(bool filled) {
    engine::RectTransform* parent = filled ? filledBarParent.get() : emptyBarParent.get();
    engine::GameObject* object = engine::GameObject::Create(fmt::format("ProgressBarPart{}", filledParts.size()),
                                                            parent ? parent->transform() : nullptr);
    engine::RectTransform* rect = engine::RectTransform::Ensure(object);
    // The pivot is the middle of the right edge, so a segment's position is its right end.
    // GetCurrentBarPosition relies on this.
    rect->SetPivot({1.0f, 0.5f});
    engine::Image* image = object->AddComponent<engine::Image>();
    image->sprite = progressBarPartSprite;
    image->SetNativeSize();
    // Only the width is replaced; the height stays as the sprite's native size set it.
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, partWidth);
    image->color = filled ? kFilledColor : kEmptyColor;
    image->type = engine::ImageType::Filled;
    image->fillMethod = engine::FillMethod::Horizontal;
    image->fillOrigin = static_cast<int>(engine::OriginHorizontal::Left);
    (filled ? filledParts : emptyParts).push_back(rect);
    return image;
}

void ProgressBarScript::IncreaseCompletedStageCount() {
    engine::Image* part = CreateBarPart(true);
    part->SetFillAmount(0.0f);
    fillAnimRunning_ = true;
    engine::Ref<engine::Image> segment = part;
    // A speed of 2 gives half a second, and at 0.25 s the curve is read at 0.5. A speed of zero or
    // less gives a duration of 0 instead of a division by zero.
    const float duration = barFillSpeed > 0.0f ? 1.0f / barFillSpeed : 0.0f;
    engine::Timers::RunFor(
        duration,
        [this, segment](float elapsed) {
            // A rebuild during the fill ends it: the segment is left as it is.
            if (fillAnimRunning_ && segment)
                segment->SetFillAmount(fillBarAnimationCurve.Evaluate(barFillSpeed * elapsed));
        },
        [this] {
            // A rebuild clears the flag but does not cancel the timer, so this end step does not
            // depend on the fill having run through.
            fillAnimRunning_ = false;
            if (onFillAnimCompleted) onFillAnimCompleted();
        },
        this);
}

engine::Vector2 ProgressBarScript::GetCurrentBarPosition() const {
    // Searches from the newest segment back and passes over empty references.
    for (auto it = filledParts.rbegin(); it != filledParts.rend(); ++it) {
        if (!*it) continue;
        const engine::Vector3 p = (*it)->transform()->position();
        // Moves from the segment's right end to the middle of the following gap. With a spacing of
        // 15 px and a right end at 1.2, x becomes 1.2 + 7.5 / 100 = 1.275.
        return {p.x + partSpacing * 0.5f / kPixelsPerUnit, p.y};
    }
    const float bg = progressBarBg && progressBarBg->rectTransform() ? progressBarBg->rectTransform()->size().x : 0.0f;
    const float left = emptyLayout_ ? static_cast<float>(emptyLayout_->padding.left) : 0.0f;
    // With no filled segment, the point is where the first one would start, for a bar centred on x
    // = 0: a background of 500 px and a padding of 1 give (-250 + 1) / 100 = -2.49.
    return {(-bg * 0.5f + left) / kPixelsPerUnit, 0.0f};
}

}  // namespace game
