// Holding height, centring, and leaving the surface: pushes, pull-up and jump-off.
#include "game/controllers/climbing/ClimbingCore.h"
#include "game/controllers/climbing/ClimbingRules.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

namespace controllers {

using engine::Vector3;

namespace {

// Undoes a vertical jump larger than a small fraction of the climbing speed between two passes.
void HeightHoldPass(engine::Transform& body, float climbSpeed, float& reference, float& held) {
    const Vector3 p = body.position();
    // With a climbSpeed of 4 the limit is 4 * 0.25 * 0.2 = 0.2 m: a change of that size or more
    // since the last pass puts the body back at the held height, leaving x and z alone. A
    // reference of 0 skips the test, so the first pass after a reset only records the height.
    if (engine::Mathf::Abs(p.y - reference) >= (climbSpeed * 0.25f) * 0.2f && reference != 0.0f) {
        body.SetPosition(Vector3(p.x, held, p.z));
    } else {
        held = p.y;
    }
    reference = body.position().y;
}

}  // namespace

// The rigidbody's velocity is zeroed once per hold, not every step: the flag rises on the first
// held step, even without a rigidbody, and falls again only when the body is neither climbing,
// pulling up nor turning back.
void ClimbingCore::HoldClimbingHeight(ClimbingHost& host) {
    HoldClimbingHeightLate(host);
    if (!currentlyClimbingWall && !climbingUp && !turnBack && !back2) {
        rigidbodyVelocityCleared = false;
        return;
    }
    if (engine::Rigidbody* body = host.ClimberRigidbody(); body != nullptr && !rigidbodyVelocityCleared) {
        body->SetVelocity(Vector3::zero());
    }
    rigidbodyVelocityCleared = true;
}

void ClimbingCore::HoldClimbingHeightLate(ClimbingHost& host) {
    if (!currentlyClimbingWall || climbingUp) {
        // Dropping the reference keeps a pull-up's rise from being taken for a jump in height and
        // undone.
        heightCheckReference = 0.0f;
    } else {
        HeightHoldPass(host.ClimberTransform(), climbMovementSpeed2, heightCheckReference, heldClimbHeight);
    }
}

void ClimbingCore::SlideToObjectCenter(ClimbingHost& host) {
    if (snapToCenterOfObject2 && (turnBack || back2)) snappingToCenter = true;
    bool turning = false;
    if (currentlyClimbingWall && !climbingUp) {
        AdvanceStepTimer(snapTimer);
        turning = turnBack;
    } else if (turnBack) {
        if (currentlyClimbingWall || wallIsClimbable) AdvanceStepTimer(snapTimer);
        turning = true;
    } else if (back2) {
        AdvanceStepTimer(snapTimer);
    } else {
        // Restarting the timer while free gives the next hold its full 0.6 s of sliding, about 30
        // steps of 0.02 s.
        snapTimer = 0.0f;
        snappingToCenter = false;
        return;
    }
    if (!snappingToCenter || snapTimer >= 0.6f || (turning && grabBackOnTimer < 0.1f)) return;
    const float rate = turnBack || back2 ? 13.0f : 15.0f;
    MoveBodyBy(host.ClimberMover(), host.ClimberRigidbody(), snapOffset * rate);
}

void ClimbingCore::ApplyJumpOffPush(ClimbingHost& host) {
    AdvanceStepTimer(letGoPushTimer);
    if (letGoPushTimer >= 0.3f) return;
    // Clearing the flag on every step of the push cancels a grab made meanwhile, so the climber
    // gets clear of the surface first.
    currentlyClimbingWall = false;
    // At a 0.02 s step the factor is 0.16, so a push of 5 m/s is down to 4.2 m/s on its first
    // step.
    letGoPushVelocity = Vector3::Slerp(letGoPushVelocity, Vector3::zero(), engine::Time::deltaTime() * 8.0f);
    MoveBodyBy(host.ClimberMover(), host.ClimberRigidbody(), letGoPushVelocity);
}

void ClimbingCore::JumpOffClimbableSurface(ClimbingHost& host) {
    if ((currentlyClimbingWall || turnBack || back2) && host.ClimbingInput().jumpDown) {
        engine::Transform& body = host.ClimberTransform();
        host.ClearLocomotionMotion();
        letGoPushTimer = 0.0f;
        // The push is taken from forward(), so a turn still under way has to be completed before
        // that line.
        if (turnBack || back2) body.SetRotation(grabBackOnRotation);
        letGoPushVelocity = -body.forward() * distanceToPushOffAfterLettingGo2;
        host.OnLetGo();
        turnBack = back2 = false;
        host.SetGrounded(true);
        host.OnJumpOff();
        // Without a jump height the climber lets go and is pushed off without vertical speed.
        if (host.CanStartJump()) host.StartJump();
        currentlyClimbingWall = false;
    }
    // Runs without a jump as well, because it also carries the push that LetGo starts in
    // ClimbMovement.
    ApplyJumpOffPush(host);
}

void ClimbingCore::UpdateClimbing(ClimbingHost& host) {
    SlideToObjectCenter(host);
    TurnBackToClimbableSurface(host);
    CheckClimbingSurfaceEdges(host);
    // A pull-up cannot outlive the hold: with climbingUp cleared here, PullUpAtTop only resets its
    // timer.
    if (!currentlyClimbingWall) {
        climbVelocity = Vector3::zero();
        pullUpTargetPending = pullUpRising = climbingUp = false;
    }
}

void ClimbingCore::PullUpAtTop(ClimbingHost& host) {
    if (!climbingUp) {
        climbUpTime = 0.0f;
        return;
    }
    engine::Transform& body = host.ClimberTransform();
    const float speed = pullUpSpeed2;
    // A pullUpSpeed2 of 4 allows 4 * 0.25 = 1 s before the pull-up is ended wherever the body is.
    const auto timedOut = [&] { return climbUpTime > engine::Mathf::Abs(speed * 0.25f) && host.HeldLastFrame(); };
    const auto risePoint = [&] {
        const Vector3 p = body.position();
        return Vector3(p.x, pullUpTarget.y + body.up().y / 10.0f, p.z);
    };
    const auto move = [&](const Vector3& target) {
        pullUpVelocity = (target - body.position()).normalized() * speed;
        MoveBodyBy(host.ClimberMover(), host.ClimberRigidbody(), pullUpVelocity);
    };

    AdvanceStepTimer(climbUpTime);
    if (pullUpTargetPending) {
        const Vector3 p = body.position();
        // The cast runs downwards, from 2.5 m up and 0.8 m ahead to 0.8 m up and about 0.57 m
        // ahead (plus the profile's offset), to find the ground on top. A miss leaves pullUpTarget
        // as it was.
        const Vector3 from = p + body.up() + body.forward() / 1.25f + body.up() * 1.5f + pullUpForwardOffset;
        const Vector3 to = p + body.up() * 0.8f + body.forward() / 1.75f + pullUpForwardOffset;
        if (Cast(host, from, to)) pullUpTarget = surfaceHit.point;
        pullUpTargetPending = false;
    }
    if (pullUpRising) move(risePoint());

    // Two legs: straight up until within 0.2 m of the rise point, then forward to 0.1 m past the
    // target. On the step that ends the rise both moves are made.
    bool onTop = true;
    if (Vector3::Distance(body.position(), risePoint()) <= 0.2f || timedOut()) {
        pullUpTargetPending = pullUpRising = false;
    } else if (pullUpRising) {
        onTop = false;
    }
    if (onTop) {
        body.SetEulerAngles(Vector3(0.0f, body.eulerAngles().y, 0.0f));
        move(pullUpTarget + body.forward() / 10.0f);
    }
    if (Vector3::Distance(body.position(), pullUpTarget + body.forward() / 10.0f) <= 0.2f || timedOut()) {
        pullUpRising = currentlyClimbingWall = wallIsClimbable = climbingUp = false;
    }
}

}  // namespace controllers
