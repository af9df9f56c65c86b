#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointChain.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace engine {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::ColliderRole;
using detail::JointRecord;
using detail::ObjectTag;

namespace {

// Surface materials combine as the average of both sides.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// The world of the live runtime (a process has at most one), so hot paths skip the module lookup.
PhysicsWorld* liveWorld = nullptr;

const ObjectTag* TagOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

}  // namespace

// Decides which pairs of objects Bullet keeps: no static pair, triggers with anything, solid
// contacts only where a dynamic body takes part, nothing within one body. The layer matrix is
// applied per step by NearCallback, so layer changes need no bookkeeping.
class PhysicsWorld::PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const ObjectTag* a = TagOf(proxy0);
        const ObjectTag* b = TagOf(proxy1);
        if (!a || !b) return false;
        if (a->isStatic && b->isStatic) return false;
        if (a->body && a->body == b->body) return false;
        if (a->empty || b->empty) return false;
        if (a->trigger || b->trigger) return true;
        return a->dynamic || b->dynamic;
    }
};

namespace {

// Bullet re-derives the bounding box of every active object at each step. Static and kinematic
// objects move only through this world (placement, followers, kinematic targets), which updates
// their boxes as it moves them, so the step leaves them alone; so are bodies without solid
// colliders (a rope segment with only its trigger), which pair with nothing and no query sees.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    detail::JointChainSolver* chains = nullptr;
    btAlignedObjectArray<btRigidBody*> predictiveScratch;

    // Chains are solved on the velocities Bullet's solver leaves (gravity and contacts applied),
    // before positions are integrated from them.
    void solveConstraints(btContactSolverInfo& info) override {
        btDiscreteDynamicsWorld::solveConstraints(info);
        if (chains && !chains->empty()) chains->Solve(info.m_timeStep, info.m_erp);
    }

    // Bullet predicts every moving body's pose for its swept box and its continuous contacts; a
    // body without solid colliders has neither (its box is not kept, it touches nothing), so its
    // prediction is skipped. Its damping is still applied, as Bullet does, where there is any
    // (drag is applied before the step, so Bullet's damping is zero: v * pow(1, t) is v).
    void predictUnconstraintMotion(btScalar step) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject()) continue;
            if (body->getLinearDamping() != 0 || body->getAngularDamping() != 0) body->applyDamping(step);
            const auto* tag = static_cast<const ObjectTag*>(body->getUserPointer());
            if (tag && tag->empty) continue;
            body->predictIntegratedTransform(step, body->getInterpolationWorldTransform());
        }
    }

    // Bullet predicts every active body's pose again to look for continuous contacts; the
    // prediction is only read for a body with a continuous-motion threshold, so the others are
    // passed by (their hit fraction still reset, as Bullet does).
    void createPredictiveContacts(btScalar step) override {
        releasePredictiveContacts();
        predictiveScratch.clear();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            body->setHitFraction(1.f);
            if (body->getCcdSquareMotionThreshold() != btScalar(0)) predictiveScratch.push_back(body);
        }
        if (predictiveScratch.size() > 0)
            createPredictiveContactsInternal(&predictiveScratch[0], predictiveScratch.size(), step);
    }

    // Only dynamic bodies are left, so their list is walked instead of every object; the boxes
    // are still updated in the world's order of objects, the order their pairs are found in.
    void updateAabbs() override {
        aabbScratch.clear();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
            const auto* tag = static_cast<const ObjectTag*>(body->getUserPointer());
            if (tag && tag->empty) continue;
            aabbScratch.push_back(body);
        }
        std::sort(aabbScratch.begin(), aabbScratch.end(), [](const btRigidBody* a, const btRigidBody* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
        for (btRigidBody* body : aabbScratch) updateSingleAabb(body);
    }
    std::vector<btRigidBody*> aabbScratch;
};

void FreeAlgorithm(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
    if (!pair.m_algorithm) return;
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
}

// A trigger pair needs only whether the two overlap, not contact points with their depth (which
// costs a penetration solve while a runner is inside a trigger volume). Convex pairs are answered
// here and listed for the contact tracker; the rest go through Bullet's own contacts. The answer
// is kept on the pair (its spare integer) so that a pair Bullet does not look at this step
// (both sides asleep) keeps its last state, as its contact points would.
bool TriggerNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, PhysicsWorld& world) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!a->getCollisionShape()->isConvex() || !b->getCollisionShape()->isConvex()) return false;
    if (dispatcher.needsCollision(a, b)) {
        const std::optional<bool> overlap = detail::ConvexOverlap(*a, *b, gContactBreakingThreshold);
        if (!overlap) return false;
        pair.m_internalTmpValue = *overlap ? 1 : 0;
    }
    FreeAlgorithm(pair, dispatcher);
    if (pair.m_internalTmpValue == 1) world.AddTriggerOverlap(a, b);
    return true;
}

// Skips (and forgets the contacts of) pairs whose layers do not collide, read at each step.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const ObjectTag* a = TagOf(pair.m_pProxy0);
    const ObjectTag* b = TagOf(pair.m_pProxy1);
    if (a && b && liveWorld) {
        if (!liveWorld->LayersCollide(a->owner->layer(), b->owner->layer())) {
            FreeAlgorithm(pair, dispatcher);
            pair.m_internalTmpValue = 0;
            return;
        }
        if ((a->trigger || b->trigger) && TriggerNearCallback(pair, dispatcher, *liveWorld)) return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    deepContacts_ = std::make_unique<btGjkEpaPenetrationDepthSolver>();
    capsuleBox_ = std::make_unique<detail::CapsuleBoxAlgorithm::CreateFunc>(deepContacts_.get(), false);
    boxCapsule_ = std::make_unique<detail::CapsuleBoxAlgorithm::CreateFunc>(deepContacts_.get(), true);
    dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, capsuleBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, boxCapsule_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    chains_ = std::make_unique<detail::JointChainSolver>();
    auto dynamics =
        std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get());
    dynamics->chains = chains_.get();
    dynamics_ = std::move(dynamics);
    dynamics_->setGravity(btVector3(0, 0, 0));  // each body gets its own, see PreStep
    dynamics_->setForceUpdateAllAabbs(false);
    pairFilter_ = std::make_unique<PairFilter>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    dispatcher_->setNearCallback(&NearCallback);

    collisionMatrix_.fill(~std::uint32_t{0});
    for (const auto& [a, b] : LayerConfig::Current().ignoredPairs) IgnoreLayerCollision(a, b, true);

    liveWorld = this;
    Runtime& runtime = Runtime::Current();
    hooks_.push_back(runtime.AddHook(LoopPoint::PhysicsStep, [this](float step) {
        if (autoSimulation) Step(step);
    }));
    hooks_.push_back(runtime.AddHook(LoopPoint::PhysicsCallbacks, [this](float) {
        if (autoSimulation) DeliverContacts();
    }));
}

PhysicsWorld::~PhysicsWorld() {
    if (liveWorld == this) liveWorld = nullptr;
    if (Runtime::Exists()) {
        for (const Runtime::HookId id : hooks_) Runtime::Current().RemoveHook(id);
    }
    // Components unregister before the runtime drops its modules; anything left goes now, joints first.
    for (auto& joint : joints_) {
        DestroyJointConstraint(*joint);
        if (joint->joint) joint->joint->record_ = nullptr;
    }
    joints_.clear();
    for (auto& record : colliders_) {
        RemoveOwnObject(*record);
        if (record->collider) record->collider->record_ = nullptr;
    }
    for (auto& body : bodies_) {
        RemoveBodyFromWorld(*body);
        if (body->rigidbody) body->rigidbody->record_ = nullptr;
    }
    bodies_.clear();
    colliders_.clear();
    graveyard_.clear();
    dynamics_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    configuration_.reset();
}

PhysicsWorld& PhysicsWorld::Get() {
    if (liveWorld) return *liveWorld;
    return Runtime::Current().Module<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    if (liveWorld) return liveWorld;
    return Runtime::Exists() ? Runtime::Current().FindModule<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogErrorf("IgnoreLayerCollision: layers {} and {} must be within 0..31", a, b);
        return;
    }
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    if (ignore) {
        collisionMatrix_[ua] &= ~(1u << ub);
        collisionMatrix_[ub] &= ~(1u << ua);
    } else {
        collisionMatrix_[ua] |= 1u << ub;
        collisionMatrix_[ub] |= 1u << ua;
    }
    layerFiltersDirty_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !LayersCollide(a, b);
}

// ---- Registration ------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    if (collider.record_) return;
    if (collider.worldOrder_ == 0) collider.worldOrder_ = ++nextColliderOrder_;
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->transform = collider.transform();
    record->transform->Watch(true);
    record->mover = dynamic_cast<CharacterMover*>(&collider);
    record->isMesh = dynamic_cast<MeshCollider*>(&collider) != nullptr;
    record->tag.collider = record.get();
    collider.record_ = record.get();
    colliders_.push_back(std::move(record));
    rolesDirty_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) return;
    Detach(*record);
    contacts_.Forget(collider.handle());
    record->transform->Watch(false);
    collider.record_ = nullptr;
    std::erase_if(colliders_, [record](const auto& owned) { return owned.get() == record; });
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    if (!collider.record_) return;
    collider.record_->shapeDirty = true;
    shapesDirty_ = true;
}

void PhysicsWorld::RolesChanged() {
    rolesDirty_ = true;
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
    if (rigidbody.record_) return;
    auto record = std::make_unique<BodyRecord>();
    BodyRecord& body = *record;
    body.rigidbody = &rigidbody;
    body.transform = rigidbody.transform();
    body.transform->Watch(true);
    body.tag.body = &body;
    body.tag.isBody = true;
    body.placeholder = std::make_unique<btSphereShape>(btScalar(0.5));
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, body.placeholder.get());
    body.body = std::make_unique<btRigidBody>(info);
    body.body->setUserPointer(&body.tag);
    const Transform& transform = *rigidbody.transform();
    body.position = transform.position();
    body.rotation = transform.rotation();
    body.scale = transform.lossyScale();
    body.body->setWorldTransform(BodyFrame(body, body.position, body.rotation));
    body.body->setInterpolationWorldTransform(body.body->getWorldTransform());
    body.body->setLinearVelocity(detail::ToBt(rigidbody.velocity_));
    body.body->setAngularVelocity(detail::ToBt(rigidbody.angularVelocity_));
    rigidbody.record_ = &body;

    const GameObject* object = rigidbody.gameObject();
    const auto at = std::lower_bound(bodyByObject_.begin(), bodyByObject_.end(), object,
                                     [](const auto& entry, const GameObject* key) { return entry.first < key; });
    bodyByObject_.insert(at, {object, &body});
    bodies_.push_back(std::move(record));
    body.shapeDirty = true;
    shapesDirty_ = true;
    rolesDirty_ = true;
    jointsDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    BodyRecord* body = rigidbody.record_;
    if (!body) return;
    body->transform->Watch(false);
    rigidbody.velocity_ = detail::FromBt(body->body->getLinearVelocity());
    rigidbody.angularVelocity_ = detail::FromBt(body->body->getAngularVelocity());
    for (auto& joint : joints_) {
        if (joint->a == body || joint->b == body) DestroyJointConstraint(*joint);
    }
    RemoveBodyFromWorld(*body);
    // Its colliders find their new place (static, or a body further up) at the next sync.
    for (ColliderRecord* part : std::vector<ColliderRecord*>(body->parts)) Detach(*part);
    for (ColliderRecord* follower : std::vector<ColliderRecord*>(body->followers)) Detach(*follower);
    rigidbody.record_ = nullptr;
    std::erase_if(bodyByObject_, [body](const auto& entry) { return entry.second == body; });
    std::erase_if(bodies_, [body](const auto& owned) { return owned.get() == body; });
    rolesDirty_ = true;
    jointsDirty_ = true;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& rigidbody, bool rebuild) {
    if (!rigidbody.record_) return;
    rigidbody.record_->settingsDirty = true;
    if (rebuild) {
        rigidbody.record_->shapeDirty = true;
        rolesDirty_ = true;
    }
    shapesDirty_ = true;
}

void PhysicsWorld::Add(BallJoint& joint) {
    if (joint.record_) return;
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    joint.record_ = record.get();
    joints_.push_back(std::move(record));
    jointsDirty_ = true;
}

void PhysicsWorld::Remove(BallJoint& joint) {
    JointRecord* record = joint.record_;
    if (!record) return;
    DestroyJointConstraint(*record);
    joint.record_ = nullptr;
    std::erase_if(joints_, [record](const auto& owned) { return owned.get() == record; });
}

void PhysicsWorld::JointChanged(BallJoint& joint) {
    if (!joint.record_) return;
    DestroyJointConstraint(*joint.record_);
    jointsDirty_ = true;
}

// ---- Lookups and placement ---------------------------------------------------------------------

ColliderRecord* PhysicsWorld::ColliderFor(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (!tag) return nullptr;
    if (!tag->isBody) return tag->collider;
    const BodyRecord& body = *tag->body;
    if (body.parts.empty()) return nullptr;
    if (!body.compound) return body.parts.front();
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= body.parts.size()) return nullptr;
    return body.parts[static_cast<std::size_t>(childIndex)];
}

btTransform PhysicsWorld::BodyFrame(const BodyRecord& body, const Vector3& position, const Quaternion& rotation) {
    btTransform frame = detail::ToBt(position, rotation);
    frame.setOrigin(frame(body.offset));
    return frame;
}

void PhysicsWorld::TeleportBody(BodyRecord& body, const Vector3& position, const Quaternion& rotation) {
    body.position = position;
    body.rotation = rotation;
    const btTransform frame = BodyFrame(body, position, rotation);
    body.body->setWorldTransform(frame);
    body.body->setInterpolationWorldTransform(frame);
    body.body->setInterpolationLinearVelocity(body.body->getLinearVelocity());
    body.body->setInterpolationAngularVelocity(body.body->getAngularVelocity());
    if (body.inWorld) {
        dynamics_->updateSingleAabb(body.body.get());
        body.body->activate(true);
    }
    PlaceFollowers(body);
}

void PhysicsWorld::PlaceOwnObject(ColliderRecord& record, const Vector3& position, const Quaternion& rotation) {
    record.position = position;
    record.rotation = rotation;
    if (!record.object) return;
    const Quaternion turned = record.collider->ShapeRotation(rotation);
    const btTransform frame = detail::ToBt(record.spec.WorldCenter(position, turned), turned);
    record.object->setWorldTransform(frame);
    record.object->setInterpolationWorldTransform(frame);
    if (record.object->getBroadphaseHandle()) dynamics_->updateSingleAabb(record.object.get());
}

void PhysicsWorld::PlaceFollowers(BodyRecord& body) {
    for (ColliderRecord* follower : body.followers) {
        if (!follower->object) continue;
        const btTransform frame = body.body->getWorldTransform() * follower->local;
        follower->object->setWorldTransform(frame);
        follower->object->setInterpolationWorldTransform(frame);
        if (follower->object->getBroadphaseHandle()) dynamics_->updateSingleAabb(follower->object.get());
    }
}

void PhysicsWorld::WriteTransform(Transform& transform, const Vector3& position, const Quaternion& rotation) {
    const bool wasSynced = syncedWatched_ == Transform::WatchedChangeEpoch();
    transform.SetPositionAndRotation(position, rotation);
    // Objects below this one moved too: leave them for the next sync to find.
    if (wasSynced && transform.childCount() == 0) {
        syncedEpoch_ = Transform::ChangeEpoch();
        syncedWatched_ = Transform::WatchedChangeEpoch();
    }
}

// ---- Look-ahead ---------------------------------------------------------------------------------

// What the mover's component holds for the world it lives in, kept while a copy steps it.
struct PhysicsWorld::MoverState {
    detail::BodyRecord* record = nullptr;
    Vector3 velocity;
    Vector3 angularVelocity;
    Rigidbody::Pending pending;
    bool hasTargetPosition = false;
    bool hasTargetRotation = false;
    Vector3 targetPosition;
    Quaternion targetRotation = Quaternion::identity();
};

std::unique_ptr<PhysicsWorld> PhysicsWorld::OpenLookahead(Rigidbody& mover, std::string& why) {
    if (busy()) {
        why = "the physics world is inside a step or its contact callbacks";
        return nullptr;
    }
    if (isLookahead() || liveWorld != this) {
        why = "a look-ahead is already open";
        return nullptr;
    }
    Sync();
    auto state = std::make_unique<MoverState>();
    state->record = mover.record_;
    state->velocity = mover.velocity();
    state->angularVelocity = mover.angularVelocity();
    state->pending = mover.pending_;
    state->hasTargetPosition = mover.hasTargetPosition_;
    state->hasTargetRotation = mover.hasTargetRotation_;
    state->targetPosition = mover.targetPosition_;
    state->targetRotation = mover.targetRotation_;

    // The copy's constructor makes it the current world.
    auto copy = std::make_unique<PhysicsWorld>();
    copy->lookaheadOf_ = this;
    copy->lookaheadMover_ = &mover;
    copy->gravity = gravity;
    copy->queriesHitTriggers = queriesHitTriggers;
    copy->queryObserver = queryObserver;
    copy->scriptedCaster = scriptedCaster;
    copy->collisionMatrix_ = collisionMatrix_;
    copy->nextColliderOrder_ = nextColliderOrder_;
    // Same registration order as here, so queries and contacts come in the same order.
    for (auto& record : colliders_) {
        Collider& collider = *record->collider;
        collider.record_ = nullptr;
        copy->Add(collider);
    }
    for (auto& record : bodies_) {
        Rigidbody& rigidbody = *record->rigidbody;
        const Vector3 velocity = detail::FromBt(record->body->getLinearVelocity());
        const Vector3 angular = detail::FromBt(record->body->getAngularVelocity());
        rigidbody.record_ = nullptr;
        const Vector3 keptVelocity = rigidbody.velocity_;
        const Vector3 keptAngular = rigidbody.angularVelocity_;
        rigidbody.velocity_ = velocity;
        rigidbody.angularVelocity_ = angular;
        copy->Add(rigidbody);
        rigidbody.velocity_ = keptVelocity;
        rigidbody.angularVelocity_ = keptAngular;
        rigidbody.record_->held = &rigidbody != &mover;
    }
    if (!mover.record_) {
        // A mover outside this world (its object inactive) takes part in the copy only.
        copy->Add(mover);
        for (Collider* collider : mover.gameObject()->GetComponents<Collider>()) {
            if (!collider->record_) copy->Add(*collider);
        }
    }
    copy->moverState_ = std::move(state);
    copy->autoSimulation = false;
    return copy;
}

void PhysicsWorld::CloseLookahead(std::unique_ptr<PhysicsWorld> lookahead) {
    if (!lookahead || !lookahead->isLookahead()) return;
    PhysicsWorld& original = *lookahead->lookaheadOf_;
    Rigidbody& mover = *lookahead->lookaheadMover_;
    const MoverState state = *lookahead->moverState_;
    for (auto& record : lookahead->colliders_) record->transform->Watch(false);
    for (auto& record : lookahead->bodies_) record->transform->Watch(false);
    original.nextColliderOrder_ = std::max(original.nextColliderOrder_, lookahead->nextColliderOrder_);
    lookahead.reset();  // clears every component's record
    liveWorld = &original;
    for (auto& record : original.colliders_) record->collider->record_ = record.get();
    for (auto& record : original.bodies_) record->rigidbody->record_ = record.get();
    mover.record_ = state.record;
    mover.pending_ = state.pending;
    mover.hasTargetPosition_ = state.hasTargetPosition;
    mover.hasTargetRotation_ = state.hasTargetRotation;
    mover.targetPosition_ = state.targetPosition;
    mover.targetRotation_ = state.targetRotation;
    if (!state.record) {
        mover.velocity_ = state.velocity;
        mover.angularVelocity_ = state.angularVelocity;
    }
}

}  // namespace engine
