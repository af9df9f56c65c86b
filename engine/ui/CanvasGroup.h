#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades and gates a subtree of UI at once. Groups combine down the hierarchy: alphas multiply,
// and interaction or pointer hits are refused when any group on the way up refuses them. A
// group with ignoreParentGroups ends the walk: the groups above it do not count.
class CanvasGroup : public Behaviour {
    ENGINE_COMPONENT(CanvasGroup)

public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);

    bool interactable = true;
    bool blocksRaycasts = true;  // false: pointers pass through the subtree
    bool ignoreParentGroups = false;

    // Product of the alphas of the enabled groups on `object` and above.
    static float EffectiveAlpha(const GameObject& object);
    // The first enabled group on `object` or above that refuses interaction (null: none).
    static const CanvasGroup* RefusingInteraction(const GameObject& object);
    // The first enabled group on `object` or above that lets pointers through (null: none).
    static const CanvasGroup* RefusingRaycasts(const GameObject& object);

    void Describe(FieldVisitor& v) override;

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
