#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;
class CharacterMover;

// How AddForce and AddTorque change the motion (values as stored in scene data).
enum class ForceMode : int {
    Force = 0,           // mass-dependent, scaled by the step
    Impulse = 1,         // mass-dependent, instant
    VelocityChange = 2,  // instant, ignores mass
    Acceleration = 5,    // scaled by the step, ignores mass
};

// Per-axis locks of a rigid body (flags; world axes).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<int>(set) & static_cast<int>(flags)) != 0;
}

// Any continuous mode turns on swept collision for fast bodies.
enum class CollisionDetectionMode : int {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3
};

// Stored for the renderer; the headless physics does not interpolate.
enum class RigidbodyInterpolation : int { None = 0, Interpolate = 1, Extrapolate = 2 };

// Whether a query reports trigger colliders: as Physics::queriesHitTriggers says, never, or always.
enum class QueryTriggerInteraction : int { UseGlobal = 0, Ignore = 1, Collide = 2 };

// What CharacterMover::Move touched (flags).
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasAny(CollisionFlags set, CollisionFlags flags) {
    return (static_cast<int>(set) & static_cast<int>(flags)) != 0;
}

// The result of a cast. A miss leaves it empty: zero point and normal, no collider.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    int triangleIndex = -1;  // mesh colliders only

    // The body the collider is attached to, or null.
    Rigidbody* rigidbody() const;
    // The body's transform when there is a body, else the collider's.
    Transform* transform() const;
};

struct ContactPoint {
    Vector3 point;            // on the surface of the other collider
    Vector3 normal;           // from the other collider toward the receiving one
    float separation = 0.0f;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision callback is told about the other side of a contact.
class Collision {
public:
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;      // the other collider's body, or null
    GameObject* gameObject = nullptr;    // the other collider's object
    Transform* transform = nullptr;      // the other body's transform, else the other collider's
    std::vector<ContactPoint> contacts;  // empty on exit
    Vector3 relativeVelocity;            // other's velocity minus the receiver's, both taken before the step
    Vector3 impulse;                     // total impulse the solver applied to the receiver in this step

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

// One hit of a character mover during Move.
struct ControllerColliderHit {
    CharacterMover* controller = nullptr;
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;    // unit direction of the motion that hit
    float moveLength = 0.0f;  // length of that motion

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

// The kinds of query the observer and the scripted caster see.
enum class QueryKind : int {
    Raycast,
    RaycastAll,
    Linecast,
    SphereCast,
    SphereCastAll,
    CapsuleCast,
    CapsuleCastAll,
    BoxCast,
    BoxCastAll,
    OverlapSphere,
    OverlapCapsule,
    OverlapBox,
};

const char* QueryKindName(QueryKind kind);

// One query with its arguments and what it found.
struct QueryRecord {
    QueryKind kind = QueryKind::Raycast;
    Vector3 origin;     // ray origin, line start, sphere or box centre, capsule's first point
    Vector3 point2;     // capsule's second point
    Vector3 direction;  // unit direction of a cast (zero for overlaps)
    float maxDistance = 0.0f;
    Vector3 end;                                      // origin + direction * maxDistance (the line end for Linecast)
    float radius = 0.0f;                              // sphere and capsule kinds
    Vector3 halfExtents;                              // box kinds
    Quaternion orientation = Quaternion::identity();  // box kinds
    int layerMask = 0;
    QueryTriggerInteraction triggerInteraction = QueryTriggerInteraction::UseGlobal;

    bool hit = false;
    std::vector<RaycastHit> hits;      // casts: the hit (single kinds) or all hits in order
    std::vector<Collider*> colliders;  // overlaps
};

}  // namespace engine
