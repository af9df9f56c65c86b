/*
 * Steers a camera that trails the player and moves it into place. The climbing check decides
 * whether the camera must stay behind, the follow step turns followDirection into desiredPosition
 * and lookPoint, and the damped step moves the transform toward desiredPosition and then aims it.
 * The steps hand results on through shared members, so the climbing check has to run before the
 * follow step, and that before the movement, or each works on values from an earlier run. The
 * smoothing velocities are members too and carry over between calls.
 */
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "game/controllers/companions/CameraController.h"
#include "game/controllers/locomotion/PlayerController.h"

namespace controllers {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void CameraController::SteerFollowDirection(const Vector3& side, const Vector3& ahead, const Vector3& axis) {
    // A centred stick counts as positive: horizontal 0 gives -1 and vertical 0 gives 1, so the
    // blend below has a direction even without input.
    const float sigma = engine::Input::GetAxis("Horizontal") >= 0.0f ? -1.0f : 1.0f;
    const float tau = engine::Input::GetAxis("Vertical") >= 0.0f ? 1.0f : -1.0f;
    const engine::Transform& self = *transform();
    // Looking along axis gives 1 and the blend is all ahead; looking across it gives 0 and the
    // blend is all side. The absolute value makes looking against the axis count the same as
    // looking along it.
    const float alignment = Mathf::Abs(Vector3::Dot(self.forward(), axis));
    steerDirection = Vector3::Lerp(side * sigma, ahead * tau, alignment);
    // followDirection restarts from the camera's present bearing to the target on each call, so
    // only directionVelocity carries the smoothing over. Dropping y after normalizing leaves a
    // vector shorter than 1 when the target is above or below.
    const Vector3 w = (targetPoint - self.position()).normalized();
    followDirection = Vector3(w.x, 0.0f, w.z);
    followDirection = Vector3::SmoothDamp(followDirection, steerDirection, directionVelocity, follow.rotationDampening,
                                          engine::Time::deltaTime());
}

void CameraController::SteerSwimming(bool firstPersonLook) {
    const Vector3 side(0.0f, player->right().y, 0.0f);
    const Vector3 axis = firstPersonLook ? player->up() : player->forward();
    SteerFollowDirection(side, axis, axis);
}

// Sets stayingBehind and the direction that UpdateFollowTarget then turns toward. Both the player
// controller and the ledge view are consulted, either may be absent, and a turn reported by the
// controller wins.
void CameraController::StayBehindClimbingPlayer() {
    const PlayerController* control = PlayerControl();
    const LedgeCameraView ledge = Ledge();
    if (!follow.stayBehindPlayerWhileClimbingLedgeOrWall || SideScrolling()) {
        stayingBehind = false;
    } else {
        const float dt = engine::Time::deltaTime();
        const Quaternion rotation = player->rotation();
        // Toward the direction the turn will face, or, with none found yet, toward the player's
        // forward once the player has almost stopped turning.
        auto turnToward = [&](const Vector3& hit) {
            if (hit != Vector3::zero()) {
                // y comes from followDirection, so the turn changes the heading and keeps the
                // present tilt.
                stayBehindDirection = Vector3(hit.x, followDirection.y, hit.z);
            } else if (Quaternion::Angle(rotation, lastPlayerRotation) <= 3.0f) {
                stayBehindDirection = Vector3::Lerp(stayBehindDirection, player->forward(), dt * 5.0f);
            }
        };
        if (control && (control->turnBack || control->back2)) {
            turnToward(control->rotationHit);
        } else if (!ledge.present) {
            stayBehindDirection = player->forward();
        } else if (ledge.turnBack || ledge.back2) {
            turnToward(ledge.backHit);
        } else {
            stayBehindDirection = player->forward();
        }
        // Stored after turnToward has used it, so the 3 degree test measures the turn since the
        // last run that got here.
        lastPlayerRotation = rotation;
        stayingBehind =
            (control && ((control->currentlyClimbingWall && control->finishedRotatingToWall) || control->turnBack ||
                         control->back2 || (control->turningToWall && inFirstPersonMode))) ||
            (ledge.present && (ledge.grabbedOn || ledge.turnBack || ledge.back2));
        if (!stayingBehind) stayBehindDirection = -player->forward();
    }
    if (inFirstPersonMode) {
        turningBackInFirstPerson = (control && (control->turnBack || control->back2 || control->turningToWall)) ||
                                   (ledge.present && (ledge.turnBack || ledge.back2));
    }
}

void CameraController::UpdateFollowTarget() {
    if (!freeFollow && !stayingBehind) return;
    const float dt = engine::Time::deltaTime();
    const float d = cameraDistance;
    const float h = follow.cameraHeight;
    const Vector3 up = player->up();
    const engine::Transform& self = *transform();

    if (stayingBehind) {
        // Leaving here keeps desiredPosition and lookPoint as they were, so a goal set by
        // UpdateLockOnCamera survives.
        if (!follow.stayBehindPlayerWhileClimbingLedgeOrWall || EngagedLockOn() || SideScrolling()) return;
        BlendLocalRotationToIdentity();
        followDirection = Vector3::Slerp(followDirection, stayBehindDirection, dt * 6.0f);
        desiredPosition = targetPoint + up * h - followDirection * d;
        lookPoint = player->position();
        return;
    }

    lookPoint = player->position();
    BlendLocalRotationToIdentity();
    const bool swimming = Swimming();
    Vector3 move(engine::Input::GetAxis("Horizontal"), 0.0f, engine::Input::GetAxis("Vertical"));
    if (move != Vector3::zero()) {
        // Squaring the length softens small inputs: 0.4 becomes 0.16 and stays under the 0.2
        // threshold, while 0.5 becomes 0.25 and passes. A diagonal of length 1.41 is first cut to
        // 1.
        const float length = Mathf::Min(1.0f, move.magnitude());
        move = move.normalized() * (length * length);
    }
    // Forward or backward input alone does not steer; some horizontal input is needed, except that
    // Jump steers while swimming.
    const bool steer = (move.magnitude() > 0.2f && Mathf::Abs(engine::Input::GetAxis("Horizontal")) >= 0.01f) ||
                       (swimming && engine::Input::GetButton("Jump"));
    if (steer) {
        const Vector3 side = swimming ? Vector3(0.0f, player->right().y, 0.0f) : player->right();
        SteerFollowDirection(side, player->forward(), player->forward());
    }

    const bool lockX = follow.sideScrolling.lockXAxis;
    const bool lockZ = follow.sideScrolling.lockZAxis;
    const float k = follow.sideScrolling.flipAxis ? -1.0f : 1.0f;
    // Equal flags, both off or both on, mean free following; exactly one set flag fixes the
    // viewing axis.
    if (lockX == lockZ) {
        if (!swimming) {
            desiredPosition = targetPoint + up * h - followDirection.normalized() * d;
            return;
        }
        swimPitch = PlayerControl()->yDeg;
        swimPitchBeyondVertical = swimPitch >= 90.0f ? swimPitch - 90.0f : 0.0f;
        const float yaw = player->eulerAngles().y;
        // Past 90 degrees the heading flips: yaw 90 at pitch 120 gives 270, with 30 beyond
        // vertical.
        swimHeading = swimPitch <= 90.0f ? yaw : Mathf::Abs(yaw + 180.0f);
        cameraYaw = self.eulerAngles().y;
        // With camera and heading aligned, ahead is 0.5 up to pitch 90 and falls to -0.5 at 135; a
        // yaw difference of 90 takes off another 1. lift grows from 0.75 at pitch 0 to 1.3125 at
        // 90.
        const float ahead = swimPitchBeyondVertical * -2.0f / 90.0f + 0.5f -
                            Mathf::Abs(Mathf::DeltaAngle(cameraYaw, swimHeading)) / 90.0f;
        const float lift = ((swimPitch + swimPitch / 180.0f * 90.0f) / 180.0f + 1.0f) * 0.75f;
        const Vector3 offset = (self.forward() * ahead + self.up() * lift) * h;
        desiredPosition = targetPoint + offset - followDirection.normalized() * d;
        if (Vector3::Distance(self.position(), desiredPosition) < 0.5f) aimAtPlayer = true;
    } else if (lockZ) {
        const Vector3 axis(0.0f, 0.0f, k);
        if (!swimming) {
            desiredPosition = targetPoint + up * h - axis * d;
        } else {
            // z comes from the player and the height offset has no z part, so a tilted camera
            // keeps its distance d along the viewing axis.
            const Vector3 camUp = self.up();
            desiredPosition = Vector3(targetPoint.x, targetPoint.y, player->position().z) +
                              Vector3(camUp.x, camUp.y, 0.0f) * h - axis * d;
        }
    } else {
        const Vector3 axis(k, 0.0f, 0.0f);
        if (!swimming) {
            desiredPosition = targetPoint + up * h - axis * d;
        } else {
            const Vector3 camUp = self.up();
            desiredPosition = Vector3(player->position().x, targetPoint.y, targetPoint.z) +
                              Vector3(0.0f, camUp.y, camUp.z) * h - axis * d;
        }
    }
}

void CameraController::MoveCameraDamped() {
    engine::Transform& self = *transform();
    // While not following, the goal is the camera's own position, so following resumes from where
    // it stands.
    if ((!follow.alwaysFollow || mouseOrbitActive || firstPersonActive) && !lockedOn) {
        followDirection = player->forward();
        desiredPosition = self.position();
        lookPoint = player->position();
        return;
    }
    const float dt = engine::Time::deltaTime();
    const bool side = SideScrolling();
    const bool recentlyInWater = RecentlyInWater();
    if (!side) AvoidWalls(targetPoint, desiredPosition);

    const Vector3 goal = desiredPosition;
    const float s = follow.movementDampening;
    Vector3 v = self.position();
    if (!lockedOn && (viewSwitchTimer >= 1.0f || viewSwitchTimer <= 0.25f)) {
        if (!side) {
            v = Vector3::SmoothDamp(v, goal, moveVelocity, s, dt);
        } else {
            // Side scrolling takes x and z straight from the goal and smooths only the height,
            // using just the y part of moveVelocity.
            const Vector3 pinned(goal.x, Mathf::SmoothDamp(v.y, goal.y, moveVelocity.y, s, dt), goal.z);
            v = recentlyInWater ? Vector3::Slerp(v, pinned, catchUpSpeed * dt) : pinned;
        }
    } else {
        // A higher lockOnSpeed shortens the smoothing time: 4 halves it.
        v = Vector3::SmoothDamp(v, goal, moveVelocity, s / (lockingOn.lockOnSpeed * 0.5f), dt);
        aimAtPlayer = true;
    }
    // Below 1 this is a second step in the same call, sharing moveVelocity with the step above.
    if (viewSwitchTimer < 1.0f) {
        v = Vector3::SmoothDamp(v, goal, moveVelocity, s * 2.0f, dt);
        aimAtPlayer = true;
    }
    // The position goes first because LookAt derives the rotation from where the camera stands.
    self.SetPosition(v);
    if (inFirstPersonMode) return;

    const PlayerController* control = PlayerControl();
    const bool swimming = Swimming();
    if (aimAtPlayer || (side && touchedWaterRecently)) {
        if (!recentlyInWater) {
            const Vector3 aim =
                side && swimming ? player->position() + Vector3(0.0f, follow.playerHeight + 0.5f, 0.0f) : HeadPoint();
            self.LookAt(aim);
            catchUpSpeed = 15.0f;
            smoothedLookPoint = HeadPoint();
        } else {
            // Grows by 0.5 per call, so the view catches up faster and faster: with a frame time
            // of 0.02 the share is 0.31 on the first call after a reset to 15.
            catchUpSpeed += 0.5f;
            smoothedLookPoint = Vector3::Slerp(smoothedLookPoint, HeadPoint(), catchUpSpeed * dt);
            self.LookAt(smoothedLookPoint);
        }
    } else if ((!control || control->yDeg < 30.0f) && (!side || !swimming)) {
        // Without a player controller there is no swimming pitch: aim at the head.
        self.LookAt(HeadPoint());
    } else {
        // Pitch and yaw are judged separately, and roll goes with yaw. Differences of 30 in pitch
        // and 60 in yaw let pitch blend toward the player while yaw and roll hold their last
        // first-person values.
        const float a = Mathf::Abs(lastFirstPersonAngles.x - lookAnglesToPlayer.x);
        const float b = Mathf::Abs(lastFirstPersonAngles.y - lookAnglesToPlayer.y);
        const float blended = Mathf::Lerp(self.eulerAngles().x, lookAnglesToPlayer.x, dt * 12.0f);
        if (a < 45.0f && b < 45.0f) {
            self.SetEulerAngles({blended, lookAnglesToPlayer.y, lookAnglesToPlayer.z});
        } else if (a < 45.0f) {
            self.SetEulerAngles({blended, lastFirstPersonAngles.y, lastFirstPersonAngles.z});
        } else if (b < 45.0f) {
            self.SetEulerAngles({lastFirstPersonAngles.x, lookAnglesToPlayer.y, lookAnglesToPlayer.z});
        } else {
            self.SetEulerAngles(lastFirstPersonAngles);
        }
    }
    // Set after the aiming above has read it, so it takes effect from the next call; this method
    // does not clear it.
    if (control && control->noCollisionWithWaterTimer < 5.0f) touchedWaterRecently = true;
}

}  // namespace controllers
