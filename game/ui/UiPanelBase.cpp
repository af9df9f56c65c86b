/*
 * Shows and hides a panel through a canvas group on its own object, which Show adds when there is
 * none.
 */
#include "game/ui/UiPanelBase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void UiPanelBase::Show(bool show) {
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(show ? 1.0f : 0.0f);
    group->interactable = show;
    group->blocksRaycasts = show;
}

bool UiPanelBase::shown() const {
    const engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    // Without a group no Show has hidden the panel, so it counts as shown.
    return !group || group->alpha() > 0.0f;
}

}  // namespace game
