#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The season's progress: one segment per stage, the won ones filled, between the current and the
// next season number. A newly won stage fills in from the left along a curve.
class ProgressBarScript : public engine::Script {
    ENGINE_COMPONENT(ProgressBarScript)

public:
    int stageCountInSeason = 0;
    int completedStageCount = 0;
    engine::Ref<engine::RectTransform> emptyBarParent, filledBarParent;
    engine::Ref<engine::Image> progressBarBg;
    std::string progressBarPartSprite;
    engine::Ref<engine::Text> currentLevelText, nextLevelText;
    std::function<void()> onFillAnimCompleted;
    std::vector<engine::Ref<engine::RectTransform>> filledParts, emptyParts;
    float fullBarWidth = 0.0f;  // px, the background's width, read on the first frame
    float partWidth = 0.0f;     // px
    float partSpacing = 0.0f;   // px
    float barFillSpeed = 1.0f;  // 1/s: a fill lasts 1 / barFillSpeed seconds
    engine::AnimationCurve fillBarAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    ProgressBarScript() = default;
    ProgressBarScript(const ProgressBarScript&) = default;

    bool FillAnimRunning() const { return fillAnimRunning_; }
    void SetStageCountInSeason(int stages);
    void IncreaseCompletedStageCount();
    engine::Vector2 GetCurrentBarPosition() const;
    void RefreshBar();

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Image* CreateBarPart(bool filled);
    void RebuildBar();
    void SetCompletedStageCount(int count);
    void UpdateLevelTexts();

    engine::Ref<engine::HorizontalLayoutGroup> filledLayout_, emptyLayout_;
    bool fillAnimRunning_ = false;
    engine::EventToken seasonChanged_{}, stageReset_{}, stageChanged_{};
};

}  // namespace game
