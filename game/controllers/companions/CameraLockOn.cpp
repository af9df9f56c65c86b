/*
 * Finds objects to lock the camera onto, keeps the lock while the target stays in reach and in
 * sight, and draws the bars and the arrow that go with it. Collected candidates feed the choice of
 * target, whose distance decides lockOnAvailable; the bar step combines that with the input into
 * lockedOn, and the camera step then frames player and target. The arrow step also measures
 * targetHeight, which the sight test and the framing read, so it must run even when no arrow is
 * wanted. Bar images depend on the sizes computed by the bar step and on the holder.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/controllers/companions/CameraController.h"
#include "game/controllers/locomotion/PlayerController.h"

#include <algorithm>
#include <limits>

namespace controllers {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr int kUiLayer = 5;

bool Listed(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Shown: no drawing component on the object or its children, or the first one found is on.
bool Shown(const engine::GameObject& object) {
    const auto* renderer = object.GetComponentInChildren<engine::Renderer>(true);
    return !renderer || renderer->enabled();
}

// Looks at the object's own components only, not its children. Unlike Shown, it answers false for
// an object that has neither a collider nor a renderer.
bool HasEnabledColliderOrRenderer(const engine::GameObject& object) {
    for (const engine::Collider* collider : object.GetComponents<engine::Collider>()) {
        if (collider->enabled()) return true;
    }
    for (const engine::Renderer* renderer : object.GetComponents<engine::Renderer>()) {
        if (renderer->enabled()) return true;
    }
    return false;
}

}  // namespace

// Brings lockOnCandidates in line with the tag list while keeping entries that still fit.
// ChooseLockOnTarget dereferences each entry unchecked, so this has to run before it.
void CameraController::CollectLockOnTargets() {
    const std::vector<std::string>& tags = lockingOn.lockingOnToTags.tagsToLockOnTo;
    // Walking backwards means an erase shifts only entries already visited. Testing i before the
    // decrement also ends the loop at once for an empty list, although i is unsigned. Null entries
    // are passed over here because their tag cannot be read.
    for (std::size_t i = lockOnCandidates.size(); i-- > 0;) {
        const engine::GameObject* candidate = lockOnCandidates[i].get();
        if (candidate && !Listed(tags, candidate->tag())) lockOnCandidates.erase(lockOnCandidates.begin() + i);
    }
    if (lockOnTarget && !Listed(tags, lockOnTarget->tag())) lockOnTarget = nullptr;
    for (const std::string& tag : tags) {
        if (tag.empty()) continue;
        for (engine::GameObject* found : engine::GameObject::FindGameObjectsWithTag(tag)) {
            // Compared by object, so one found again in a later run is not listed twice.
            const bool known = std::any_of(lockOnCandidates.begin(), lockOnCandidates.end(),
                                           [found](const auto& entry) { return entry.get() == found; });
            if (!known) lockOnCandidates.emplace_back(found);
        }
    }
    for (std::size_t i = lockOnCandidates.size(); i-- > 0;) {
        if (!lockOnCandidates[i]) lockOnCandidates.erase(lockOnCandidates.begin() + i);
    }
}

// Picks the candidate nearest to the player and decides whether locking on is allowed. With no
// candidates, lockOnTarget stays as it was, and with no target targetDistance keeps its last
// value.
void CameraController::ChooseLockOnTarget() {
    const LockingOn::LockingOnToTags& settings = lockingOn.lockingOnToTags;
    const Vector3 p = player->position();
    const Vector3 camera = transform()->position();
    float best = std::numeric_limits<float>::infinity();
    for (const auto& entry : lockOnCandidates) {
        const Vector3 at = entry->transform()->position();
        candidateSqrDistance = (at - p).sqrMagnitude();
        const float factor = 4.0f * Vector3::Distance(at, camera);
        // 4 times the distance reaches 25 at 6.25 units; closer candidates leave the factor alone.
        // The division 25 / factor in UpdateLockOnCamera therefore gives at most 1 for a value
        // stored here, for instance 0.625 at 10 units.
        if (factor >= 25.0f) targetDistanceFactor = factor;
        // Squared distances order the same way as real ones and need no square root. On a tie the
        // earlier entry stays. With targetSameObjectWhileLockedOn set, a held lock keeps its
        // target even if another comes closer.
        if (candidateSqrDistance < best && (!targetLocked || !settings.targetSameObjectWhileLockedOn)) {
            lockOnTarget = entry;
            best = candidateSqrDistance;
        }
    }
    if (lockOnTarget) targetDistance = Vector3::Distance(p, lockOnTarget->transform()->position());
    const bool held = engine::Input::GetButton(lockingOn.lockOnInputButton);
    const float axis = engine::Input::GetAxis(lockingOn.lockOnInputButton);
    // Two distances keep the lock from flickering at the edge. With lockInDistance 10 and
    // lockOutDistance 15, a locked target at 16 makes locking unavailable; coming back to 12 with
    // the button held changes nothing, and only reaching 10 or letting go makes it available
    // again.
    if (targetLocked && targetDistance > settings.lockOutDistance) {
        lockOnAvailable = false;
    } else if (!held || axis == 0.0f || targetDistance <= settings.lockInDistance) {
        lockOnAvailable = true;
    }
}

void CameraController::UpdateLockOnBars() {
    const engine::RectTransform* canvasRect = canvasObject ? engine::RectTransform::Of(canvasObject.get()) : nullptr;
    // Half the canvas height is the unit for the bars; without a canvas it is 0 and the bars
    // shrink away.
    halfCanvasHeight = canvasRect ? 0.5f * canvasRect->rect().height : 0.0f;
    const bool held = engine::Input::GetButton(lockingOn.lockOnInputButton);
    const float axis = engine::Input::GetAxis(lockingOn.lockOnInputButton);
    const float t = lockingOn.lockOnSpeed * 0.25f;
    if (lockingOn.allowLockingOn && lockOnAvailable && (held || axis != 0.0f)) {
        // A canvas 1080 high with barCoverage 20 gives a goal of 540 * 20 / 100 = 108. t contains
        // no frame time, so the bars advance per call.
        barSize = Mathf::SmoothStep(barSize, halfCanvasHeight * lockingOn.barCoverage / 100.0f, t);
        lockedOn = true;
        freeFollow = false;
        return;
    }
    barSize = Mathf::SmoothStep(barSize, 0.0f, t);
    // freeFollow is handed back when a lock ends, and on each call while locking is disallowed;
    // without it UpdateFollowTarget would return early unless the camera is staying behind.
    if ((lockedOn && (!held || axis == 0.0f || !lockOnAvailable)) || !lockingOn.allowLockingOn) {
        freeFollow = true;
        lockedOn = false;
    }
}

void CameraController::UpdateLockOnCamera() {
    const LockingOn::LockingOnToTags& settings = lockingOn.lockingOnToTags;
    engine::Transform& self = *transform();
    const float dt = engine::Time::deltaTime();
    if (EngagedLockOn()) {
        // An existing lock reaches as far as lockOutDistance, a new one only as far as
        // lockInDistance.
        const float reach = targetLocked ? settings.lockOutDistance : settings.lockInDistance;
        engine::GameObject* target = lockOnTarget.get();
        // targetInSight dates from the previous run, because HasLineOfSight is called further
        // down.
        if (target && targetDistance <= reach && target->activeInHierarchy() && Shown(*target) && targetInSight) {
            if (!targetLocked && inFirstPersonMode) {
                // Starts lookPoint from the current view, one unit ahead of the camera, so the
                // Slerp below turns from there instead of from an old point.
                lookPoint = self.position() + self.forward() - Vector3(0.0f, follow.playerHeight + 1.0f, 0.0f);
            }
            targetLocked = true;
            const Vector3 p = player->position();
            const Vector3 at = target->transform()->position();
            // Giving the target the player's height makes this a level direction, whatever the
            // height difference.
            followDirection = Quaternion::LookRotation(Vector3(at.x, p.y, at.z) - p) * Vector3::forward();
            const Vector3 drop(0.0f, 2.5f, 0.0f);
            const float nearness = 25.0f / targetDistanceFactor;
            if (inFirstPersonMode) {
                lookPoint = Vector3::Slerp(lookPoint, at + self.up() * targetHeight - drop, dt * 8.0f);
                desiredPosition = HeadPosition();
                self.SetPosition(desiredPosition);
                self.LookAt(HeadPoint());
            } else {
                const Vector3 aim = at + self.up() * nearness - drop;
                // Within 0.1 of aim the point snaps to it, which ends the gradual approach.
                if (Vector3::Distance(lookPoint, aim) > 0.1f) {
                    lookPoint = Vector3::Slerp(lookPoint, at + self.up() * nearness * targetHeight - drop, dt * 8.0f);
                } else {
                    lookPoint = aim;
                }
                const Vector3 base = p - followDirection * 0.4f;
                const Vector3 lift = Swimming() ? -player->forward() : player->up();
                // A swimmer's body lies along its forward axis, so -forward replaces up there.
                // With nearness 1 the lift is 1.85 * 1.04 = 1.924 times cameraHeight.
                desiredPosition = base + lift * 1.85f * (nearness / 25.0f + 1.0f) * follow.cameraHeight -
                                  followDirection * cameraDistance;
            }
            StoreOrbitState();
            TakeAnglesFromPlayer();
        } else {
            targetLocked = false;
            SnapBehindPlayer();
            TakeAnglesFromPlayer();
        }
    } else {
        targetLocked = false;
    }
    // Runs without a lock as well, since a new lock needs targetInSight to be true already.
    HasLineOfSight();
    if (EngagedLockOn()) {
        // Cleared last, so the first-person branch above can still use the mode that was active
        // when the lock began.
        inFirstPersonMode = firstPersonActive = firstPersonToggled = false;
        if (PlayerController* control = PlayerControl()) {
            control->inFirstPersonMode = control->firstPersonButtonPressed = control->firstPersonStart = false;
        }
    }
}

// Stores its answer in targetInSight. The lines to the target's head from the camera and from just
// below camera height over the player must both be clear; after that, one clear line out of two
// lower ones is enough.
void CameraController::HasLineOfSight() {
    if (!lockOnTarget) {
        targetInSight = false;
        return;
    }
    const Vector3 at = lockOnTarget->transform()->position();
    const Vector3 head = at + Vector3(0.0f, targetHeight, 0.0f);
    const Vector3 p = player->position();
    const Vector3 camera = transform()->position();
    if (engine::Physics::Linecast(camera, head, collisionLayers) ||
        engine::Physics::Linecast(Vector3(p.x, camera.y, p.z) - Vector3(0.0f, 0.5f, 0.0f), head, collisionLayers)) {
        targetInSight = false;
        return;
    }
    if (!engine::Physics::Linecast(Vector3(p.x, at.y, p.z) + Vector3(0.0f, 1.0f, 0.0f), head, collisionLayers)) {
        targetInSight = true;
        return;
    }
    // Last chance, at the player's own level: from 0.5 above the player to half of targetHeight,
    // which can pass beneath something that hides the head.
    targetInSight = !engine::Physics::Linecast(p + Vector3(0.0f, 0.5f, 0.0f),
                                               Vector3(at.x, p.y, at.z) + Vector3(0.0f, 0.5f * targetHeight, 0.0f),
                                               collisionLayers);
}

void CameraController::UpdateArrowPointer() {
    const LockingOn::LockingOnToTags& settings = lockingOn.lockingOnToTags;
    engine::GameObject* target = lockOnTarget.get();
    if (target) {
        const float s = target->transform()->localScale().y;
        const engine::Collider* collider = nullptr;
        float scaledHeight = s;
        // The first collider kind found in this order sets the measure.
        if (const auto* mover = target->GetComponent<engine::CharacterMover>()) {
            collider = mover;
            scaledHeight = s * mover->height() * 1.4f;
        } else if (const auto* capsule = target->GetComponent<engine::CapsuleCollider>()) {
            collider = capsule;
            scaledHeight = s * capsule->height() * 1.4f;
        } else if (const auto* sphere = target->GetComponent<engine::SphereCollider>()) {
            collider = sphere;
            scaledHeight = s / 1.83f * sphere->radius() * 4.2f + 0.7f;
        } else if (const auto* box = target->GetComponent<engine::BoxCollider>()) {
            collider = box;
            scaledHeight = s * box->size().y;
        }
        if (collider) {
            const engine::Bounds bounds = collider->bounds();
            targetBoundsMinY = bounds.min().y;
            targetBoundsMaxY = bounds.max().y;
            // From scale 1 up the bounds count, so a collider 2 units high gives 2.8. Smaller
            // targets use the figure from the collider's own size: a capsule of height 2 at scale
            // 0.5 gives 0.5 * 2 * 1.4 = 1.4.
            targetHeight = s >= 1.0f ? (targetBoundsMaxY - targetBoundsMinY) * 1.4f : scaledHeight;
        } else {
            targetHeight = s;
        }
    }
    const bool show = settings.arrowPointer && target &&
                      ((targetDistance <= settings.lockInDistance && targetInSight) || targetLocked) &&
                      HasEnabledColliderOrRenderer(*target);
    if (!show) {
        if (arrowInstance) engine::Destroy(arrowInstance.get());
        arrowInstance = nullptr;
        return;
    }
    if (!arrowInstance) {
        arrowBounceGoal = arrowBounceAmplitude;
        engine::GameObject* made = engine::Instantiate(*settings.arrowPointer);
        made->SetName(settings.arrowPointer->name());
        arrowInstance = made;
        // The new arrow is placed from the next call on.
        return;
    }
    // Lerp only creeps toward its goal, so the goal flips sign once the offset is near enough.
    // With amplitude 0.15 the band is 0.1: at offset 0.06 the gap is 0.09 and the goal becomes
    // -0.15.
    const float gap = arrowBounceGoal - arrowBounceOffset;
    const float band = arrowBounceAmplitude / 0.15f * 0.1f;
    if ((gap >= 0.0f && gap < band) || (gap <= 0.0f && gap > -band)) {
        arrowBounceGoal = arrowBounceAmplitude * -Mathf::Sign(arrowBounceGoal);
    }
    arrowBounceOffset =
        Mathf::Lerp(arrowBounceOffset, arrowBounceGoal, settings.arrowPointerBounceSpeed * engine::Time::deltaTime());
    engine::Transform& arrow = *arrowInstance->transform();
    arrow.SetLocalPosition(target->transform()->position() +
                           Vector3(0.0f, targetHeight + settings.arrowPointerHeight + arrowBounceOffset, 0.0f));
    const Vector3 camera = transform()->position();
    const Vector3 at = arrow.position();
    // Using the arrow's own height for the camera keeps the arrow upright while it turns to face
    // the viewer; the prefab's rotation is applied on top to keep the model's orientation.
    arrow.SetRotation(Quaternion::LookRotation(Vector3(camera.x, at.y, camera.z) - at) *
                      settings.arrowPointer->transform()->rotation());
}

void CameraController::EnsureBarHolder() {
    if (!barHolder) {
        engine::GameObject* holder = engine::GameObject::Create("BarHolder");
        holder->SetLayer(kUiLayer);
        engine::RectTransform::Ensure(holder);
        barHolder = holder;
        return;
    }
    if (!canvasObject) return;
    engine::Transform& holder = *barHolder->transform();
    // Parenting waits for a later call than creation and is repeated each time, so the holder
    // follows canvasObject if that changes. Offset and scale are reset after it, because
    // reparenting can alter them.
    holder.SetParent(canvasObject->transform());
    engine::RectTransform::Ensure(barHolder.get())->SetAnchoredPosition({0.0f, 0.0f});
    holder.SetLocalScale(Vector3::one());
    holder.SetAsFirstSibling();
}

void CameraController::UpdateBarImages() {
    if (lockingOn.barSprite.empty()) return;
    const float h = halfCanvasHeight;
    const float c = lockingOn.barCoverage / 100.0f;
    const engine::RectTransform* canvasRect = canvasObject ? engine::RectTransform::Of(canvasObject.get()) : nullptr;
    const float width = canvasRect ? canvasRect->rect().width : 0.0f;
    // Takes the bar by reference, so the created object lands in topBar or bottomBar. The first
    // call only creates it; later calls size and place it.
    auto place = [&](engine::Ref<engine::GameObject>& bar, const char* name, float y) {
        if (!bar) {
            engine::GameObject* made = engine::GameObject::Create(name);
            made->SetLayer(kUiLayer);
            engine::RectTransform::Ensure(made);
            made->AddComponent<engine::Image>();
            bar = made;
            return;
        }
        if (barHolder) bar->transform()->SetParent(barHolder->transform());
        engine::RectTransform* rect = engine::RectTransform::Ensure(bar.get());
        rect->SetAnchoredPosition({0.0f, y});
        if (auto* image = bar->GetComponent<engine::Image>()) image->sprite = lockingOn.barSprite;
        rect->SetSizeDelta({width, h * c});
        bar->transform()->SetLocalScale(Vector3::one());
    };
    // With h 540 and c 0.2 a bar is 108 high. At barSize 0 its centre is at 594 and its lower edge
    // at 540, just outside the canvas; at 108 the centre is at 486 and the bar is fully in. The
    // bottom bar mirrors this.
    place(topBar, "TopBar", h + h * c * 0.5f - barSize);
    place(bottomBar, "BottomBar", barSize + (-h * c * 0.5f - h));
}

}  // namespace controllers
