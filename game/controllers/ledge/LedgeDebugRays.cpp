/*
 * Draws the detectors of a LedgeClimbController as coloured debug lines, one settings group per
 * call. Nothing is cast and no controller state changes: stored offsets are added to the body's
 * position and the endpoints go to Line. Many endpoints repeat, factor for factor, the casts of
 * the detection methods, so a factor changed there has to change here too, or the picture no
 * longer shows what is tested. The offsets must be up to date before the call, since only the
 * position and the unit axes are read fresh.
 */
#include "game/controllers/ledge/LedgeClimbController.h"

#include "engine/core/Debug.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"

namespace controllers {

using engine::Color;
using engine::Vector3;

namespace {

void Line(const Vector3& from, const Vector3& to, const Color& color) {
    engine::Debug::DrawLine(from, to, color, 0.0f, true);
}

}  // namespace

// The lines of one settings group (0 climbing, 1 moving, 2 blocking, 3 walking off), drawn from
// the offsets just stored; each sub-group behind its own show flag, or `showMainRaysOnly`.
void LedgeClimbController::DrawDetectorGroup(int group) {
    if (!engine::DebugDrawRecorder::Watching()) return;
    const engine::Transform& body = *transform();
    const Vector3 P = body.position();
    const Vector3& O = detectorOrigin;
    const Vector3& G = grabDetectorOrigin;
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const Vector3& R = scaledRight;
    const Vector3 u = body.up();
    const Vector3 f = body.forward();
    const float h = detectorHeightScale;
    // `main` overrides the show flags: it forces on the climb lines, both moving sub-groups and
    // the grab-back lines, and holds back everything else, including the whole of group 2.
    const bool main = showMainRaysOnly;

    if (group == 0) {
        if (climbingDetectors.showClimbDetectionRays || main) {
            const Vector3 rod = rodHoldingLedgeDetectorHeightOffset + rodHoldingLedgeDetectorForwardOffset;
            const Vector3 led = ledgeDetectorHeightOffset + ledgeDetectorForwardOffset;
            const float t = topOfLedgeSurfaceHeight;
            const float l = detectorLengthScale;
            // end1 is the far end of the up-and-over line that LedgeAt wants clear, and low is
            // where its last cast ends.
            const Vector3 end1 = P + G + U * 2.5f + F / 1.25f + rod;
            const Vector3 low = P + G + U * 0.8f + F / 1.75f + led + rod;
            Line(P + G + U, end1, Color::red());
            Line(end1, low, Color::red());
            // The start slides with t: at t = 0 it takes 0.65 of led, at t = 1 only 0.65 - 0.59 =
            // 0.06 of it, while it rises by h and moves forward by 0.14 * l. The lower end stays
            // put.
            Line(P + G + U * 1.4f + F / 1.52f + rod + led * (0.65f - 0.59f * t) + f * (t * l * 0.14f) + u * (t * h),
                 low, Color::magenta());
            Line(end1, P + G + U * 2.25f + F + rod, Color::blue());
            Line(P + G + U, P + G + U * 2.5f + spaceAboveHeadNeededToClimbUpOffset, Color::blue());
            Line(P + G - F / 20.0f, P + G + U * 1.5f - F / 20.0f + spaceAboveHeadNeededToGrabOnOffset, Color::cyan());
        }
        if (climbingDetectors.showSurfaceLevelRays && !main) {
            const Vector3& Mx = maxSurfaceLevelHeightOffset;
            const Vector3& Up = underPlatformMaxSurfaceLevelHeightOffset;
            // DetectSurfaceLevel looks for a top along this long line first and falls back on the
            // short green one, which starts at 1.5 U instead of 2.2 U. The line between the two
            // start heights has to be clear for the long one to count.
            Line(P + G + U * 2.2f + F / 1.75f + Mx, P + G + U * 0.8f + F / 1.75f, Color::magenta());
            Line(P + G + U * 1.5f + F / 1.75f + Up, P + G + U * 2.2f + F / 1.75f + Mx, Color::magenta());
            Line(P + G + U * 1.5f + F / 1.7f + Up, P + G + U * 0.8f + F / 1.7f, Color::green());
        }
        if (climbingDetectors.showNonLedgeSurfaceDetectionRays && !main) {
            // h scales the axis and the offset together, so 0.3, 0.6 and 0.8 are shares of one
            // adjusted height.
            const Vector3 N = (u + nonLedgeSurfaceDetectorsHeightOffset) * h;
            const Vector3& Nf = nonLedgeSurfaceDetectorsForwardOffset;
            Line(P + O + N * 0.3f, P + O + N * 0.1f + F + Nf, Color::blue());
            Line(P + O + N * 0.6f, P + O + N * 0.6f + F / 2.5f + Nf, Color::blue());
            Line(P + O + N * 0.8f, P + O + N * 0.8f + F / 2.3f + Nf, Color::blue());
        }
        return;
    }

    if (group == 1) {
        if (movingDetectors.showMovingRays || main) {
            const Vector3 B = P + G + scaledMovingDetectorsHeightOffset;
            const Vector3& Tf = frontTopOfLedgeSurfaceDetectorsForwardOffset;
            const Vector3& Tb = backTopOfLedgeSurfaceDetectorsForwardOffset;
            for (float s : {-1.0f, 1.0f}) {
                const Vector3 half = R / 2.0f * s;
                Line(B + U * 2.7f + F / 1.25f + half + Tf, B + U * 0.5f + F / 1.75f + half + Tf, Color::blue());
                Line(B + U * 2.7f - F / 1.75f + half + Tb, B + U * 0.5f - F / 2.0f + half + Tb, Color::blue());
                Line(B + U - F + half, B + U + F + half + secondFrontWallDetectorsForwardOffset, Color::blue());
                // The front wall lines start half a width out on side s and end on the opposite
                // side, R plus the width offset from the centre, so the left and right ones cross
                // in front of the body.
                Line(B + U + F / 2.0f + half + firstFrontWallDetectorsForwardOffset,
                     B + U + F / 2.0f - (R + firstFrontWallDetectorsWidthOffset) * s +
                         firstFrontWallDetectorsForwardOffset,
                     Color::blue());
                Line(B + U + F + half + secondFrontWallDetectorsForwardOffset,
                     B + U + F - (R + secondFrontWallDetectorsWidthOffset) * s + secondFrontWallDetectorsForwardOffset,
                     Color::blue());
                // The back wall lines start on the centre line and end on side s itself. Their
                // width offset is subtracted, so an offset pointing along R shortens them where it
                // lengthens the front ones.
                Line(B + U - F / 3.0f + firstBackWallDetectorsForwardOffset,
                     B + U - F / 3.0f + (R - firstBackWallDetectorsWidthOffset) * s +
                         firstBackWallDetectorsForwardOffset,
                     Color::blue());
                Line(B + U - F / 2.0f + secondBackWallDetectorsForwardOffset,
                     B + U - F / 2.0f + (R - secondBackWallDetectorsWidthOffset) * s +
                         secondBackWallDetectorsForwardOffset,
                     Color::blue());
            }
        }
        if (movingDetectors.showGroundRays || main) {
            const Vector3& Gh = minDistFromGroundHeightOffset;
            const Vector3& Gw = minDistFromGroundWidthOffset;
            Line(P + O + U - R / 4.0f - Gw, P + O - U / 4.0f - R / 4.0f + Gh - Gw, Color::red());
            // A blocked side gets a second line from the same start that ends U / 3 below the
            // origin instead of U / 4, so the red line visibly grows from 1.25 U to 1.33 U, before
            // the ground offset.
            if (leftGroundBlocked) Line(P + O + U - R / 4.0f - Gw, P + O - U / 3.0f - R / 4.0f + Gh - Gw, Color::red());
            Line(P + O + U + R / 4.0f + Gw, P + O - U / 4.0f + R / 4.0f + Gh + Gw, Color::red());
            if (rightGroundBlocked)
                Line(P + O + U + R / 4.0f + Gw, P + O - U / 3.0f + R / 4.0f + Gh + Gw, Color::red());
            Line(P + O + U, P + O - U / 3.0f + Gh, Color::red());
        }
        return;
    }

    if (group == 2) {
        if (main) return;
        if (blockingDetectors.showRotationBlockingRays) {
            const Vector3& Ph = preventRotatingToSideWallHeightOffset;
            const Vector3& Pw = preventRotatingToSideWallWidthOffset;
            const Vector3& A1 = firstAllowRotatingIfLedgeHitWidthOffset;
            const Vector3& A2 = secondAllowRotatingIfLedgeHitWidthOffset;
            for (float s : {-1.0f, 1.0f}) {
                // All four heights are drawn, though SideWall stops at the first one that meets
                // nothing. It closes the side only when the four red lines hit and both green
                // lines miss.
                for (float k : {1.0f, 1.25f, 1.5f, 1.75f}) {
                    Line(P + G + U * k + R / 10.0f * s + Ph, P + G + U * k + (R * 1.35f + Pw) * s + Ph, Color::red());
                }
                Line(P + G + U * 1.75f + (R / 1.5f + A1 + Pw) * s + Ph,
                     P + G + U * 0.8f + (R / 1.5f + A1 + Pw) * s + Ph, Color::green());
                Line(P + G + U * 1.75f + (R + A2 + Pw) * s + Ph, P + G + U * 0.8f + (R + A2 + Pw) * s + Ph,
                     Color::green());
            }
        }
        if (blockingDetectors.showMovementBlockingRays) {
            const Vector3& Mf = midSideWallDetectorsForwardOffset;
            const Vector3& Mw = midSideWallDetectorsWidthOffset;
            const Vector3& Sw = sideWallDetectorsWidthOffset;
            const Vector3& Fh = frontSideBlockageDetectorsHeightOffset;
            const Vector3& Fw = frontSideBlockageDetectorsWidthOffset;
            const Vector3& Ff = frontSideBlockageDetectorsForwardOffset;
            const Vector3& Ah = aboveHeadPlatformDetectorsHeightOffset;
            const Vector3& Af = aboveHeadPlatformDetectorsForwardOffset;
            // The two yellow lines of a side fan out from beside the head, one towards the front
            // and one sideways; SideOpen calls the side open when both are clear. If either hits,
            // the green line has to be clear and the red one has to hit something overhead.
            Line(P + G + U - R / 10.0f, P + G + U * 2.0f + F / 1.7f - R / 4.0f + Mf - Mw, Color::yellow());
            Line(P + G + U - R / 10.0f, P + G + U * 2.0f - R - Sw, Color::yellow());
            Line(P + G + U + R / 10.0f, P + G + U * 2.0f + F / 1.7f + R / 4.0f + Mf + Mw, Color::yellow());
            Line(P + G + U + R / 10.0f, P + G + U * 2.0f + R + Sw, Color::yellow());
            Line(P + G + U * 1.5f - R / 4.0f + Fh - Fw, P + G + U * 1.5f + F * 1.2f - R / 4.0f + Fh - Fw + Ff,
                 Color::green());
            Line(P + G + U * 1.5f + R / 4.0f + Fh + Fw, P + G + U * 1.5f + F * 1.2f + R / 4.0f + Fh + Fw + Ff,
                 Color::green());
            Line(P + G + U * 1.5f + F / 1.6f - R / 4.0f + Fh - Fw + Af,
                 P + G + U * 2.2f + F / 1.25f - R / 4.0f + Fh - Fw + Af + Ah, Color::red());
            Line(P + G + U * 1.5f + F / 1.6f + R / 4.0f + Fh + Fw + Af,
                 P + G + U * 2.2f + F / 1.25f + R / 4.0f + Fh + Fw + Af + Ah, Color::red());
        }
        if (blockingDetectors.showAngleDetectionRays) {
            const Vector3& Lh = ledgeAngleDetectorsHeightOffset;
            const Vector3& Lw = ledgeAngleDetectorsWidthOffset;
            for (float s : {-1.0f, 1.0f}) {
                const Vector3 side = (R / 2.0f + Lw) * s;
                // Lh lifts the start of the downward line but not its end, so raising it lengthens
                // this line, while the forward line moves as a whole.
                Line(P + G + U * 1.5f + F / 2.0f + side + Lh, P + G + U * 0.5f + F / 2.0f + side, Color::red());
                Line(P + G + U * 1.5f + F / 2.0f + side + Lh, P + G + U * 1.5f + F + side + Lh, Color::red());
            }
        }
        return;
    }

    // Group 3 has no test of its own: whatever is not 0, 1 or 2 ends up here.
    const Vector3& Fo = grabBackOnFrontOffset;
    const Vector3& Bf = grabBackOnBelowForwardOffset;
    if (walkingOffLedgeDetectors.showGrabBackOnToLedgesRays || main) {
        const Vector3& Bu = grabBackOnBelowUpOffset;
        const Vector3& Lf = grabBackOnLocationForwardOffset;
        const Vector3& Lh = grabBackOnLocationHeightOffset;
        const Vector3& Lw = grabBackOnLocationWidthOffset;
        Line(P + O + U * 0.5f, P + O + U * 0.5f + F / 1.5f + Fo, Color::red());
        Line(P + O + U * 0.5f + F / 4.0f + Bf, P + O - U * 1.5f + F / 4.0f + Bf - Bu, Color::red());
        Line(P + O + U * 0.5f + F / 1.5f + Fo, P + O - U * 1.5f + F / 1.5f + Fo - Bu, Color::red());
        for (const Vector3& g : {Vector3::zero(), -(R * 0.4f + Lw), R * 0.4f + Lw}) {
            Line(P + O + U - F / 2.0f + Lf + Lh + g, P + O - U - F / 2.0f + Lf + g, Color::yellow());
        }
        const Vector3& Sd = sideLedgeDetectorsSideOffset;
        const Vector3& Sf = sideLedgeDetectorsForwardOffset;
        // Three levels below the detector origin, at 0.1, 0.5 and 1 U, each shifted by its own
        // offset.
        const Vector3 heights[] = {firstSideLedgeDetectorsUpOffset - U * 0.1f,
                                   secondSideLedgeDetectorsUpOffset - U * 0.5f, thirdSideLedgeDetectorsUpOffset - U};
        for (float s : {-1.0f, 1.0f}) {
            for (const Vector3& Hn : heights) {
                Line(P + O + F / 4.0f + Hn + Bf, P + O + F / 2.0f + Hn + (R / 4.0f + Sd) * s + Sf + Bf, Color::red());
                // This line runs back and to the side opposite s. Sf is subtracted, so one forward
                // offset pushes the front ends ahead and the rear ends back; Sd widens only the
                // front ones.
                Line(P + O + F / 3.0f + Hn + Bf, P + O - F / 4.0f + Hn - R / 4.0f * s - Sf + Bf, Color::red());
            }
        }
    }
    if (walkingOffLedgeDetectors.showJumpOffLedgesRays && !main) {
        const Vector3& J = spaceBelowNeededToJumpOffset;
        // J is taken from the lower end, so each line is U plus J long: with U at 1 m and J at 2 m
        // downward, it drops 3 m.
        Line(P + O + U * 0.5f + F / 3.8f + Bf, P + O - U * 0.5f + F / 3.8f + Bf - J, Color::cyan());
        Line(P + O + U * 0.5f + F / 1.48f + Fo, P + O - U * 0.5f + F / 1.48f + Fo - J, Color::cyan());
    }
}

}  // namespace controllers
