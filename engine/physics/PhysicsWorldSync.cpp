// Keeping the Bullet world in step with the scene: which body each collider belongs to, poses that
// scripts wrote into transforms, shapes that changed size (joints: PhysicsWorldJoints.cpp).
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::ColliderRole;
using detail::ShapeBundle;

namespace {

// Bullet needs some thickness; thinner boxes (a flat box, a zero-size axis) get this half extent.
constexpr float kMinHalfExtent = 0.0005f;
// Box corners are rounded by the margin: keep it small so rays and sweeps see sharp boxes.
constexpr float kBoxMargin = 0.01f;
// A zero or negative radius is raised to this, because hit normals are found by dividing by the
// radius.
constexpr float kMinRadius = 0.0001f;

// Builds the box, sphere or capsule a spec describes. A mesh gives null here, because BuildShape
// assembles it together with the vertex and index arrays it must own.
std::unique_ptr<btCollisionShape> MakeConvex(const ShapeSpec& spec) {
    switch (spec.type) {
        case ShapeSpec::Type::Box: {
            const btVector3 half(std::max(spec.halfExtents.x, kMinHalfExtent),
                                 std::max(spec.halfExtents.y, kMinHalfExtent),
                                 std::max(spec.halfExtents.z, kMinHalfExtent));
            auto box = std::make_unique<btBoxShape>(half);
            // The margin is capped at half the thinnest half extent so that the core box keeps a
            // positive size. Half extents (0.5, 0, 0.5) become 0.0005 on y with a margin of
            // 0.00025, while 0.5 on every axis gets the full 0.01.
            box->setMargin(std::min(kBoxMargin, half[half.minAxis()] * 0.5f));
            return box;
        }
        case ShapeSpec::Type::Sphere:
            return std::make_unique<btSphereShape>(std::max(spec.radius, kMinRadius));
        case ShapeSpec::Type::Capsule: {
            const float radius = std::max(spec.radius, kMinRadius);
            // Bullet measures a capsule's height between the cap centres, the spec from tip to
            // tip. Height 2 with radius 0.5 leaves 1; height 0.6 with radius 0.5 would be negative
            // and is clamped to 0, which makes a sphere.
            const float cylinder = std::max(spec.height - 2.0f * radius, 0.0f);
            if (spec.direction == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (spec.direction == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
        case ShapeSpec::Type::Mesh:
            break;
    }
    return nullptr;
}

bool Moved(const Vector3& p, const Quaternion& r, const Vector3& cachedP, const Quaternion& cachedR) {
    return !SameBits(p, cachedP) || !SameBits(r, cachedR);
}

}  // namespace

// ---- Sync ---------------------------------------------------------------------------------------

void PhysicsWorld::Sync() {
    // Only changes that moved a transform this world mirrors need a scan.
    const bool epochChanged = Transform::WatchedChangeEpoch() != syncedWatched_;
    const bool hierarchyChanged = Transform::HierarchyEpoch() != syncedHierarchy_;
    if (!epochChanged && !hierarchyChanged && !rolesDirty_ && !shapesDirty_ && !jointsDirty_) return;
    // Which body a collider belongs to changes only with parents or registrations.
    if (hierarchyChanged || rolesDirty_) ReassignRoles();
    // The order of these steps matters: new roles and scanned poses mark shapes dirty, and
    // rebuilding a body drops its joint constraints and marks joints dirty, so each step picks up
    // what the ones before it left.
    if (epochChanged) ScanPoses(syncedEpoch_);
    if (shapesDirty_) RebuildShapes();
    if (jointsDirty_) RebuildJoints();
    // Stored last, because ScanPoses needs the old epoch to tell which transforms changed since
    // the previous sync.
    syncedEpoch_ = Transform::ChangeEpoch();
    syncedWatched_ = Transform::WatchedChangeEpoch();
    syncedHierarchy_ = Transform::HierarchyEpoch();
}

// Walks from the collider's own object towards the root, so the nearest body wins and a body on
// the same object comes first. Null means that no ancestor has one. The binary search needs
// bodyByObject_ to stay sorted by object pointer.
BodyRecord* PhysicsWorld::FindBodyFor(const Collider& collider) const {
    for (const Transform* t = collider.transform(); t; t = t->parent()) {
        const GameObject* object = t->gameObject();
        const auto at = std::lower_bound(bodyByObject_.begin(), bodyByObject_.end(), object,
                                         [](const auto& entry, const GameObject* key) { return entry.first < key; });
        if (at != bodyByObject_.end() && at->first == object) return at->second;
    }
    return nullptr;
}

// The order of the tests decides the role. A mover wins over everything, and a trigger is tested
// before a mesh, so a trigger mesh may follow even a non-kinematic body and is not reported.
ColliderRole PhysicsWorld::RoleFor(ColliderRecord& record, const BodyRecord* body) {
    if (record.mover) return ColliderRole::Mover;
    if (!body) return ColliderRole::Static;
    if (record.collider->isTrigger()) return ColliderRole::Follower;
    if (record.isMesh) {
        if (body->rigidbody->isKinematic()) return ColliderRole::Follower;
        // Roles are worked out again after every hierarchy change; the flag keeps the same
        // collider from logging each time.
        if (!record.meshReported) {
            record.meshReported = true;
            Debug::LogErrorf("'{}': a mesh collider cannot move with the non-kinematic body of '{}'; it is left out",
                             record.collider->gameObject()->name(), body->rigidbody->gameObject()->name());
        }
        return ColliderRole::Off;
    }
    return ColliderRole::BodyPart;
}

// Recomputes each collider's role and moves only those whose role or body differs, since a move
// costs a new shape and often a body rebuild.
void PhysicsWorld::ReassignRoles() {
    for (auto& owned : colliders_) {
        ColliderRecord& record = *owned;
        BodyRecord* body = record.mover ? nullptr : FindBodyFor(*record.collider);
        const ColliderRole role = RoleFor(record, body);
        const bool onBody = role == ColliderRole::BodyPart || role == ColliderRole::Follower;
        // The body counts only for roles that keep one. A mesh that is Off below a non-kinematic
        // body has a null record.body although FindBodyFor returns that body; comparing them would
        // detach and attach it on every pass.
        if (role == record.role && (!onBody || body == record.body)) continue;
        Detach(record);
        Attach(record, role, body);
    }
    rolesDirty_ = false;
}

// Takes the collider out of its present role and leaves it Off with no body. It must run before
// Attach, while record.role and record.body still say what has to be undone.
void PhysicsWorld::Detach(ColliderRecord& record) {
    switch (record.role) {
        case ColliderRole::BodyPart:
            std::erase(record.body->parts, &record);
            record.body->shapeDirty = true;
            // The body may still name this shape until it is rebuilt.
            if (record.shape) graveyard_.push_back(std::move(record.shape));
            break;
        case ColliderRole::Follower:
            std::erase(record.body->followers, &record);
            RemoveOwnObject(record);
            break;
        case ColliderRole::Static:
        case ColliderRole::Mover:
            RemoveOwnObject(record);
            break;
        case ColliderRole::Off:
            break;
    }
    record.role = ColliderRole::Off;
    record.body = nullptr;
    record.tag.body = nullptr;
    // Every role starts from a newly built shape. A record that stays Off keeps this flag, as
    // RebuildShapes passes over it.
    record.shapeDirty = true;
    shapesDirty_ = true;
}

// Only records the role and marks the work. The collider joins its body's parts or followers
// later, when RebuildBody gathers them from colliders_, because its shape must exist first.
void PhysicsWorld::Attach(ColliderRecord& record, ColliderRole role, BodyRecord* body) {
    record.role = role;
    record.body = role == ColliderRole::BodyPart || role == ColliderRole::Follower ? body : nullptr;
    if (record.body) record.body->shapeDirty = true;
    record.shapeDirty = true;
    shapesDirty_ = true;
}

void PhysicsWorld::ScanPoses(std::uint64_t since) {
    // Only transforms that (or whose parents) changed after the last sync need a look, and of
    // those only the ones not already matched since (the step writes bodies back and notes it).
    const bool everything = since == kNeverSynced;
    const auto unchanged = [&](const Transform& transform, std::uint64_t seen) {
        const std::uint64_t stamp = transform.WorldChangeStamp();
        // With since = 40, a transform stamped 38 is skipped and one stamped 43 is examined,
        // unless seenStamp is already 43 because that very change has been dealt with.
        return !everything && (stamp <= since || stamp == seen);
    };
    for (auto& owned : bodies_) {
        BodyRecord& body = *owned;
        const Transform& transform = *body.transform;
        if (unchanged(transform, body.seenStamp)) continue;
        body.seenStamp = transform.WorldChangeStamp();
        const Vector3 position = transform.position();
        const Quaternion rotation = transform.rotation();
        const Vector3 scale = transform.lossyScale();
        // Scale is part of the shapes and of the part offsets, so a new scale needs a rebuild,
        // whereas a new position or rotation only moves the body.
        if (!SameBits(scale, body.scale)) {
            body.scale = scale;
            body.shapeDirty = true;
            shapesDirty_ = true;
        }
        if (Moved(position, rotation, body.position, body.rotation)) TeleportBody(body, position, rotation);
    }
    for (auto& owned : colliders_) {
        ColliderRecord& record = *owned;
        if (record.role == ColliderRole::Off) continue;
        const Transform& transform = *record.transform;
        if (unchanged(transform, record.seenStamp)) continue;
        if (!SameBits(transform.lossyScale(), record.scale)) {
            record.shapeDirty = true;
            shapesDirty_ = true;
            // Nothing else is needed for this collider: the rebuild reads the new scale and works
            // out its placement again.
            continue;
        }
        record.seenStamp = transform.WorldChangeStamp();
        switch (record.role) {
            case ColliderRole::Static:
            case ColliderRole::Mover: {
                const Vector3 position = transform.position();
                const Quaternion rotation = transform.rotation();
                if (Moved(position, rotation, record.position, record.rotation))
                    PlaceOwnObject(record, position, rotation);
                break;
            }
            case ColliderRole::BodyPart:
                // A part on the body's own object cannot shift relative to it, and a body that is
                // already dirty gets all its part frames recomputed in RebuildBody.
                if (record.body->shapeDirty || record.collider->gameObject() == record.body->rigidbody->gameObject())
                    break;
                if (!detail::SameBits(LocalFrameInBody(record, *record.body), record.local)) {
                    // The part's frame is stored in the body's collision shape, so moving a child
                    // object under the body means rebuilding the body. A follower has its own
                    // collision object and only needs a new local frame.
                    record.body->shapeDirty = true;
                    shapesDirty_ = true;
                }
                break;
            case ColliderRole::Follower: {
                if (record.body->shapeDirty) break;
                const btTransform local = LocalFrameInBody(record, *record.body);
                if (!detail::SameBits(local, record.local)) {
                    record.local = local;
                    PlaceFollowers(*record.body);
                }
                break;
            }
            case ColliderRole::Off:
                break;
        }
    }
}

btTransform PhysicsWorld::LocalFrameInBody(const ColliderRecord& record, const BodyRecord& body) const {
    // The collider's origin and rotation in the body object's space, through the local values of
    // the transforms between them (stable while those do not change).
    const Transform* bodyTransform = body.rigidbody->transform();
    Vector3 origin;
    Quaternion rotation = Quaternion::identity();
    // Climbs from the collider to just below the body, applying each level's scale, rotation and
    // translation to the origin. The body's own scale is applied after the loop. A child at local
    // (1, 0, 0) under a body scaled (2, 1, 1) ends at (2, 0, 0) when centre and offset are zero.
    for (const Transform* t = record.collider->transform(); t && t != bodyTransform; t = t->parent()) {
        origin = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), origin);
        rotation = t->localRotation() * rotation;
    }
    // The centre is rotated but not scaled here, so it must already include the collider's scale.
    // Subtracting the offset makes the result relative to the Bullet body's origin, which
    // RebuildBody may have shifted away from the object's.
    const Vector3 position =
        Vector3::Scale(body.scale, origin) + rotation * record.spec.center - detail::FromBt(body.offset);
    return detail::ToBt(position, rotation);
}

// ---- Shapes and objects -------------------------------------------------------------------------

bool PhysicsWorld::BuildShape(ColliderRecord& record) {
    const Transform& transform = *record.collider->transform();
    // Stored before anything can fail, so a rejected mesh is not marked dirty again by every later
    // scan that compares scales.
    record.scale = transform.lossyScale();
    record.spec = record.collider->Shape(record.scale);
    auto bundle = std::make_unique<ShapeBundle>();
    if (record.spec.type != ShapeSpec::Type::Mesh) {
        bundle->shape = MakeConvex(record.spec);
        record.shape = std::move(bundle);
        return true;
    }
    const auto& mesh = static_cast<const MeshCollider&>(*record.collider);
    if (Status valid = MeshCollider::Validate(mesh.vertices(), mesh.triangles()); !valid) {
        Debug::LogErrorf("'{}': {}; the mesh collider is left out", record.collider->gameObject()->name(),
                         valid.error().message);
        return false;
    }
    // An empty mesh is left without a shape and without an error.
    if (mesh.triangles().empty()) return false;
    // The scale is baked into the vertices; a mirroring scale reverses the winding to keep the faces.
    const Vector3 s = record.spec.meshScale;
    // True for an odd number of negative axes: (-1, 1, 1) and (-1, -1, -1) mirror, while (-1, -1,
    // 1) is only a rotation and keeps its winding.
    const bool mirrored = ((s.x < 0.0f) != (s.y < 0.0f)) != (s.z < 0.0f);
    bundle->meshVertices.reserve(mesh.vertices().size() * 3);
    for (const Vector3& v : mesh.vertices()) {
        bundle->meshVertices.push_back(v.x * s.x);
        bundle->meshVertices.push_back(v.y * s.y);
        bundle->meshVertices.push_back(v.z * s.z);
    }
    bundle->meshIndices = mesh.triangles();
    if (mirrored) {
        for (std::size_t i = 0; i + 2 < bundle->meshIndices.size(); i += 3) {
            // Swapping the last two corners turns triangle (0, 1, 2) into (0, 2, 1), which flips
            // the face back to its intended side.
            std::swap(bundle->meshIndices[i + 1], bundle->meshIndices[i + 2]);
        }
    }
    // Bullet keeps these pointers and does not copy the data. The vectors must therefore be
    // complete by now, must not be resized later, and live in the same bundle as the shape that
    // reads them.
    bundle->meshArrays = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(bundle->meshIndices.size() / 3), bundle->meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(mesh.vertices().size()), bundle->meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    bundle->meshShape = std::make_unique<btBvhTriangleMeshShape>(bundle->meshArrays.get(), true, true);
    record.shape = std::move(bundle);
    return true;
}

// Gives a collider its own collision object, for the Static, Mover and Follower roles.
// record.shape must be set, and for a follower also record.local and the body's world transform.
void PhysicsWorld::AddOwnObject(ColliderRecord& record) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record.shape->get());
    // Bullet holds the address of the tag, so the record must not move in memory while the object
    // exists.
    object->setUserPointer(&record.tag);
    int flags = 0;
    if (record.role == ColliderRole::Static) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (record.role == ColliderRole::Mover) flags |= btCollisionObject::CF_CHARACTER_OBJECT;
    // A mover ignores the collider's trigger setting; RefreshTag applies the same rule, and the
    // two must agree.
    if (record.role != ColliderRole::Mover && record.collider->isTrigger())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Static objects never need simulating and start asleep. Movers and followers are moved from
    // outside the solver and must stay active.
    object->forceActivationState(record.role == ColliderRole::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    object->setFriction(record.collider->friction());
    object->setRestitution(record.collider->bounciness());
    record.object = std::move(object);
    RefreshTag(record);
    if (record.role == ColliderRole::Follower) {
        record.object->setWorldTransform(record.body->body->getWorldTransform() * record.local);
    } else {
        const Transform& transform = *record.collider->transform();
        PlaceOwnObject(record, transform.position(), transform.rotation());
    }
    dynamics_->addCollisionObject(record.object.get());
    layerFiltersDirty_ = true;
}

// Does nothing for a collider without an object, such as a body part, so callers need not check
// the role. The object leaves the world before it is freed, as the world holds a plain pointer to
// it.
void PhysicsWorld::RemoveOwnObject(ColliderRecord& record) {
    if (!record.object) return;
    if (record.object->getBroadphaseHandle()) dynamics_->removeCollisionObject(record.object.get());
    record.object.reset();
}

void PhysicsWorld::RemoveBodyFromWorld(BodyRecord& body) {
    if (!body.inWorld) return;
    dynamics_->removeRigidBody(body.body.get());
    body.inWorld = false;
}

// Works in two passes: collider shapes first, then the bodies that are assembled from them. Body
// parts and followers only get a shape in the first pass, since their placement depends on the
// rebuilt body.
void PhysicsWorld::RebuildShapes() {
    for (auto& owned : colliders_) {
        ColliderRecord& record = *owned;
        if (!record.shapeDirty || record.role == ColliderRole::Off) continue;
        record.shapeDirty = false;
        RemoveOwnObject(record);
        // The old shape may still be named by a body or its compound until the second pass, so it
        // is parked here, not destroyed.
        if (record.shape) graveyard_.push_back(std::move(record.shape));
        if (record.body) record.body->shapeDirty = true;
        // A collider whose shape fails stays without one. Its dirty flag is already cleared, so it
        // is tried again only after another change marks it.
        if (!BuildShape(record)) continue;
        if (record.role == ColliderRole::Static || record.role == ColliderRole::Mover) AddOwnObject(record);
    }
    for (auto& owned : bodies_) {
        if (owned->shapeDirty) {
            RebuildBody(*owned);
        } else if (owned->settingsDirty) {
            ApplyBodySettings(*owned);
        }
    }
    // Every body that used an old shape was marked dirty and has been rebuilt by now, so nothing
    // refers to the parked shapes.
    graveyard_.clear();
    shapesDirty_ = false;
}

// Reassembles a body from its colliders and puts it back at the transform's pose. Everything
// attached to it is taken down first: the body leaves the world, then its joint constraints and
// its followers' objects go.
void PhysicsWorld::RebuildBody(BodyRecord& body) {
    RemoveBodyFromWorld(body);
    for (auto& joint : joints_) {
        if (joint->a == &body || joint->b == &body) {
            // Constraint frames are relative to the Bullet body's origin, which a new offset can
            // shift. Sync runs RebuildJoints after this.
            DestroyJointConstraint(*joint);
            jointsDirty_ = true;
        }
    }
    for (ColliderRecord* follower : body.followers) RemoveOwnObject(*follower);
    body.parts.clear();
    body.followers.clear();
    for (auto& owned : colliders_) {
        // A collider whose mesh was rejected or empty has no shape and joins neither list.
        if (owned->body != &body || !owned->shape) continue;
        if (owned->role == ColliderRole::BodyPart) body.parts.push_back(owned.get());
        if (owned->role == ColliderRole::Follower) body.followers.push_back(owned.get());
    }

    const Transform& transform = *body.rigidbody->transform();
    body.position = transform.position();
    body.rotation = transform.rotation();
    body.scale = transform.lossyScale();
    body.offset = btVector3(0, 0, 0);
    // Keeps the old compound alive until the body has been given its new shape.
    std::unique_ptr<btCompoundShape> previous = std::move(body.compound);
    btCollisionShape* shape = body.placeholder.get();
    // A lone collider on the body's own object is used directly, without a compound. The body's
    // origin moves to the collider's centre instead: with centre (0, 1, 0) the offset is (0, 1, 0)
    // and the part's frame is the identity.
    if (body.parts.size() == 1 && body.parts.front()->collider->gameObject() == body.rigidbody->gameObject()) {
        ColliderRecord& part = *body.parts.front();
        body.offset = detail::ToBt(part.spec.center);
        part.local = btTransform::getIdentity();
        shape = part.shape->get();
    } else if (!body.parts.empty()) {
        body.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.parts.size()));
        for (ColliderRecord* part : body.parts) {
            part->local = LocalFrameInBody(*part, body);
            body.compound->addChildShape(part->local, part->shape->get());
        }
        shape = body.compound.get();
    }
    body.body->setCollisionShape(shape);
    const btTransform frame = BodyFrame(body, body.position, body.rotation);
    body.body->setWorldTransform(frame);
    // Bullet keeps a second transform for interpolation; left alone, it would still hold the pose
    // from before the rebuild.
    body.body->setInterpolationWorldTransform(frame);
    // Must come after the shape and parts are set, as inertia and sweep sizes are derived from
    // them, and before addRigidBody, which reads the body's flags.
    ApplyBodySettings(body);
    RefreshTag(body);
    dynamics_->addRigidBody(body.body.get());
    layerFiltersDirty_ = true;
    body.inWorld = true;
    body.shapeDirty = false;
    // Followers come last, because their frames use the new offset and their objects are placed
    // from the body's new world transform.
    for (ColliderRecord* follower : body.followers) {
        follower->local = LocalFrameInBody(*follower, body);
        AddOwnObject(*follower);
    }
}

void PhysicsWorld::ApplyBodySettings(BodyRecord& record) {
    const Rigidbody& rigidbody = *record.rigidbody;
    btRigidBody& body = *record.body;
    // A held body is treated as kinematic for as long as it is held, whatever the component says.
    const bool kinematic = rigidbody.isKinematic() || record.held;
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        // Bullet takes a mass of zero to mean an immovable body, so a dynamic body always gets a
        // little.
        const btScalar mass = std::max(rigidbody.mass(), 1e-7f);
        btVector3 inertia(0, 0, 0);
        if (record.parts.empty()) {
            // With no parts there is only the placeholder shape, so inertia comes from the mass
            // alone: mass 2 gives 0.2 on each axis.
            inertia = btVector3(1, 1, 1) * (mass * btScalar(0.1));
        } else {
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
    const RigidbodyConstraints c = rigidbody.constraints();
    // A factor of 0 blocks motion on an axis and 1 leaves it free, so FreezePositionY alone gives
    // the linear factor (1, 0, 1).
    auto axis = [c](RigidbodyConstraints flag) { return HasAny(c, flag) ? btScalar(0) : btScalar(1); };
    body.setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                   axis(RigidbodyConstraints::FreezePositionY),
                                   axis(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                    axis(RigidbodyConstraints::FreezeRotationY),
                                    axis(RigidbodyConstraints::FreezeRotationZ)));
    body.setDamping(0, 0);  // drag is applied by PreStep
    body.setSleepingThresholds(btScalar(0.1), btScalar(0.1));
    if (rigidbody.collisionDetectionMode() != CollisionDetectionMode::Discrete && !record.parts.empty()) {
        btVector3 low;
        btVector3 high;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 half = (high - low) * btScalar(0.5);
        const btScalar smallest = half[half.minAxis()];
        // Sweeping starts once a step moves the body further than its thinnest half extent. A
        // single box of half extents (0.5, 0.1, 1) gets a threshold of 0.1 and a swept sphere of
        // radius 0.08, which fits inside the box.
        body.setCcdMotionThreshold(smallest);
        body.setCcdSweptSphereRadius(smallest * btScalar(0.8));
    } else {
        // A threshold of 0 turns continuous detection off in Bullet.
        body.setCcdMotionThreshold(0);
        body.setCcdSweptSphereRadius(0);
    }
    // A Bullet body has one friction and one restitution, so the first part in colliders_ order
    // supplies them for the whole body.
    const Collider* material = record.parts.empty() ? nullptr : record.parts.front()->collider;
    body.setFriction(material ? material->friction() : btScalar(0.6));
    body.setRestitution(material ? material->bounciness() : btScalar(0));
    if (kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
        body.forceActivationState(ACTIVE_TAG);
    }
    record.settingsDirty = false;
}

// ---- Pairing ------------------------------------------------------------------------------------

void PhysicsWorld::RefreshTag(ColliderRecord& record) {
    record.tag.collider = &record;
    // Only a follower's object names a body; body parts have no object and are represented by the
    // body's own tag.
    record.tag.body = record.role == ColliderRole::Follower ? record.body : nullptr;
    record.tag.isBody = false;
    record.tag.owner = record.collider->gameObject();
    layerFiltersDirty_ = true;
    record.tag.isStatic = record.role == ColliderRole::Static;
    record.tag.dynamic = false;
    record.tag.trigger = record.role != ColliderRole::Mover && record.collider->isTrigger();
    record.tag.empty = false;
}

void PhysicsWorld::RefreshTag(BodyRecord& body) {
    body.tag.body = &body;
    body.tag.collider = nullptr;
    body.tag.isBody = true;
    // The first part's object stands for the whole body, and the Rigidbody's object is used only
    // when there are no parts.
    body.tag.owner = body.parts.empty() ? body.rigidbody->gameObject() : body.parts.front()->collider->gameObject();
    layerFiltersDirty_ = true;
    body.tag.isStatic = false;
    // Must match the kinematic test in ApplyBodySettings, where a held body is not dynamic either.
    body.tag.dynamic = !body.rigidbody->isKinematic() && !body.held;
    body.tag.trigger = false;
    body.tag.empty = body.parts.empty();
}

}  // namespace engine
