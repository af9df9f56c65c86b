/*
 * Copies one climbing profile at a time into the working fields that the surface and walk-off
 * detectors read, switches scripts when a hold begins or ends, and supplies the cast and tag
 * helpers those detectors share. A cursor steps through the host's profiles; advancing it reloads
 * the settings while AnySurfaceTest() is false and otherwise leaves them alone. Casts leave their
 * result in surfaceHit, so the hit helpers describe the latest cast and must be called before
 * another one. The hold flags currentlyClimbingWall, turnBack, back2 and climbingUp decide both
 * profile switching and script switching.
 */
#include "game/controllers/climbing/ClimbingCore.h"
#include "game/controllers/climbing/ClimbingRules.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace controllers {

using engine::Vector3;

// Not the opposite of HoldsSurface: with a climbable wall in reach but no grab yet,
// wallIsClimbable alone is true and both methods return false.
bool ClimbingCore::IsFree() const {
    return !wallIsClimbable && !currentlyClimbingWall && !turnBack && !back2 && !climbingUp;
}

bool ClimbingCore::HoldsSurface() const {
    return currentlyClimbingWall || turnBack || back2 || climbingUp;
}

// Gives null when the index lies outside the list, which covers an empty list too. The pointer
// refers to an element of the host's list, so use it before that list changes.
const Climbing* ClimbingCore::ActiveProfile(ClimbingHost& host) const {
    const std::vector<Climbing>& profiles = host.ClimbingProfiles();
    if (activeClimbingProfile < 0 || activeClimbingProfile >= static_cast<int>(profiles.size())) return nullptr;
    return &profiles[static_cast<std::size_t>(activeClimbingProfile)];
}

// An empty list leaves the earlier working values in place. The offset vectors are built from the
// body's axes at this moment, so they are world-space values that do not follow a later turn of
// the body until the next load.
void ClimbingCore::LoadClimbingProfile(ClimbingHost& host) {
    const int count = static_cast<int>(host.ClimbingProfiles().size());
    if (count == 0) return;
    // A list shortened while running must not leave either index past its end.
    if (climbingProfileCursor >= count) climbingProfileCursor = 0;
    // The active profile follows the cursor only while nothing is held or detected; otherwise a
    // load refreshes the same profile, so a climb is not switched to another profile's settings
    // halfway.
    if (IsFree() && !AnySurfaceTest()) activeClimbingProfile = climbingProfileCursor;
    if (activeClimbingProfile >= count) activeClimbingProfile = climbingProfileCursor;

    const Climbing& p = host.ClimbingProfiles()[static_cast<std::size_t>(activeClimbingProfile)];
    const engine::Transform& body = host.ClimberTransform();
    const WalkingOffOfClimbableSurface& w = p.walkingOffOfClimbableSurface;
    surfaceDetectorsUpOffset = body.up() * (p.climbingSurfaceDetectorsUpAmount + 0.2f);
    // The detectors add 1.0 back to height and length when they cast. A profile height of 1.18 is
    // stored as 1.0 and scales the rows by 2.0; a profile length of 0.5 is stored as 0 and gives a
    // reach of 1.0.
    surfaceDetectorsHeight = p.climbingSurfaceDetectorsHeight - 0.18f;
    surfaceDetectorsLength = p.climbingSurfaceDetectorsLength - 0.5f;
    distanceToPushOffAfterLettingGo2 = p.distanceToPushOffAfterLettingGo;
    rotationToClimbableObjectSpeed2 = p.rotationToClimbableObjectSpeed;
    climbHorizontally2 = p.climbHorizontally;
    climbVertically2 = p.climbVertically;
    climbMovementSpeed2 = p.climbMovementSpeed;
    climbRotationSpeed2 = p.climbRotationSpeed;
    moveInBursts2 = p.moveInBursts;
    burstLength2 = p.burstLength;
    climbableTag2 = p.climbableTag;
    stayUpright2 = p.stayUpright;
    snapToCenterOfObject2 = p.snapToCenterOfObject;
    bottomDetectorUpOffset = body.up() * (p.bottomNoSurfaceDetectorHeight + 0.15f);
    topDetectorUpOffset = body.up() * (p.topNoSurfaceDetectorHeight + 0.15f);
    topAndBottomDetectorsSideOffset = body.right() * p.topAndBottomNoSurfaceDetectorsWidth;
    sideDetectorsHeight = p.sideNoSurfaceDetectorsHeight - 0.15f;
    sideDetectorsSideOffset = body.right() * (p.sideNoSurfaceDetectorsWidth - 0.25f);
    sideDetectorsWidth = p.sideNoSurfaceDetectorsWidth - 0.25f;
    stopAtSides2 = p.stopAtSides;
    dropOffAtBottom2 = p.dropOffAtBottom;
    dropOffAtFloor2 = p.dropOffAtFloor;
    pullUpAtTop2 = p.pullUpAtTop;
    pullUpSpeed2 = p.pullUpSpeed;
    pullUpForwardOffset = body.forward() * p.pullUpLocationForward;
    pushAgainstWallIfPlayerIsStuck2 = p.pushAgainstWallIfPlayerIsStuck;
    allowGrabbingOnAfterWalkingOffLedge2 = w.allowGrabbingOnAfterWalkingOffLedge;
    grabBackOnFrontOffset = body.forward() * (w.spaceInFrontNeededToGrabBackOn + 0.03f);
    firstSideLedgeDetectorsUpOffset = body.up() * w.firstSideLedgeDetectorsHeight;
    secondSideLedgeDetectorsUpOffset = body.up() * w.secondSideLedgeDetectorsHeight;
    thirdSideLedgeDetectorsUpOffset = body.up() * w.thirdSideLedgeDetectorsHeight;
    sideLedgeDetectorsSideOffset = body.right() * w.sideLedgeDetectorsWidth;
    sideLedgeDetectorsForwardOffset = body.forward() * w.sideLedgeDetectorsLength;
    grabBackOnBelowUpOffset = body.up() * (w.spaceBelowNeededToGrabBackOnHeight + 0.07f);
    grabBackOnBelowForwardOffset = body.forward() * (w.spaceBelowNeededToGrabBackOnForward + 0.06f);
}

// With three profiles the cursor runs 0, 1, 2, 0. The detection passes call this between their
// groups of casts, so while searching, successive groups can probe with different profiles.
void ClimbingCore::AdvanceClimbingProfileCursor(ClimbingHost& host) {
    climbingProfileCursor += 1;
    if (climbingProfileCursor >= static_cast<int>(host.ClimbingProfiles().size())) climbingProfileCursor = 0;
    if (!AnySurfaceTest()) LoadClimbingProfile(host);
}

// Entering applies the lists as named and leaving applies the reverse. The enable list runs
// second, so a name in both lists ends up enabled on grab and disabled on release.
void ClimbingCore::RunScriptLists(ClimbingHost& host, const std::vector<std::string>& disable,
                                  const std::vector<std::string>& enable, bool entering) {
    const engine::GameObject* object = host.ClimberTransform().gameObject();
    if (object == nullptr) return;
    for (const std::string& name : disable) {
        engine::Component* found = FindScriptByName(*object, name);
        scriptToDisable = found;
        if (found != nullptr) {
            // The cast to Behaviour relies on FindScriptByName returning script components only.
            // Release enables the script whatever its state was before the grab.
            static_cast<engine::Behaviour*>(found)->SetEnabled(!entering);
        } else if (entering && !grabTogglePassDone) {
            missingGrabScriptFound = true;
        }
    }
    for (const std::string& name : enable) {
        engine::Component* found = FindScriptByName(*object, name);
        scriptToEnable = found;
        if (found != nullptr) {
            static_cast<engine::Behaviour*>(found)->SetEnabled(entering);
        } else if (entering && !grabTogglePassDone) {
            missingGrabScriptFound = true;
        }
    }
}

// Acts on the change between holding and not holding, remembered in grabScriptsToggled, so
// repeated calls during one hold do not run the lists again.
void ClimbingCore::ToggleScriptsOnGrab(ClimbingHost& host) {
    if (HoldsSurface()) {
        if (!grabScriptsToggled) {
            if (const Climbing* profile = ActiveProfile(host)) {
                // The names are copied so that release reverses exactly what the grab applied,
                // even if the active profile or its lists have changed meanwhile.
                appliedScriptsToDisable = profile->scriptsToDisableOnGrab;
                appliedScriptsToEnable = profile->scriptsToEnableOnGrab;
            } else {
                appliedScriptsToDisable.clear();
                appliedScriptsToEnable.clear();
            }
            RunScriptLists(host, appliedScriptsToDisable, appliedScriptsToEnable, true);
            grabTogglePassDone = true;
        }
        grabScriptsToggled = true;
    } else {
        if (grabScriptsToggled) {
            RunScriptLists(host, appliedScriptsToDisable, appliedScriptsToEnable, false);
            grabTogglePassDone = true;
        }
        grabScriptsToggled = false;
        grabTogglePassDone = false;
    }
    // The flag is raised only on the entering pass, so each unmatched name is logged at the grab
    // and not on every step of the hold.
    if (missingGrabScriptFound) {
        const engine::GameObject* object = host.ClimberTransform().gameObject();
        for (const std::string& name : appliedScriptsToDisable) {
            if (object == nullptr || FindScriptByName(*object, name) == nullptr) LogMissingGrabScript(false, name);
        }
        for (const std::string& name : appliedScriptsToEnable) {
            if (object == nullptr || FindScriptByName(*object, name) == nullptr) LogMissingGrabScript(true, name);
        }
        missingGrabScriptFound = false;
    }
}

bool ClimbingCore::Cast(ClimbingHost& host, const Vector3& from, const Vector3& to) {
    return engine::Physics::Linecast(from, to, surfaceHit, host.ClimbingLayers());
}

engine::GameObject* ClimbingCore::ColliderHitObject() const {
    return surfaceHit.collider != nullptr ? surfaceHit.collider->gameObject() : nullptr;
}

// The option chooses which object's tag counts for searches: the owner of the hit's transform or
// the object carrying the collider. The edge checks use ColliderHitIsClimbable, which ignores this
// option.
engine::GameObject* ClimbingCore::SearchHitObject() const {
    if (!options.searchHitsReadBodyObject) return ColliderHitObject();
    engine::Transform* owner = surfaceHit.transform();
    return owner != nullptr ? owner->gameObject() : nullptr;
}

bool ClimbingCore::SearchHitIsClimbable() const {
    const engine::GameObject* object = SearchHitObject();
    return object != nullptr && object->CompareTag(climbableTag2);
}

bool ClimbingCore::ColliderHitIsClimbable() const {
    const engine::GameObject* object = ColliderHitObject();
    return object != nullptr && object->CompareTag(climbableTag2);
}

// Guards dropping off and pulling up: both wait until the body still has the rotation recorded
// after the climb step and the wall counts as climbable.
bool ClimbingCore::BodyNotTurned(ClimbingHost& host) const {
    return host.ClimberTransform().rotation() == rotationAfterClimbStep && wallIsClimbable;
}

// Letting go at the bottom zeroes letGoPushTimer, so contact cannot grab the surface again until
// the timer reaches 0.3; at exactly 0.3 it is allowed. Some raw movement input is also needed, so
// merely touching the wall does not grab it.
bool ClimbingCore::ContactGrabAllowed(ClimbingHost& host, const engine::GameObject& touched) const {
    if (!touched.CompareTag(climbableTag2) || !wallIsClimbable || letGoPushTimer < 0.3f) return false;
    const ClimbInput input = host.ClimbingInput();
    return input.rawHorizontal != 0.0f || input.rawVertical != 0.0f;
}

void ClimbingCore::BeginContactGrab(ClimbingHost& host) {
    // Both tests read currentlyClimbingWall before it is set below, so the snap timer restarts and
    // the velocity is cleared only when the hold begins, not on repeated contacts.
    if (snapToCenterOfObject2 && !snappingToCenter && !currentlyClimbingWall) {
        snapTimer = 0.0f;
        snappingToCenter = true;
    }
    if (!currentlyClimbingWall) {
        if (engine::Rigidbody* body = host.ClimberRigidbody()) body->SetVelocity(Vector3::zero());
    }
    currentlyClimbingWall = true;
}

}  // namespace controllers
