#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace controllers {

// The swimming working fields of the player controller: body measures, the water flags, the swim
// steering and motion, the collider swap and the in-water scripts. Heights are world y in metres,
// angles degrees, speeds metres per second.
struct PlayerSwimState {
    // Body measures (DetectWater).
    engine::Vector3 boundsMin, boundsMax;
    engine::Vector3 boundsCrossA, boundsCrossB;  // the ends of the bounds' second diagonal
    float headOffset = 0.0f, feetOffset = 0.0f;  // head and feet y less the body's, out of water
    float rbHeadPositionInWater = 0.0f, rbFeetPositionInWater = 0.0f;

    // Water flags.
    bool waterAtLowerBody = false;
    bool atSurface = false;          // floats at the surface
    bool jumpingOutOfWater = false;  // a jump out at the surface is under way
    bool walkedOutOfWater = false;   // out of water with no jump running
    bool beenClearOfWater = false;   // has once been out of water and untouched for 5 steps
    bool jumpHeldOnEntry = false;

    // Collider swap and in-water scripts.
    bool swappedToCapsule = false;
    engine::Ref<engine::Rigidbody> swimBody;  // what the swap added to a mover body
    engine::Ref<engine::CapsuleCollider> swimCapsule;
    bool waterScriptsActive = false;   // the script lists are in their in-water state
    bool waterScriptsTouched = false;  // the lists were applied during this stay
    bool waterScriptMissing = false;

    // Steering.
    engine::Quaternion swimRotation = engine::Quaternion::identity();
    float sideSwimYaw = 0.0f;  // yaw while one side-scrolling lock is on
    bool swimFacingFree = false;
    float shapedHorizontal = 0.0f, shapedVertical = 0.0f;
    float swimInputX = 0.0f, swimInputY = 0.0f;
    float joystickYawShift = 0.0f, joystickPitchShift = 0.0f;  // first person, within ±89.99
    bool nearSurface = false;
    bool jumpOutArmed = false, jumpOutPressed = false;

    // Motion and floating.
    float surfaceFloatHeight = 0.0f;  // body y when floating
    bool surfaceFound = false;
    bool surfaceLineHitWater = false;                          // this step's surface search met the water
    engine::Vector3 lastFreeSwimPosition, lastFreeSwimAngles;  // last pose clear of walls
    float swimStateValue = 0.0f;                               // sent as "swimState"
    bool strokeStarted = false, strokeSlowed = false;

    // Collider points along world axes, for the water rays out of water.
    engine::Vector3 colliderLeft2, colliderRight2;
};

}  // namespace controllers
