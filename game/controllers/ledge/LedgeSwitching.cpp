/*
 * Runs the probes that look for ledges to switch to, and draws their debug rays.
 * RunLedgeSwitchProbes first records the body and the gate, then calls one thin member per probe;
 * each member hands a fresh SwitchPass to the free function of the same name. The recorded values
 * are shared by the whole run, so they must be refreshed before the first probe. The three draw
 * methods work apart from this: they bundle one tier's offsets with the common vectors and pass
 * them to DrawSwitchRays.
 */
#include "game/controllers/ledge/LedgeClimbController.h"

#include "game/controllers/debug_rays/SwitchRays.h"
#include "game/controllers/ledge_probes/LedgeSwitchProbes.h"
#include "game/controllers/ledge_probes/SwitchPathProbes.h"
#include "game/controllers/ledge_probes/SwitchTargetProbes.h"

#include "engine/core/Transform.h"

namespace controllers {

// The probes read the body and the gate as they stand at the start of the pass; the layout, the
// families and the two hit records are the climber's own fields.
LedgeSwitchPass LedgeClimbController::SwitchPass() {
    // The climber appears twice because it serves both as the layout and as the switch families.
    // castHit is the same record the other ledge code reads, so a hit kept there from before
    // should not be relied on after a probe run.
    return {switchBody_, *this, switchGate_, lastRotation, rotationStillTime, *this, castHit, secondaryCastHit};
}

// Every step in every state: the probes gate themselves.
void LedgeClimbController::RunLedgeSwitchProbes() {
    // Body and gate are taken once, so the probes of one run all work from the same position and
    // the same flags. A probe member called on its own would work with the values of the previous
    // run.
    switchBody_ = LedgeSwitchBody::Of(*transform());
    switchGate_ = {grabbedOn, switchingLedge, ledgeSwitchingDetectors.allowLedgeSwitching};
    // Comes before the probes because SwitchPass hands them lastRotation and rotationStillTime,
    // which this call is given to update.
    UpdateRotationStillTime(switchBody_.rotation, lastRotation, rotationStillTime);
    // Path probes go first, then target probes, with the left side before the right in each group.
    // There are five path probes and six target probes per side.
    ProbeSwitchPathLeft1();
    ProbeSwitchPathLeft2();
    ProbeSwitchPathLeft3();
    ProbeSwitchPathLeft4();
    ProbeSwitchPathLeft5();
    ProbeSwitchPathRight1();
    ProbeSwitchPathRight2();
    ProbeSwitchPathRight3();
    ProbeSwitchPathRight4();
    ProbeSwitchPathRight5();
    ProbeSwitchTargetLeft1();
    ProbeSwitchTargetLeft2();
    ProbeSwitchTargetLeft3();
    ProbeSwitchTargetLeft4();
    ProbeSwitchTargetLeft5();
    ProbeSwitchTargetLeft6();
    ProbeSwitchTargetRight1();
    ProbeSwitchTargetRight2();
    ProbeSwitchTargetRight3();
    ProbeSwitchTargetRight4();
    ProbeSwitchTargetRight5();
    ProbeSwitchTargetRight6();
}

// The controllers:: qualifier is needed in this and the following wrappers: inside the class the
// bare name finds the member, which takes no argument and hides the free function, so the call
// would not compile.
void LedgeClimbController::ProbeSwitchPathLeft1() {
    controllers::ProbeSwitchPathLeft1(SwitchPass());
}
void LedgeClimbController::ProbeSwitchPathLeft2() {
    controllers::ProbeSwitchPathLeft2(SwitchPass());
}
void LedgeClimbController::ProbeSwitchPathLeft3() {
    controllers::ProbeSwitchPathLeft3(SwitchPass());
}
void LedgeClimbController::ProbeSwitchPathLeft4() {
    controllers::ProbeSwitchPathLeft4(SwitchPass());
}
void LedgeClimbController::ProbeSwitchPathLeft5() {
    controllers::ProbeSwitchPathLeft5(SwitchPass());
}
void LedgeClimbController::ProbeSwitchPathRight1() {
    controllers::ProbeSwitchPathRight1(SwitchPass());
}
void LedgeClimbController::ProbeSwitchPathRight2() {
    controllers::ProbeSwitchPathRight2(SwitchPass());
}
void LedgeClimbController::ProbeSwitchPathRight3() {
    controllers::ProbeSwitchPathRight3(SwitchPass());
}
void LedgeClimbController::ProbeSwitchPathRight4() {
    controllers::ProbeSwitchPathRight4(SwitchPass());
}
void LedgeClimbController::ProbeSwitchPathRight5() {
    controllers::ProbeSwitchPathRight5(SwitchPass());
}
// The target wrappers follow the same pattern as the path ones and differ only in the function
// they forward to.
void LedgeClimbController::ProbeSwitchTargetLeft1() {
    controllers::ProbeSwitchTargetLeft1(SwitchPass());
}
void LedgeClimbController::ProbeSwitchTargetLeft2() {
    controllers::ProbeSwitchTargetLeft2(SwitchPass());
}
void LedgeClimbController::ProbeSwitchTargetLeft3() {
    controllers::ProbeSwitchTargetLeft3(SwitchPass());
}
void LedgeClimbController::ProbeSwitchTargetLeft4() {
    controllers::ProbeSwitchTargetLeft4(SwitchPass());
}
void LedgeClimbController::ProbeSwitchTargetLeft5() {
    controllers::ProbeSwitchTargetLeft5(SwitchPass());
}
// Position six has a target probe but no path probe in this run; the same holds on the right.
void LedgeClimbController::ProbeSwitchTargetLeft6() {
    controllers::ProbeSwitchTargetLeft6(SwitchPass());
}
void LedgeClimbController::ProbeSwitchTargetRight1() {
    controllers::ProbeSwitchTargetRight1(SwitchPass());
}
void LedgeClimbController::ProbeSwitchTargetRight2() {
    controllers::ProbeSwitchTargetRight2(SwitchPass());
}
void LedgeClimbController::ProbeSwitchTargetRight3() {
    controllers::ProbeSwitchTargetRight3(SwitchPass());
}
void LedgeClimbController::ProbeSwitchTargetRight4() {
    controllers::ProbeSwitchTargetRight4(SwitchPass());
}
void LedgeClimbController::ProbeSwitchTargetRight5() {
    controllers::ProbeSwitchTargetRight5(SwitchPass());
}
void LedgeClimbController::ProbeSwitchTargetRight6() {
    controllers::ProbeSwitchTargetRight6(SwitchPass());
}

namespace {

// The values are matched to the struct by position: the main-rays switch first, then the first,
// second and third tier. Swapping two of them would still compile and show the wrong rays.
SwitchRaySwitches RaySwitches(const LedgeClimbController& c) {
    const LedgeClimbSettings::LedgeSwitchingDetectors& s = c.ledgeSwitchingDetectors;
    return {c.showMainRaysOnly, s.showFirstLedgeSwitchingRays, s.showSecondLedgeSwitchingRays,
            s.showThirdLedgeSwitchingRays};
}

// Holds the vectors that do not depend on the tier. They too are matched by position, so the order
// here has to follow the declaration of SwitchRayVectors; a swap of two vectors gives no compile
// error.
SwitchRayVectors RayVectors(const LedgeClimbController& c) {
    return {c.grabDetectorOrigin,
            c.scaledUp,
            c.scaledRight,
            c.surfaceDetectorLengthOffset,
            c.surfaceDetectorForwardOffset,
            c.surfaceDetectorHeightOffset,
            c.surfaceDetectorWidthOffset,
            c.underPlatformMaxSurfaceLevelHeightOffset,
            c.noSurfaceDetectorHeightOffset,
            c.wallInFrontDetectorUpOffset,
            c.wallInFrontDetectorHeightOffset};
}

}  // namespace

// The number 1 and the first… fields belong together, and both must change when this is copied for
// another tier. The position comes from the live transform, not from the recorded switch body, so
// drawing does not depend on a probe run.
void LedgeClimbController::DrawFirstSwitchRays() {
    const SwitchRayTier tier{firstNoSurfaceDetectorLengthOffset, firstLeftSwitchPathOffset, firstRightSwitchPathOffset,
                             firstSurfaceDetectorWidthOffset, firstSwitchPointSideOffset};
    DrawSwitchRays(1, tier, RaySwitches(*this), transform()->position(), RayVectors(*this));
}

// Tier 2 differs from the first only in its number and its own five offsets; the switches and
// common vectors are built the same way.
void LedgeClimbController::DrawSecondSwitchRays() {
    const SwitchRayTier tier{secondNoSurfaceDetectorLengthOffset, secondLeftSwitchPathOffset,
                             secondRightSwitchPathOffset, secondSurfaceDetectorWidthOffset,
                             secondSwitchPointSideOffset};
    DrawSwitchRays(2, tier, RaySwitches(*this), transform()->position(), RayVectors(*this));
}

// Tier 3, with the five offsets in the same order: no-surface length, left path, right path,
// surface width and point side.
void LedgeClimbController::DrawThirdSwitchRays() {
    const SwitchRayTier tier{thirdNoSurfaceDetectorLengthOffset, thirdLeftSwitchPathOffset, thirdRightSwitchPathOffset,
                             thirdSurfaceDetectorWidthOffset, thirdSwitchPointSideOffset};
    DrawSwitchRays(3, tier, RaySwitches(*this), transform()->position(), RayVectors(*this));
}

}  // namespace controllers
