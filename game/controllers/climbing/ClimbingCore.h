#pragma once

#include "game/controllers/climbing/Climbing.h"
#include "game/controllers/climbing/ClimbingHost.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

#include <string>
#include <vector>

namespace controllers {

// Where the two climbers differ in rules rather than in their host's answers.
struct ClimbingOptions {
    // The front and far rows, the surface following and the walk-off casts read the tag and the
    // position of the hit's body object (the rigid body's object, else the collider's); otherwise
    // of the collider's own object. The edge checks always read the collider's object.
    bool searchHitsReadBodyObject = false;
    // The side-scrolling facing is taken in every climbing step, input or not; otherwise whenever
    // there is movement input (or the host asks for it), climbing or not.
    bool faceEveryClimbingStep = false;
};

// Surface climbing: the working copies of the active profile, the profile cursor, the surface
// tests, the climbing state and the single hit record, with every climbing operation. A host
// (ClimbingHost) owns the body and calls the operations in its own order each physics step; the
// core keeps no pointer to it, so a component holding a core stays copyable.
class ClimbingCore {
public:
    ClimbingOptions options;

    // Profiles: the active one and the cursor that offers each in turn to the searches.
    int climbingProfileCursor = 0;
    int activeClimbingProfile = 0;
    bool firstTest = false;   // a front row found the climbable tag this step
    bool secondTest = false;  // a far row found it
    bool thirdTest = false;   // a climbable surface at the right side
    bool fourthTest = false;  // at the left side
    bool fifthTest = false;   // the edge of a climbable surface at the feet (walk-off)

    // Working copies of the active profile (vectors along the body's axes at the last load, m).
    engine::Vector3 surfaceDetectorsUpOffset;
    float surfaceDetectorsHeight = 0.0f;
    float surfaceDetectorsLength = 0.0f;
    float distanceToPushOffAfterLettingGo2 = 0.0f;  // m/s
    float rotationToClimbableObjectSpeed2 = 0.0f;   // per second
    bool climbHorizontally2 = false;
    bool climbVertically2 = false;
    float climbMovementSpeed2 = 0.0f;  // m/s
    float climbRotationSpeed2 = 0.0f;  // per second
    bool moveInBursts2 = false;
    float burstLength2 = 0.0f;  // s
    std::string climbableTag2;
    bool stayUpright2 = false;
    bool snapToCenterOfObject2 = false;
    engine::Vector3 bottomDetectorUpOffset;
    engine::Vector3 topDetectorUpOffset;
    engine::Vector3 topAndBottomDetectorsSideOffset;
    float sideDetectorsHeight = 0.0f;
    engine::Vector3 sideDetectorsSideOffset;
    float sideDetectorsWidth = 0.0f;
    bool stopAtSides2 = false;
    bool dropOffAtBottom2 = false;
    bool dropOffAtFloor2 = false;
    bool pullUpAtTop2 = false;
    float pullUpSpeed2 = 0.0f;  // m/s
    engine::Vector3 pullUpForwardOffset;
    bool pushAgainstWallIfPlayerIsStuck2 = false;
    bool allowGrabbingOnAfterWalkingOffLedge2 = false;
    engine::Vector3 grabBackOnFrontOffset;
    engine::Vector3 firstSideLedgeDetectorsUpOffset;
    engine::Vector3 secondSideLedgeDetectorsUpOffset;
    engine::Vector3 thirdSideLedgeDetectorsUpOffset;
    engine::Vector3 sideLedgeDetectorsSideOffset;
    engine::Vector3 sideLedgeDetectorsForwardOffset;
    engine::Vector3 grabBackOnBelowUpOffset;
    engine::Vector3 grabBackOnBelowForwardOffset;

    // Scripts switched while a surface is held. The lists applied on entry are kept, so that the
    // release reverses those even when another profile is active by then.
    bool grabScriptsToggled = false;
    bool grabTogglePassDone = false;
    bool missingGrabScriptFound = false;
    engine::Ref<engine::Component> scriptToEnable;
    engine::Ref<engine::Component> scriptToDisable;
    std::vector<std::string> appliedScriptsToDisable;
    std::vector<std::string> appliedScriptsToEnable;

    // Holding and moving on the surface.
    bool currentlyClimbingWall = false;
    engine::Vector3 climbVelocity;   // m/s, world space
    float currentClimbSpeed = 0.0f;  // m/s
    bool burstRising = false;
    bool verticalClimbAllowed = false;
    bool climbedOffFloor = false;
    bool horizontalInputReversed = false;
    float lastRawHorizontal = 0.0f;

    // Finding a surface in front.
    bool wallIsClimbable = false;
    bool climbableWallInFront = false;
    bool finishedRotatingToWall = false;
    bool blockedInFront = false;
    engine::Vector3 snapOffset;  // m, y always 0

    // Following the surface.
    engine::Quaternion surfaceTurnTarget{};  // all zero until a target is set
    float surfaceTurnSource = 0.0f;          // 0 none yet; 1 front, 2 and 3 crossing, 4 side rows
    engine::Quaternion rotationBeforeAlign{};
    bool horizontalFlipped = false;
    float lastAlignHorizontal = 0.0f;
    bool firstClimbStep = false;

    // Keeping contact.
    float surfaceDistance = 0.0f;         // m
    float stuckReferenceDistance = 0.0f;  // m
    bool stuckPushArmed = false;
    bool stuckPushLostContact = false;
    engine::Vector3 lastClimbCheckPosition;
    engine::Quaternion rotationAfterClimbStep{};

    // Edges.
    engine::Vector3 bodyColliderCenter;
    engine::Vector3 bodyColliderTop;
    bool atBottomOfSurface = false;
    bool atTopOfSurface = false;
    bool surfaceEndsAbove = false;
    bool noSurfaceRight = false;
    bool noSurfaceLeft = false;

    // Height hold, centring, pushes.
    float heightCheckReference = 0.0f;  // m; 0 means none
    float heldClimbHeight = 0.0f;       // m
    bool rigidbodyVelocityCleared = false;
    float snapTimer = 1.0f;  // s, counted 0.02 per step
    bool snappingToCenter = false;
    engine::Vector3 letGoPushVelocity;  // m/s
    float letGoPushTimer = 1.0f;        // s, counted 0.02 per step

    // Pulling up.
    bool climbingUp = false;
    bool pullUpTargetPending = false;
    bool pullUpRising = false;
    engine::Vector3 pullUpTarget;
    engine::Vector3 pullUpVelocity;  // m/s
    float climbUpTime = 0.0f;        // s, counted 0.02 per step

    // Walking off and grabbing back on.
    bool turnBack = false;
    bool back2 = false;
    engine::Vector3 rotationHit;
    engine::Quaternion grabBackOnRotation{};
    engine::Quaternion grabBackOnProbeRotation{};
    engine::Vector3 grabBackOnPoint;
    float holdHeight = 0.0f;  // m
    engine::Vector3 grabPosition;
    float grabBackOnTimer = 0.0f;  // s, counted 0.02 per move step
    bool grabBackOnRight = false;
    bool grabBackOnLeft = false;
    bool grabBackOnStraight = true;

    // Animation.
    float climbHorizontalTarget = 0.0f;
    float climbVerticalTarget = 0.0f;
    float climbArm = 0.0f;
    bool climbUpAnimationStarted = false;

    // The last cast's hit; every climbing cast writes it.
    engine::RaycastHit surfaceHit;

    // Nothing held, grabbed, turned back to or climbed over.
    bool IsFree() const;
    // A surface is held for the script toggling (grabbing alone does not count).
    bool HoldsSurface() const;
    bool AnySurfaceTest() const { return firstTest || secondTest || thirdTest || fourthTest || fifthTest; }

    // Profiles.
    void LoadClimbingProfile(ClimbingHost& host);
    void LoadClimbingProfileFixed(ClimbingHost& host) { LoadClimbingProfile(host); }
    void AdvanceClimbingProfileCursor(ClimbingHost& host);
    void ToggleScriptsOnGrab(ClimbingHost& host);

    // The climbing block of a physics step, in the player's order: FindClimbableSurfaceInFront,
    // ClimbMovement, JumpOffClimbableSurface, UpdateClimbing, PullUpAtTop, UpdateClimbingAnimation.
    void FindClimbableSurfaceInFront(ClimbingHost& host);
    void ClimbMovement(ClimbingHost& host);
    void JumpOffClimbableSurface(ClimbingHost& host);
    void UpdateClimbing(ClimbingHost& host);
    void PullUpAtTop(ClimbingHost& host);
    void UpdateClimbingAnimation(ClimbingHost& host);

    // Around the block: before input is read, and after the body has moved.
    void HoldClimbingHeight(ClimbingHost& host);
    void HoldClimbingHeightLate(ClimbingHost& host);

    // Parts of the block, callable on their own.
    void AlignToClimbingSurface(ClimbingHost& host);
    void PushAgainstSurfaceIfStuck(ClimbingHost& host);
    void SlideToObjectCenter(ClimbingHost& host);
    void TurnBackToClimbableSurface(ClimbingHost& host);
    void CheckClimbingSurfaceEdges(ClimbingHost& host);
    void ApplyJumpOffPush(ClimbingHost& host);

    // Per frame: every profile's detectors under its own show flags.
    void DrawClimbingDetectors(ClimbingHost& host) const;

    // The ordinary grab on touching a collider: whether this contact may take hold, and the
    // core's part of taking hold (the host then clears its own motion).
    bool ContactGrabAllowed(ClimbingHost& host, const engine::GameObject& touched) const;
    void BeginContactGrab(ClimbingHost& host);

private:
    const Climbing* ActiveProfile(ClimbingHost& host) const;
    bool Cast(ClimbingHost& host, const engine::Vector3& from, const engine::Vector3& to);
    // The hit's object under the rules of the searches, or the collider's own object.
    engine::GameObject* SearchHitObject() const;
    engine::GameObject* ColliderHitObject() const;
    bool SearchHitIsClimbable() const;
    bool ColliderHitIsClimbable() const;
    bool BodyNotTurned(ClimbingHost& host) const;
    void LetGo(ClimbingHost& host);
    void Facing(ClimbingHost& host);
    void RunScriptLists(ClimbingHost& host, const std::vector<std::string>& disable,
                        const std::vector<std::string>& enable, bool entering);
    bool WalkOffGroup(ClimbingHost& host, float side, bool stage2);
    bool RearEdge(ClimbingHost& host, float startForward);
    bool SpaceBelowFree(ClimbingHost& host);
    void StartTurnBack(ClimbingHost& host, int source);
    void TurnBackMoveStep(ClimbingHost& host, const engine::Vector3& target, bool snapping);
    void SideCheck(ClimbingHost& host, float side);
    void MeasureBodyCollider(ClimbingHost& host);
    void SetTurnTarget(float source);
};

}  // namespace controllers
