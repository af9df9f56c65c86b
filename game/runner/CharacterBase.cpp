/*
 * Switches a character model and its attached objects on and off, and keeps the overhead icons
 * turned to a given direction. FetchParts finds the animator and mesh on demand, so Awake,
 * SetActiveCharacter and GetAnim can come in any order. Attached objects are optional: a setter
 * whose reference is empty does nothing.
 */
#include "game/runner/CharacterBase.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

#include <string>

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void CharacterBase::Describe(engine::FieldVisitor& v) {
    v.Field("stepFx", stepFx);
    v.Field("slideFx", slideFx);
    v.Field("crown", crown);
    v.Field("skull", skull);
    v.Field("rankField", rankField);
}

void CharacterBase::Awake() {
    FetchParts();
    Show(crown, false);
    Show(skull, false);
}

// Parts already found or assigned are kept, so repeated calls are cheap. The animator is sought on
// this object first, then among its children, inactive ones included.
void CharacterBase::FetchParts() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (!anim) anim = gameObject()->GetComponentInChildren<engine::Animator>(true);
    if (!meshRenderer) meshRenderer = gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
}

void CharacterBase::SetStepState(bool on) {
    Show(stepFx, on);
}

void CharacterBase::SetSlideState(bool on) {
    Show(slideFx, on);
}

void CharacterBase::SetCrownState(bool on) {
    Show(crown, on);
}

void CharacterBase::SetSkullState(bool on) {
    Show(skull, on);
}

void CharacterBase::SetRankState(bool on) {
    if (rankField) rankField->gameObject()->SetActive(on);
}

// Looks the parts up itself instead of relying on Awake, and sets the library's shared material on
// the mesh, not a copy made for this runner.
void CharacterBase::SetActiveCharacter(const std::string& material) {
    gameObject()->SetActive(true);
    FetchParts();
    if (meshRenderer && !material.empty()) {
        meshRenderer->SetSharedMaterial(engine::MaterialLibrary::Current().Get(material));
    }
}

void CharacterBase::SetDisableCharacter() {
    gameObject()->SetActive(false);
}

engine::Animator* CharacterBase::GetAnim() {
    FetchParts();
    return anim.get();
}

void CharacterBase::UpdateRank(int rank) {
    if (rankField) rankField->text = std::to_string(rank);
}

void CharacterBase::SetIconsDirection(const engine::Vector3& right) {
    // What Transform::SetRight turns to, worked out once per direction.
    if (!iconsRotationKnown_ || !engine::BitwiseEqual(right, iconsRight_)) {
        iconsRotation_ = engine::Quaternion::FromToRotation(engine::Vector3::right(), right);
        iconsRight_ = right;
        iconsRotationKnown_ = true;
    }
    // Only the calculation is cached; the rotation is set again on each call.
    if (crown) crown->transform()->SetRotation(iconsRotation_);
    if (skull) skull->transform()->SetRotation(iconsRotation_);
    if (rankField) {
        engine::Transform* label = rankField->transform();
        engine::Transform* holder = label->parent();
        // The label turns by its own holder, never by the model it hangs under.
        (holder && holder != transform() ? holder : label)->SetRotation(iconsRotation_);
    }
}

}  // namespace game
