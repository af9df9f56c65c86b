#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class Animator;
class GameObject;
class SkinnedMeshRenderer;
class TextMesh;
}  // namespace engine

namespace game {

// One selectable character model of a runner: its animation state machine and mesh, and the small
// objects that travel with it (step and slide effects, the leader's crown, the skull of the runner
// about to be eliminated, the rank number).
class CharacterBase : public engine::Script {
    ENGINE_COMPONENT(CharacterBase)

public:
    engine::Ref<engine::GameObject> stepFx;
    engine::Ref<engine::GameObject> slideFx;
    engine::Ref<engine::GameObject> crown;
    engine::Ref<engine::GameObject> skull;
    engine::Ref<engine::TextMesh> rankField;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SkinnedMeshRenderer> meshRenderer;

    void Describe(engine::FieldVisitor& v) override;
    void Awake() override;

    void SetStepState(bool on);
    void SetSlideState(bool on);
    void SetCrownState(bool on);
    void SetSkullState(bool on);
    void SetRankState(bool on);
    // Shows the model and gives its mesh the named material (none: the mesh keeps its own).
    void SetActiveCharacter(const std::string& material);
    void SetDisableCharacter();
    engine::Animator* GetAnim();
    void UpdateRank(int rank);
    // Turns the crown, the skull and the rank label's parent so that their right axis is `right`.
    void SetIconsDirection(const engine::Vector3& right);

private:
    // The model's parts are looked up when it is first shown (an inactive model has not woken).
    void FetchParts();

    // The icons' rotation for the last `right` asked for: the same direction comes every frame.
    engine::Vector3 iconsRight_;
    engine::Quaternion iconsRotation_;
    bool iconsRotationKnown_ = false;
};

}  // namespace game
