/*
 * Works out how groups on an object and its ancestors combine. One upward walk serves three
 * queries: alpha multiplies across the groups visited, while the interaction and raycast queries
 * stop at the nearest group that refuses and return it, or null if none does.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Visits the enabled groups from `object` upwards, honouring ignoreParentGroups, until `visit`
// returns true; returns the group it stopped at.
template <class Visit>
const CanvasGroup* WalkGroups(const GameObject& object, Visit visit) {
    for (const Transform* t = object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& component : t->gameObject()->components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            // Disabled or dying groups are skipped entirely, so their ignoreParentGroups has no
            // effect either.
            if (!group || group->destroying() || !group->enabled()) continue;
            if (visit(*group)) return group;
            // Only noted here, so other groups on the same object still count before the walk
            // ends.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return nullptr;
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Mathf::Clamp01(alpha);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& group) {
        alpha *= group.alpha();
        // Returning false keeps the walk going; two groups at 0.5 give 0.25.
        return false;
    });
    return alpha;
}

const CanvasGroup* CanvasGroup::RefusingInteraction(const GameObject& object) {
    return WalkGroups(object, [](const CanvasGroup& group) { return !group.interactable; });
}

const CanvasGroup* CanvasGroup::RefusingRaycasts(const GameObject& object) {
    return WalkGroups(object, [](const CanvasGroup& group) { return !group.blocksRaycasts; });
}

void CanvasGroup::Describe(FieldVisitor& v) {
    v.Field("alpha", alpha_);
    // The visitor may have written the field directly, bypassing SetAlpha, so the 0 to 1 range is
    // restored here.
    alpha_ = Mathf::Clamp01(alpha_);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
