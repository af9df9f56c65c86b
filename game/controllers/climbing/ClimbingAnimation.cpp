// The climbing animation and the detector drawing for level designers.
#include "game/controllers/climbing/ClimbingCore.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace controllers {

using engine::Color;
using engine::Vector3;

// Drives the animator from the climbing state in stages: a pull-up is handled alone and returns,
// then come grab or release, the direction targets, and the easing of the speed parameters towards
// them. `climbState` is 0 while pulling up or not holding on, 1 while holding, and above 1 while
// moving sideways.
void ClimbingCore::UpdateClimbingAnimation(ClimbingHost& host) {
    engine::Animator* animator = host.ClimberAnimator();
    if (animator == nullptr) return;
    const float dt = engine::Time::deltaTime();
    const ClimbInput in = host.ClimbingInput();
    const float h = in.horizontal;
    const float v = in.vertical;
    const auto inClimbing = [&] { return animator->GetCurrentAnimatorStateInfo(0).IsName("Climbing"); };
    // Closes a share of the remaining gap on each call: at 0.02 s the share is 0.3, so 0 moves
    // towards 1 as 0.3, then 0.51. The clamp keeps a frame longer than 1/15 s from overshooting
    // the target.
    const auto ease = [&](const char* name, float target) {
        const float x = animator->GetFloat(name);
        animator->SetFloat(name, x + (target - x) * engine::Mathf::Clamp01(dt * 15.0f));
    };
    const auto restart = [&] { animator->CrossFade("Climbing", 0.5f, -1, 0.0f); };
    // A burst length of 0 (or less) has no finite cycle speed: the playback speed is left as it is.
    const auto cycleSpeed = [&] {
        const float c = climbMovementSpeed2;
        // For a positive c this equals (c + 3) / (6 * burst length): speed 4 with a 1 s burst
        // gives 7 / 6, about 1.17. A c of 0 would give 0 / 0, which `isfinite` rejects.
        const float speed = (c / 3.0f / burstLength2) / (2.0f * c / (c + 3.0f));
        if (burstLength2 > 0.0f && std::isfinite(speed)) animator->speed = speed;
    };

    if (climbingUp) {
        // `climbUpAnimationStarted` lets the pull-up start once; without it the cross-fade could
        // begin again on later frames.
        if ((animator->GetFloat("climbState") == 0.0f && inClimbing()) || climbUpAnimationStarted) return;
        // A pull-up speed of 4 plays at normal speed. After a held frame the sign is dropped, so a
        // negative speed still gives a positive rate.
        animator->speed = host.HeldLastFrame() ? engine::Mathf::Abs(pullUpSpeed2 * 0.25f) : pullUpSpeed2 * 0.25f;
        animator->SetFloat("climbState", 0.0f);
        animator->CrossFade("Climbing", 0.0f, -1, 0.0f);
        climbUpAnimationStarted = true;
        return;
    }

    const bool holding = currentlyClimbingWall || turnBack || back2;
    if (holding) {
        // Raising `climbState` to 1 makes this test fail on the next frame, so the grab cross-fade
        // isn't repeated while holding on.
        if (animator->GetFloat("climbState") < 1.0f) {
            animator->CrossFade("Climbing", 0.0f, -1, 0.0f);
            animator->SetFloat("climbState", 1.0f);
        }
    } else {
        // Reads `climbState` before it is cleared below: a non-zero value on the ground means the
        // climb has just ended. A jump in progress holds back the cross-fade but not the clearing.
        if (((host.Grounded() && animator->GetFloat("climbState") != 0.0f) || inClimbing()) && !host.JumpInProgress()) {
            host.CrossFadeToReleaseState(*animator);
        }
        animator->SetFloat("climbState", 0.0f);
    }

    const SideScrollLocks locks = host.SideScrolling();
    const bool unlocked = !locks.lockMovementOnXAxis && !locks.lockMovementOnZAxis;
    // With `stopAtSides2` set, zero input counts as blocked at either edge. With no surface on the
    // right, h = 0 is closed, while h = -1 is open as long as the left side has a surface.
    const bool sidewaysOpen = !stopAtSides2 || !((noSurfaceRight && h >= 0.0f) || (noSurfaceLeft && h <= 0.0f));
    if (currentlyClimbingWall) {
        if (climbHorizontally2 && unlocked) {
            if (sidewaysOpen) {
                animator->SetFloat("climbState", 1.0f + engine::Mathf::Abs(h));
            } else {
                animator->SetFloat("climbState",
                                   engine::Mathf::Lerp(animator->GetFloat("climbState"), 1.0f, dt * 8.0f));
            }
        }
        if (!inClimbing()) animator->CrossFade("Climbing", 0.0f, -1, 0.0f);
    }

    // The positive speed required here also keeps `cycleSpeed` away from its 0 / 0 case.
    const bool canCycle = currentlyClimbingWall && climbMovementSpeed2 > 0.0f;
    if (h > 0.0f && canCycle && !(noSurfaceRight && stopAtSides2)) {
        cycleSpeed();
        // The target keeps its last sign when input stops, so a change of direction shows as the
        // opposite sign and restarts the cycle. The speed test covers setting off again in the
        // same direction from a near standstill.
        if (climbHorizontalTarget <= 0.0f || currentClimbSpeed < 0.1f) restart();
        climbHorizontalTarget = 1.0f;
    } else if (h < 0.0f && canCycle && !(noSurfaceLeft && stopAtSides2)) {
        cycleSpeed();
        if (climbHorizontalTarget >= 0.0f || currentClimbSpeed < 0.1f) restart();
        climbHorizontalTarget = -1.0f;
    } else {
        ease("climbSpeedHorizontal", 0.0f);
    }

    // Alternates between 1 and 2 with each vertical restart, so successive climbing cycles lead
    // with different arms.
    const auto switchArm = [&] { climbArm = climbArm == 1.0f ? 2.0f : 1.0f; };
    if (v > 0.0f && canCycle && !atTopOfSurface) {
        cycleSpeed();
        if (climbVerticalTarget <= 0.0f || currentClimbSpeed < 0.1f) {
            restart();
            switchArm();
        }
        climbVerticalTarget = 1.0f;
    } else if (v < 0.0f && canCycle && verticalClimbAllowed && !atBottomOfSurface) {
        cycleSpeed();
        if (climbVerticalTarget >= 0.0f || currentClimbSpeed < 0.1f) {
            restart();
            switchArm();
        }
        climbVerticalTarget = -1.0f;
    } else {
        ease("climbSpeedVertical", 0.0f);
    }

    // Eased on every pass that gets this far, so a switch of arm blends over several frames.
    ease("armToClimbWith", climbArm);

    if (canCycle) {
        // Stricter than the branches above: they may set a target and restart the cycle while the
        // body is still on the floor, but the parameter moves towards it only once
        // `climbedOffFloor` holds.
        if (v != 0.0f && climbVertically2 && climbedOffFloor && (!atTopOfSurface || v < 0.0f) &&
            !(atBottomOfSurface && v <= 0.0f)) {
            ease("climbSpeedVertical", climbVerticalTarget);
        }
        if (h != 0.0f && climbHorizontally2 && unlocked && sidewaysOpen)
            ease("climbSpeedHorizontal", climbHorizontalTarget);
    } else {
        // Set outright, replacing the eased values from above, so no leftover climbing speed
        // remains once the wall is released.
        animator->SetFloat("climbSpeedVertical", 0.0f);
        animator->SetFloat("climbSpeedHorizontal", 0.0f);
    }

    // Reached only after `climbingUp` has ended, since that branch returns. It comes last so that
    // normal speed wins over a `cycleSpeed` from this pass, and clearing the flag lets the next
    // pull-up start.
    if (climbUpAnimationStarted) {
        animator->speed = 1.0f;
        climbUpAnimationStarted = false;
    }
}

// Draws each profile's detectors along the body's own axes. Every group has its own show flag, and
// the constants are the offsets in effect when the profile's settings are 0.
void ClimbingCore::DrawClimbingDetectors(ClimbingHost& host) const {
    engine::Transform& body = host.ClimberTransform();
    const auto line = [](const Vector3& a, const Vector3& b, const Color& c) {
        engine::Debug::DrawLine(a, b, c, 0.0f);
    };
    const Color red = Color::red();
    const Color cyan = Color::cyan();
    const Color yellow = Color::yellow();

    for (const Climbing& profile : host.ClimbingProfiles()) {
        const Vector3 p = body.position();
        const Vector3 u = body.up();
        const Vector3 r = body.right();
        const Vector3 f = body.forward();
        // Reach of the surface and edge lines: 0.5 m at a setting of 0, growing metre for metre.
        const Vector3 L = f * (profile.climbingSurfaceDetectorsLength - 0.5f + 1.0f);

        if (profile.showClimbingDetectors) {
            const Vector3 K = u * (profile.climbingSurfaceDetectorsUpAmount + 0.2f);
            const float h = profile.climbingSurfaceDetectorsHeight - 0.18f;
            for (int n = 1; n <= 6; ++n) {
                // The height setting stretches the spacing rather than shifting the rows. With
                // settings of 0 the rows are about 0.154 m apart, from 0.354 m to 1.123 m above
                // the body position.
                const Vector3 s = p + K + u * (h + 1.0f) * (0.1875f * static_cast<float>(n));
                line(s, s + L, red);
            }
        }
        if (profile.showEdgeOfObjectDetctors) {
            const Vector3 Bu = u * (profile.bottomNoSurfaceDetectorHeight + 0.15f);
            const Vector3 Tu = u * (profile.topNoSurfaceDetectorHeight + 0.15f);
            const Vector3 W = r * profile.topAndBottomNoSurfaceDetectorsWidth;
            const float sh = profile.sideNoSurfaceDetectorsHeight - 0.15f;
            const Vector3 S = r / 3.0f + r * (profile.sideNoSurfaceDetectorsWidth - 0.25f);
            const Vector3 corner = r / 3.0f + W;
            // The lower and upper rows, 0.3375 m and 1.275 m up with settings of 0, each get a
            // centre line and one to either side.
            for (const Vector3& rowStart : {p + Bu + u * 0.1875f, p + Tu + u * 1.125f}) {
                for (const Vector3& s : {rowStart, rowStart - corner, rowStart + corner}) line(s, s + L, cyan);
            }
            const Vector3 T = Tu + u * 1.125f * (sh + 1.0f);
            const Vector3 B = Bu + u * 0.1875f;
            const float weights[5][2] = {
                {1.0f, 0.0f}, {0.75f, 0.25f}, {1.0f / 3.0f, 1.0f / 3.0f}, {0.25f, 0.75f}, {0.0f, 1.0f}};
            for (float side : {1.0f, -1.0f}) {
                for (const auto& w : weights) {
                    // The weights mix the upper point T with the lower point B. With settings of 0
                    // these lie at 1.106 m and 0.3375 m, so {0.75, 0.25} gives about 0.905 m after
                    // the 0.99 factor.
                    const Vector3 s = p + (T * w[0] + B * w[1]) * 0.99f + S * side;
                    line(s, s + L, cyan);
                }
            }
        }
        const WalkingOffOfClimbableSurface& wo = profile.walkingOffOfClimbableSurface;
        if (wo.showWalkingOffLedgeRays) {
            const Vector3 Fs = f * (wo.spaceInFrontNeededToGrabBackOn + 0.03f);
            const Vector3 Du = u * (wo.spaceBelowNeededToGrabBackOnHeight + 0.07f);
            const Vector3 Df = f * (wo.spaceBelowNeededToGrabBackOnForward + 0.06f);
            const Vector3 Sw = r * wo.sideLedgeDetectorsWidth;
            const Vector3 Sl = f * wo.sideLedgeDetectorsLength;
            const Vector3 Gh = u * wo.grabBackOnLocationHeight;
            const Vector3 Gw = r * wo.grabBackOnLocationWidth;
            const Vector3 Gf = f * wo.grabBackOnLocationForward;
            // The line ahead ends where the far downward line begins, so the forward space setting
            // moves both. The near downward line has its own forward setting, and the depth
            // setting lengthens both downward lines.
            line(p + u * 0.5f, p + f / 1.5f + u * 0.5f + Fs, red);
            line(p + f / 4.0f + u * 0.5f + Df, p + f / 4.0f - u * 1.5f - Du + Df, red);
            line(p + f / 1.5f + u * 0.5f + Fs, p + f / 1.5f - u * 1.5f + Fs - Du, red);
            for (const Vector3& g : {Vector3::zero(), -(r * 0.4f + Gw), r * 0.4f + Gw}) {
                // `Gh` is added to the upper end only, so the height setting lengthens the line
                // from its default 2 m instead of moving it.
                line(p + u - f / 3.0f + Gf + Gh + g, p - u - f / 3.0f + Gf + g, yellow);
            }
            // Rows 0.1, 0.5 and 1 m below the body position; a positive setting raises its row.
            const Vector3 heights[3] = {u * wo.firstSideLedgeDetectorsHeight - u * 0.1f,
                                        u * wo.secondSideLedgeDetectorsHeight - u * 0.5f,
                                        u * wo.thirdSideLedgeDetectorsHeight - u};
            // `sigma` mirrors the pair of lines. The first runs forward and out to one side, the
            // second backward to the other; the width setting spreads only the first.
            for (float sigma : {-1.0f, 1.0f}) {
                for (const Vector3& Hn : heights) {
                    line(p + f / 4.0f + Hn + Df, p + f / 3.0f + Hn + (r / 4.0f + Sw) * sigma + Sl + Df, red);
                    line(p + f / 3.0f + Hn + Df, p - f / 4.0f + Hn - r / 4.0f * sigma - Sl + Df, red);
                }
            }
        }
        if (profile.showPullUpDetector) {
            const Vector3 Pf = f * profile.pullUpLocationForward;
            // Slants down and back towards the body, from 2.5 m up and 0.8 m ahead to 0.8 m up and
            // about 0.57 m ahead.
            line(p + f / 1.25f + u * 2.5f + Pf, p + f / 1.75f + u * 0.8f + Pf, red);
        }
    }
}

}  // namespace controllers
