#pragma once

#include "engine/core/Runtime.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ShapeSpec.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class BallJoint;
class CharacterMover;
class Collider;
class GameObject;
class Rigidbody;
class ScriptedCaster;
class Transform;

namespace detail {

struct BodyRecord;
struct ColliderRecord;
class JointChainSolver;

// What a Bullet collision object stands for; its user pointer. The pairing fields change only when
// the object is rebuilt; the layer is read live from `owner`.
struct ObjectTag {
    ColliderRecord* collider = nullptr;  // objects of their own: static, follower, mover
    BodyRecord* body = nullptr;          // the body, or the body a follower rides on
    const GameObject* owner = nullptr;   // whose layer the object has
    bool isBody = false;
    bool isStatic = false;
    bool dynamic = false;
    bool trigger = false;
    bool empty = false;  // a body without solid colliders: it collides with nothing
};

// How a collider takes part in the world.
enum class ColliderRole {
    Off,       // no shape (an empty mesh, a mesh on a non-kinematic body)
    Static,    // its own static object, posed from its transform
    BodyPart,  // part of its body's shape
    Follower,  // its own object that moves with its body (triggers, extra meshes of kinematic bodies)
    Mover,     // a character mover's capsule
};

// A built Bullet shape with everything it reads (a mesh's vertex and index arrays).
struct ShapeBundle {
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    std::unique_ptr<btBvhTriangleMeshShape> meshShape;
    std::unique_ptr<btCollisionShape> shape;

    btCollisionShape* get() const { return shape ? shape.get() : meshShape.get(); }
};

struct ColliderRecord {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // the collider's, for its lifetime
    std::uint64_t seenStamp = 0;           // the transform's world stamp when this record last matched it
    CharacterMover* mover = nullptr;
    bool isMesh = false;
    ColliderRole role = ColliderRole::Off;
    BodyRecord* body = nullptr;
    ShapeSpec spec;
    Vector3 scale;  // world scale the shape was built for
    std::unique_ptr<ShapeBundle> shape;
    std::unique_ptr<btCollisionObject> object;  // Static, Follower and Mover roles
    ObjectTag tag;
    Vector3 position;  // transform pose at the last sync (own objects)
    Quaternion rotation = Quaternion::identity();
    btTransform local = btTransform::getIdentity();  // shape frame in the body frame (BodyPart, Follower)
    bool shapeDirty = true;
    bool meshReported = false;
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    const Transform* transform = nullptr;  // the body's, for its lifetime
    std::uint64_t seenStamp = 0;           // the transform's world stamp when this record last matched it
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;
    std::vector<ColliderRecord*> parts;      // solid colliders making the shape, in order
    std::vector<ColliderRecord*> followers;  // colliders with their own objects riding on the body
    ObjectTag tag;
    btVector3 offset{0, 0, 0};  // body frame origin in the object's frame (the single part's centre)
    Vector3 position;           // object pose at the last sync
    Quaternion rotation = Quaternion::identity();
    Vector3 scale = Vector3::one();
    bool shapeDirty = true;
    bool settingsDirty = true;
    bool inWorld = false;
    bool movedByTarget = false;  // a MovePosition/MoveRotation target was applied in this step
    btVector3 preStepVelocity{0, 0, 0};
    bool held = false;  // a look-ahead world keeps it still: built kinematic, never stepped or written back
    int depth = 0;      // parents above the transform, as of Transform::HierarchyEpoch() depthEpoch
    std::uint64_t depthEpoch = ~std::uint64_t{0};
};

struct JointRecord {
    BallJoint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    bool dirty = true;
    bool chained = false;  // solved by the world's chain solver; its constraint only ties the island
};

}  // namespace detail

// The physics world of one runtime: Bullet's dynamics world, the records of every collider, body
// and joint in it, and the bookkeeping that keeps them in step with the scene. Components register
// themselves; the static Physics facade is the public entry point.
class PhysicsWorld : public RuntimeModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current runtime, made on first use.
    static PhysicsWorld& Get();
    // The world of the current runtime if it has one.
    static PhysicsWorld* Find();

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool autoSimulation = true;
    bool queriesHitTriggers = true;
    std::function<void(const QueryRecord&)> queryObserver;
    std::shared_ptr<ScriptedCaster> scriptedCaster;

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    std::uint32_t LayerCollisionMask(int layer) const { return collisionMatrix_[static_cast<std::size_t>(layer & 31)]; }
    bool LayersCollide(int a, int b) const {
        return (collisionMatrix_[static_cast<std::size_t>(a & 31)] >> static_cast<unsigned>(b & 31) & 1u) != 0;
    }

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void ShapeChanged(Collider& collider);
    void RolesChanged();  // a trigger flag, a body's kind or the hierarchy changed
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    // Mass, constraints or detection mode changed; `rebuild` for a change of kind (kinematic).
    void BodySettingsChanged(Rigidbody& body, bool rebuild = false);
    void Add(BallJoint& joint);
    void Remove(BallJoint& joint);
    void JointChanged(BallJoint& joint);

    // Brings Bullet up to date with the scene: cheap when no transform, shape or registration
    // changed since the last call. Queries call it first.
    void Sync();
    // One simulation step of `step` seconds; contacts are collected for DeliverContacts.
    void Step(float step);
    // Contact and trigger callbacks of the last step.
    void DeliverContacts();
    // Inside a step or its contact callbacks: nothing may step this world again now.
    bool busy() const { return stepping_ || delivering_; }

    // A private copy of this world in which only `mover` moves: every other body is held still,
    // no contact callback is delivered, and the copy answers every query and step (it is the
    // current world) until CloseLookahead. The copy shares this world's components, not its
    // Bullet state, so closing leaves this world exactly as it was: poses, velocities, sleep,
    // contact pairs and pending forces. Null (with `why`) when this world is busy or is a copy.
    std::unique_ptr<PhysicsWorld> OpenLookahead(Rigidbody& mover, std::string& why);
    static void CloseLookahead(std::unique_ptr<PhysicsWorld> lookahead);
    bool isLookahead() const { return lookaheadOf_ != nullptr; }

    btDiscreteDynamicsWorld& bullet() { return *dynamics_; }
    const btDiscreteDynamicsWorld& bullet() const { return *dynamics_; }
    // The collider behind a hit on a Bullet object (`childIndex`: the compound child, else ignored).
    detail::ColliderRecord* ColliderFor(const btCollisionObject* object, int childIndex) const;
    // The world frame of a body's Bullet object for an object pose.
    static btTransform BodyFrame(const detail::BodyRecord& body, const Vector3& position, const Quaternion& rotation);
    // Teleports a body to an object pose (velocity kept) and updates its followers.
    void TeleportBody(detail::BodyRecord& body, const Vector3& position, const Quaternion& rotation);
    // Moves a collider with its own object (a mover) to a transform pose.
    void PlaceOwnObject(detail::ColliderRecord& record, const Vector3& position, const Quaternion& rotation);
    // Writes a pose into a transform on behalf of the physics, without making the next query
    // re-sync everything when nothing else depends on it.
    void WriteTransform(Transform& transform, const Vector3& position, const Quaternion& rotation);

    ContactTracker& contacts() { return contacts_; }
    // Trigger pairs found overlapping in the current step without Bullet contact points.
    using ObjectPair = std::pair<const btCollisionObject*, const btCollisionObject*>;
    const std::vector<ObjectPair>& triggerOverlaps() const { return triggerOverlaps_; }
    void AddTriggerOverlap(const btCollisionObject* a, const btCollisionObject* b) {
        triggerOverlaps_.emplace_back(a, b);
    }

    // Reusable scratch for queries (no allocation per cast).
    std::vector<RaycastHit>& hitScratch() { return hitScratch_; }

private:
    class PairFilter;
    friend class PairFilter;

    // Sync phases.
    void ReassignRoles();
    void ScanPoses(std::uint64_t since);
    void RebuildShapes();
    void RebuildJoints();
    bool ChainsJoint(const detail::JointRecord& record) const;
    detail::BodyRecord* FindBodyFor(const Collider& collider) const;
    void Detach(detail::ColliderRecord& record);
    void Attach(detail::ColliderRecord& record, detail::ColliderRole role, detail::BodyRecord* body);
    detail::ColliderRole RoleFor(detail::ColliderRecord& record, const detail::BodyRecord* body);
    bool BuildShape(detail::ColliderRecord& record);
    void RebuildBody(detail::BodyRecord& body);
    void ApplyBodySettings(detail::BodyRecord& body);
    void AddOwnObject(detail::ColliderRecord& record);
    void RemoveOwnObject(detail::ColliderRecord& record);
    void RemoveBodyFromWorld(detail::BodyRecord& body);
    void DestroyJointConstraint(detail::JointRecord& joint);
    void PlaceFollowers(detail::BodyRecord& body);
    btTransform LocalFrameInBody(const detail::ColliderRecord& record, const detail::BodyRecord& body) const;
    void RefreshTag(detail::ColliderRecord& record);
    void RefreshTag(detail::BodyRecord& body);

    // Step phases.
    void PreStep(detail::BodyRecord& body, float step);
    void ApplyLayerFiltersForSweeps();
    void WriteBackBodies();
    struct MovedBody {
        int depth;
        std::size_t index;
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<MovedBody> movedScratch_;  // WriteBackBodies' list, kept to spare an allocation per step
    // Objects came or went, or the layer matrix changed, since the sweep filters were set.
    bool layerFiltersDirty_ = true;
    std::uint64_t layerFiltersEpoch_ = 0;  // GameObject::LayerEpoch() when they were set

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<detail::JointChainSolver> chains_;
    std::unique_ptr<PairFilter> pairFilter_;
    std::unique_ptr<btConvexPenetrationDepthSolver> deepContacts_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxCapsule_;

    // Registration order; every pass walks these in order.
    std::vector<std::unique_ptr<detail::ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<detail::BodyRecord>> bodies_;
    std::vector<std::unique_ptr<detail::JointRecord>> joints_;
    // Live bodies by object, for finding a collider's body (lookup only, never iterated).
    std::vector<std::pair<const GameObject*, detail::BodyRecord*>> bodyByObject_;

    // Shapes replaced during a sync stay alive until every body that named them is rebuilt.
    std::vector<std::unique_ptr<detail::ShapeBundle>> graveyard_;
    std::array<std::uint32_t, 32> collisionMatrix_{};
    bool rolesDirty_ = true;
    bool shapesDirty_ = true;
    bool jointsDirty_ = true;
    static constexpr std::uint64_t kNeverSynced = ~std::uint64_t{0};
    std::uint64_t syncedEpoch_ = kNeverSynced;
    std::uint64_t syncedWatched_ = kNeverSynced;  // Transform::WatchedChangeEpoch() at the last sync
    std::uint64_t syncedHierarchy_ = kNeverSynced;
    std::uint64_t nextColliderOrder_ = 0;
    bool stepping_ = false;
    bool delivering_ = false;
    PhysicsWorld* lookaheadOf_ = nullptr;  // the world this one copies
    Rigidbody* lookaheadMover_ = nullptr;
    struct MoverState;
    std::unique_ptr<MoverState> moverState_;  // the mover's pending work in the copied world

    ContactTracker contacts_;
    std::vector<ObjectPair> triggerOverlaps_;
    std::vector<RaycastHit> hitScratch_;
    std::vector<Runtime::HookId> hooks_;
};

}  // namespace engine
