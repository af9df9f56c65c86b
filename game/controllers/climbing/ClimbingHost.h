#pragma once

#include "game/controllers/climbing/Climbing.h"

#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class Animator;
class CharacterMover;
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace controllers {

// The input axes as the climber reads them this step.
struct ClimbInput {
    float rawHorizontal = 0.0f;
    float rawVertical = 0.0f;
    float horizontal = 0.0f;  // smoothed
    float vertical = 0.0f;    // smoothed
    bool jumpDown = false;    // "Jump" went down this frame
};

// Side-scrolling set-ups pin one axis; the facing then flips between two yaws.
struct SideScrollLocks {
    bool lockMovementOnXAxis = false;
    bool lockMovementOnZAxis = false;
    bool rotateInwards = false;
};

// What the climbing core needs of the component that owns the body. The player controller and
// the stand-alone wall climber each answer it; docs/climbing.md says which operation a host calls
// where.
class ClimbingHost {
public:
    virtual ~ClimbingHost() = default;

    // The body. The mover counts only while enabled; the collider is the one whose bounds measure
    // the body (the edge checks' headroom detector); the animator may be absent.
    virtual engine::Transform& ClimberTransform() = 0;
    virtual engine::CharacterMover* ClimberMover() = 0;
    virtual engine::Rigidbody* ClimberRigidbody() = 0;
    virtual engine::Collider* ClimberCollider() = 0;
    virtual engine::Animator* ClimberAnimator() = 0;

    virtual std::vector<Climbing>& ClimbingProfiles() = 0;
    virtual int ClimbingLayers() const = 0;  // layer mask of every climbing cast
    virtual ClimbInput ClimbingInput() const = 0;
    virtual engine::Vector3 MovementInput() const = 0;  // the host's inputVector
    virtual bool Grounded() const = 0;
    virtual void SetGrounded(bool grounded) = 0;
    virtual float StepsSinceContact() const = 0;  // +1 per physics step, 0 on every contact
    virtual SideScrollLocks SideScrolling() const = 0;
    // Set every frame while the body holds a wall, a climbable surface or turns back to one.
    virtual bool HeldLastFrame() const = 0;

    // Letting go: a jump under way keeps its own animation state (the player's isJumping).
    virtual bool JumpInProgress() const = 0;
    // The state a released climber's animator cross-fades to (duration 0, any layer, offset 0).
    virtual void CrossFadeToReleaseState(engine::Animator& animator) = 0;
    // The side-scrolling facing: the sign (+1 or −1) and the yaw the body turns to, in degrees.
    virtual void SetFacing(float horizontalValue, float bodyRotation) = 0;
    // The player also takes a facing while it clings to a wall for a wall jump.
    virtual bool WallFacingWanted() const { return false; }

    // The host's own motion, cleared whenever climbing stops it (pressing down at the bottom,
    // holding on after a turn back, letting go, jumping off).
    virtual void ClearLocomotionMotion() = 0;
    // Letting go (drop at the floor or bottom, jump-off): the next jump starts its chain afresh.
    virtual void OnLetGo() = 0;
    // Jumping off: the host's jump bookkeeping, before the jump itself.
    virtual void OnJumpOff() = 0;
    // Whether a jump-off may start the host's first jump (it needs a jump height), and the jump.
    virtual bool CanStartJump() const = 0;
    virtual void StartJump() = 0;
};

}  // namespace controllers
