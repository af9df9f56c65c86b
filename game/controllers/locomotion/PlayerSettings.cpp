/*
 * Names each designer setting to a field visitor, so that one listing serves both loading and
 * copying. DescribeSettings is the root: it passes plain values directly and hands nested records
 * over whole, each with its own Describe for its fields. The calls follow the declaration order of
 * the records, and a new setting needs a line here or visitors will not see it. Nothing is checked
 * or clamped on the way; the controller takes the values as they stand.
 */
#include "game/controllers/locomotion/PlayerSettings.h"

namespace controllers {

namespace {

// The climbing profile record gets its fields from the climbing core; until it lists them the
// profiles are not read from scene data.
template <class Profile>
void DescribeClimbing(engine::FieldVisitor& v, std::vector<Profile>& profiles) {
    // The test is made at compile time and the branch not taken is never instantiated, which is
    // why this has to be a template: a profile type without Describe still compiles. In that case
    // the list keeps its default single profile, so the climbing calls in PhysicsStep still run.
    if constexpr (engine::detail::HasDescribe<Profile>::value) {
        v.Field("climbing", profiles);
    } else {
        (void)v, (void)profiles;
    }
}

}  // namespace

void PlayerSettings::Grounded::Describe(engine::FieldVisitor& v) {
    v.Field("showGroundDetectionRays", showGroundDetectionRays);
    v.Field("maxGroundedHeight", maxGroundedHeight);
    v.Field("maxGroundedRadius", maxGroundedRadius);
    v.Field("maxGroundedDistance", maxGroundedDistance);
    // This is state rather than a setting, so a visitor that writes fields can overwrite it; the
    // value then stands until DetectGround next runs, which it does not do in water.
    v.Field("currentlyGrounded", currentlyGrounded);
}

void PlayerSettings::Running::Describe(engine::FieldVisitor& v) {
    v.Field("useRunningButton", useRunningButton);
    v.Field("runInputButton", runInputButton);
    // With the defaults, 6 m/s forward becomes 7.8 m/s.
    v.Field("runSpeedMultiple", runSpeedMultiple);
}

void PlayerSettings::Crouching::Describe(engine::FieldVisitor& v) {
    v.Field("allowCrouching", allowCrouching);
    v.Field("crouchMovementSpeedMultiple", crouchMovementSpeedMultiple);
    // Height and centre shrink by the same factor, which keeps the feet in place when the
    // collider's bottom is at local 0: height 2 and centre 1 become 1.4 and 0.7, and the bottom is
    // still at 0.
    v.Field("crouchColliderHeightMultiple", crouchColliderHeightMultiple);
}

void PlayerSettings::SideScrolling::Describe(engine::FieldVisitor& v) {
    v.Field("movementSpeedIfAxisLocked", movementSpeedIfAxisLocked);
    v.Field("lockMovementOnZAxis", lockMovementOnZAxis);
    // A position, not an offset: locking the axis with the default 0 holds the body at z 0
    // wherever it was placed. xValue works the same way.
    v.Field("zValue", zValue);
    v.Field("lockMovementOnXAxis", lockMovementOnXAxis);
    v.Field("xValue", xValue);
    v.Field("flipAxisRotation", flipAxisRotation);
    v.Field("rotateInwards", rotateInwards);
}

void PlayerSettings::Movement::FirstPerson::Describe(engine::FieldVisitor& v) {
    // The next four settings have counterparts in CameraControllerState. The last two have none,
    // so the camera controller's interface cannot supply them.
    v.Field("useCameraControllerSettingsIfPossible", useCameraControllerSettingsIfPossible);
    v.Field("alwaysUseFirstPerson", alwaysUseFirstPerson);
    v.Field("switchToFirstPersonIfInputButtonPressed", switchToFirstPersonIfInputButtonPressed);
    v.Field("firstPersonInputButton", firstPersonInputButton);
    v.Field("startOffInFirstPersonModeForSwitching", startOffInFirstPersonModeForSwitching);
    v.Field("walkBackwardsWhenDownKeyIsPressed", walkBackwardsWhenDownKeyIsPressed);
    v.Field("onlyRotateWithCamera", onlyRotateWithCamera);
}

void PlayerSettings::Movement::Describe(engine::FieldVisitor& v) {
    v.Field("forwardSpeed", forwardSpeed);
    v.Field("sideSpeed", sideSpeed);
    v.Field("backSpeed", backSpeed);
    v.Field("running", running);
    v.Field("crouching", crouching);
    v.Field("midAirMovementSpeedMultiple", midAirMovementSpeedMultiple);
    // At 50 the start-up ramp is full after two physics steps; at 10 it takes ten.
    v.Field("acceleration", acceleration);
    // A larger value makes the speed follow more slowly: 6 gives a rate of 4 per second, 12 gives
    // 2. Zero is a case of its own, since the rate divides by this value.
    v.Field("movementFriction", movementFriction);
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("midAirRotationSpeedMultiple", midAirRotationSpeedMultiple);
    v.Field("slopeSlideSpeed", slopeSlideSpeed);
    // Uses the same division: the default 4 fades the run-out at 6 per second.
    v.Field("slideFriction", slideFriction);
    v.Field("hardStickToGround", hardStickToGround);
    v.Field("sideScrolling", sideScrolling);
    v.Field("firstPerson", firstPerson);
}

void PlayerSettings::Jumping::Describe(engine::FieldVisitor& v) {
    // The length of the list is the number of jumps in the chain, so there is no separate count to
    // keep in step. Entries are launch speeds despite the name: under a gravity of 20 alone, 6 m/s
    // rises 36 / 40 = 0.9 m.
    v.Field("numberAndHeightOfJumps", numberAndHeightOfJumps);
    v.Field("timeLimitBetweenJumps", timeLimitBetweenJumps);
    v.Field("allowJumpWhenSlidingFacingUphill", allowJumpWhenSlidingFacingUphill);
    v.Field("allowJumpWhenSlidingFacingDownhill", allowJumpWhenSlidingFacingDownhill);
    v.Field("doNotIncreaseJumpNumberWhenSliding", doNotIncreaseJumpNumberWhenSliding);
    v.Field("jumpLandingEffect", jumpLandingEffect);
    v.Field("allowDoubleJump", allowDoubleJump);
    v.Field("doubleJumpPerformableOutOfWallJump", doubleJumpPerformableOutOfWallJump);
    v.Field("doubleJumpPerformableIfInMidAirInGeneral", doubleJumpPerformableIfInMidAirInGeneral);
    // Also a launch speed; 7 m/s gives about 1.2 m under the default gravity alone.
    v.Field("doubleJumpHeight", doubleJumpHeight);
    v.Field("doubleJumpEffect", doubleJumpEffect);
    v.Field("maxFallingSpeed", maxFallingSpeed);
}

void PlayerSettings::WallJumping::Describe(engine::FieldVisitor& v) {
    v.Field("allowWallJumping", allowWallJumping);
    v.Field("minimumWallAngle", minimumWallAngle);
    v.Field("wallJumpDistance", wallJumpDistance);
    v.Field("wallJumpHeight", wallJumpHeight);
    v.Field("wallJumpDecelerationRate", wallJumpDecelerationRate);
    // The default 2 comes to 0.25 m/s of air control per step.
    v.Field("overallMovementSpeed", overallMovementSpeed);
    v.Field("forwardMovementSpeedMultiple", forwardMovementSpeedMultiple);
    v.Field("sideMovementSpeedMultiple", sideMovementSpeedMultiple);
    v.Field("backMovementSpeedMultiple", backMovementSpeedMultiple);
    v.Field("rotationSpeedMultiple", rotationSpeedMultiple);
    // In front of the wall the default 1 leaves about 0.27 m.
    v.Field("distanceToKeepFromWallWhenOnWall", distanceToKeepFromWallWhenOnWall);
    v.Field("useWallJumpTimeLimit", useWallJumpTimeLimit);
    v.Field("wallJumpTimeLimit", wallJumpTimeLimit);
    v.Field("slideDownWalls", slideDownWalls);
    // The gain grows with time on the wall: at the default 8 a step adds 0.08 m/s after one second
    // and 0.16 after two.
    v.Field("slideDownSpeed", slideDownSpeed);
    v.Field("rotationToWallSpeed", rotationToWallSpeed);
    // On a scale of 0 to 100, so half input is 50, not 0.5.
    v.Field("inputPercentageNeededToWallJump", inputPercentageNeededToWallJump);
    v.Field("showWallJumpDetectors", showWallJumpDetectors);
    v.Field("spaceOnWallNeededToWallJumpUpAmount", spaceOnWallNeededToWallJumpUpAmount);
    // This and the next two enlarge a built-in detector size, so 0 does not mean no detector. With
    // all three at 0 the drawn rows reach 1.125 m up and 0.5 m forward.
    v.Field("spaceOnWallNeededToWallJumpHeight", spaceOnWallNeededToWallJumpHeight);
    v.Field("spaceOnWallNeededToWallJumpLength", spaceOnWallNeededToWallJumpLength);
    v.Field("spaceOnWallNeededToWallJumpWidth", spaceOnWallNeededToWallJumpWidth);
    // Extends the drawn line below the origin, which is 0.3 m long at 0.
    v.Field("spaceBelowNeededToWallJump", spaceBelowNeededToWallJump);
}

// Ground and Air each hold their own copy, so changing the wait of one combo leaves the other
// alone.
void PlayerSettings::WaitingBeforeAttackingAgain::Describe(engine::FieldVisitor& v) {
    v.Field("waitingTime", waitingTime);
    v.Field("waitForAnimationToFinish", waitForAnimationToFinish);
}

void PlayerSettings::Ground::Describe(engine::FieldVisitor& v) {
    // One entry per hit, so the length sets the size of the combo. RefreshSettingsCopies takes
    // this list while attackState is 0.
    v.Field("numberAndStrengthOfAttacks", numberAndStrengthOfAttacks);
    v.Field("comboTimeLimit", comboTimeLimit);
    v.Field("rememberAttackButtonPresses", rememberAttackButtonPresses);
    v.Field("waitingBeforeAttackingAgain", waitingBeforeAttackingAgain);
}

void PlayerSettings::Crouch::Describe(engine::FieldVisitor& v) {
    v.Field("allowCrouchAttack", allowCrouchAttack);
    // A single strength rather than a list, so a crouch attack has no combo steps.
    v.Field("crouchAttackStrength", crouchAttackStrength);
    v.Field("timeLimitBetweenCrouchAttacks", timeLimitBetweenCrouchAttacks);
}

void PlayerSettings::Air::Describe(engine::FieldVisitor& v) {
    // Replaces the ground list while attackState is not 0; the default single entry makes a combo
    // of one hit.
    v.Field("numberAndStrengthOfMidAirAttacks", numberAndStrengthOfMidAirAttacks);
    v.Field("onlyAllowAttackOnceInMidAir", onlyAllowAttackOnceInMidAir);
    v.Field("comboTimeLimit", comboTimeLimit);
    v.Field("rememberAttackButtonPresses", rememberAttackButtonPresses);
    v.Field("waitingBeforeAttackingAgain", waitingBeforeAttackingAgain);
}

void PlayerSettings::Attacking::Describe(engine::FieldVisitor& v) {
    v.Field("ground", ground);
    v.Field("crouch", crouch);
    v.Field("air", air);
    v.Field("attackInputButton", attackInputButton);
}

void PlayerSettings::RotationLimitsIfMovementIsNotAllowed::Describe(engine::FieldVisitor& v) {
    // The four limits are integers, so they hold whole degrees only.
    v.Field("yMinLimit", yMinLimit);
    v.Field("yMaxLimit", yMaxLimit);
    v.Field("xMinLimit", xMinLimit);
    v.Field("xMaxLimit", xMaxLimit);
}

void PlayerSettings::Swimming::FirstPerson::Describe(engine::FieldVisitor& v) {
    v.Field("allowMovement", allowMovement);
    v.Field("allowShiftingWithJoystick", allowShiftingWithJoystick);
    v.Field("joystickMovementSpeed", joystickMovementSpeed);
    v.Field("joystickDecelerationSpeed", joystickDecelerationSpeed);
    v.Field("cameraAngleOffset", cameraAngleOffset);
    v.Field("rotationLimitsIfMovementIsNotAllowed", rotationLimitsIfMovementIsNotAllowed);
}

void PlayerSettings::Swimming::Describe(engine::FieldVisitor& v) {
    v.Field("allowSwimming", allowSwimming);
    v.Field("swimMovementSpeed", swimMovementSpeed);
    v.Field("accelerationRate", accelerationRate);
    v.Field("decelerationRate", decelerationRate);
    v.Field("swimRotationSpeed", swimRotationSpeed);
    v.Field("ySwimmingRotationMaxLimit", ySwimmingRotationMaxLimit);
    v.Field("ySwimmingRotationMinLimit", ySwimmingRotationMinLimit);
    v.Field("yIdleRotationMaxLimit", yIdleRotationMaxLimit);
    v.Field("yIdleRotationMinLimit", yIdleRotationMinLimit);
    v.Field("idleFloatingDirection", idleFloatingDirection);
    v.Field("invertXRotation", invertXRotation);
    v.Field("invertYRotation", invertYRotation);
    v.Field("angleNeededToJumpOut", angleNeededToJumpOut);
    // Half of this is how far below the head the splash line starts; at 0 it starts at the head
    // position itself.
    v.Field("jumpInHeight", jumpInHeight);
    // RefreshSettingsCopies subtracts 0.8 before halving, so values under 0.8 give a negative
    // lift.
    v.Field("jumpOutHeight", jumpOutHeight);
    // Counted in tenths, unlike the two heights before it: 5 means half a metre.
    v.Field("walkOutHeight", walkOutHeight);
    v.Field("allowColliderRotationByUsingRigidbody", allowColliderRotationByUsingRigidbody);
    v.Field("firstPerson", firstPerson);
    v.Field("scriptsToEnableOnEnter", scriptsToEnableOnEnter);
    // Entries are component names. The default one equals LedgeClimbState::kTypeName, so renaming
    // that component means changing both.
    v.Field("scriptsToDisableOnEnter", scriptsToDisableOnEnter);
    // May be left empty: CheckWaterSplash tests it and makes no effect without it.
    v.Field("splashEffect", splashEffect);
}

void PlayerSettings::MovingPlatforms::Describe(engine::FieldVisitor& v) {
    v.Field("allowMovingPlatformSupport", allowMovingPlatformSupport);
    // Copied into the working field each frame, so a new tag applies without a restart.
    v.Field("movingPlatformTag", movingPlatformTag);
}

void PlayerSettings::DescribeSettings(engine::FieldVisitor& v) {
    v.Field("playerCamera", playerCamera);
    v.Field("gravity", gravity);
    // UpdateVerticalBlock reads this too: raising it from 25 to 45 makes a 40 degree contact count
    // as one that can block a rise.
    v.Field("slopeLimit", slopeLimit);
    v.Field("grounded", grounded);
    v.Field("movement", movement);
    v.Field("jumping", jumping);
    v.Field("wallJumping", wallJumping);
    v.Field("attacking", attacking);
    // Goes through the helper because a plain Field call would need the profile type to have a
    // Describe.
    DescribeClimbing(v, climbing);
    v.Field("swimming", swimming);
    v.Field("movingPlatforms", movingPlatforms);
    v.Field("collisionLayers", collisionLayers);
}

}  // namespace controllers
