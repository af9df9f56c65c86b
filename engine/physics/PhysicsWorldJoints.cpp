// Joints in the Bullet world: built once their bodies are in it, and put together into chains
// where the world's chain solver can take them from Bullet's solver.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/JointChain.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

using detail::BodyRecord;
using detail::JointRecord;

void PhysicsWorld::DestroyJointConstraint(JointRecord& joint) {
    if (joint.constraint) {
        dynamics_->removeConstraint(joint.constraint.get());
        joint.constraint.reset();
    }
    if (joint.chained) {
        // The chains hold the bodies' pointers: they are put together again at the next sync.
        chains_->Clear();
        jointsDirty_ = true;
    }
    joint.a = nullptr;
    joint.b = nullptr;
    joint.dirty = true;
    joint.chained = false;
}

namespace {

// Ties a chain's bodies into one simulation island (so that they sleep and wake together, as
// jointed bodies do) without giving Bullet's solver any row: the chain solver does the work.
class IslandTie final : public btTypedConstraint {
public:
    // A type that no part of Bullet casts to a concrete constraint class.
    IslandTie(btRigidBody& a, btRigidBody& b) : btTypedConstraint(CONTACT_CONSTRAINT_TYPE, a, b) {}
    void getInfo1(btConstraintInfo1* info) override {
        info->m_numConstraintRows = 0;
        info->nub = 0;
    }
    void getInfo2(btConstraintInfo2*) override {}
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }
};

bool Moves(const BodyRecord* body) {
    return body && !body->rigidbody->isKinematic() && !body->held && body->body->getInvMass() > 0;
}

// A body that only its joints and its own forces move: nothing collides with it.
bool Untouched(const BodyRecord* body) {
    return Moves(body) && body->tag.empty;
}

}  // namespace

bool PhysicsWorld::ChainsJoint(const JointRecord& record) const {
    // Twist limits are Bullet's alone; a free twist (180) is what the chain solver keeps.
    if (record.joint->twistLimit() < 180.0f) return false;
    if (!Moves(record.a)) return !Moves(record.b);  // between two still bodies it holds nothing
    return Untouched(record.a) && (record.b == nullptr || !Moves(record.b) || Untouched(record.b));
}

void PhysicsWorld::RebuildJoints() {
    // Chains are put together from scratch: their links are taken out of Bullet first.
    for (auto& owned : joints_) {
        if (owned->chained) DestroyJointConstraint(*owned);
    }
    chains_->Clear();
    std::vector<JointRecord*> chained;
    for (auto& owned : joints_) {
        JointRecord& record = *owned;
        if (record.constraint) continue;
        const BallJoint& joint = *record.joint;
        Rigidbody* own = joint.GetComponent<Rigidbody>();
        Rigidbody* other = joint.connectedBody();
        if (!own || !own->record_ || !own->record_->inWorld || own == other) continue;
        if (other && (!other->record_ || !other->record_->inWorld)) continue;
        record.a = own->record_;
        record.b = other ? other->record_ : nullptr;
        if (ChainsJoint(record)) chained.push_back(&record);
    }
    // A chain is a path: each body hangs from at most one chained joint and holds at most one.
    auto count = [&chained](const BodyRecord* body, bool asChild) {
        return std::count_if(chained.begin(), chained.end(),
                             [&](const JointRecord* r) { return (asChild ? r->a : r->b) == body; });
    };
    // A body that a joint of Bullet's also moves cannot be in a chain: the chain would undo that
    // joint's work after it.
    auto inBulletJoint = [this, &chained](const BodyRecord* body) {
        return std::any_of(joints_.begin(), joints_.end(), [&](const auto& r) {
            if (r->a != body && r->b != body) return false;
            return std::find(chained.begin(), chained.end(), r.get()) == chained.end();
        });
    };
    std::vector<JointRecord*> links;
    // A joint turned away goes to Bullet, which may turn away its neighbours in turn.
    for (bool changed = true; changed;) {
        links.clear();
        for (JointRecord* record : chained) {
            if (!Moves(record->a) || inBulletJoint(record->a)) continue;
            if (Moves(record->b) && inBulletJoint(record->b)) continue;
            if (count(record->a, true) == 1 && (!Moves(record->b) || count(record->b, false) == 1)) {
                links.push_back(record);
            }
        }
        const std::size_t before = chained.size();
        std::erase_if(chained, [&links](const JointRecord* r) {
            return (Moves(r->a) || Moves(r->b)) && std::find(links.begin(), links.end(), r) == links.end();
        });
        changed = chained.size() != before;
    }
    std::vector<JointRecord*> solved;
    auto linkFrom = [&links](const BodyRecord* parent) -> JointRecord* {
        for (JointRecord* r : links) {
            if (r->b == parent) return r;
        }
        return nullptr;
    };
    for (JointRecord* top : links) {
        // A chain starts where its parent is still, or is a body no link hangs from (a loose top).
        const bool start = !Moves(top->b) || std::none_of(links.begin(), links.end(),
                                                          [top](const JointRecord* r) { return r->a == top->b; });
        if (!start) continue;
        std::vector<detail::ChainLink> chain;
        for (JointRecord* at = top; at != nullptr; at = Moves(at->a) ? linkFrom(at->a) : nullptr) {
            const Transform& transform = *at->joint->transform();
            const btVector3 anchor = detail::ToBt(transform.TransformPoint(at->joint->anchor()));
            Vector3 axis = at->joint->axis().normalized();
            if (axis.sqrMagnitude() == 0.0f) axis = Vector3::up();
            const btVector3 worldAxis = detail::ToBt(transform.rotation() * axis);
            detail::ChainLink link;
            link.child = at->a->body.get();
            link.parent = at->b ? at->b->body.get() : nullptr;
            const btTransform& childFrame = link.child->getWorldTransform();
            link.childAnchor = childFrame.invXform(anchor);
            link.childAxis = childFrame.getBasis().transpose() * worldAxis;
            if (link.parent) {
                const btTransform& parentFrame = link.parent->getWorldTransform();
                link.parentAnchor = parentFrame.invXform(anchor);
                link.parentAxis = parentFrame.getBasis().transpose() * worldAxis;
            } else {
                link.parentAnchor = anchor;
                link.parentAxis = worldAxis;
            }
            const float swing = std::clamp(at->joint->swingLimit(), 0.0f, 180.0f);
            link.swingLimit = swing >= 180.0f ? SIMD_PI : std::max(btRadians(swing), btScalar(0.001));
            chain.push_back(link);
            solved.push_back(at);
            if (chain.size() > links.size()) break;  // a loop: cannot happen with one parent each
        }
        chains_->AddChain(std::move(chain));
    }

    for (auto& owned : joints_) {
        JointRecord& record = *owned;
        if (record.constraint || !record.a) continue;
        BodyRecord& a = *record.a;
        BodyRecord* b = record.b;
        const bool still = !Moves(&a) && !Moves(b);
        if (still || std::find(solved.begin(), solved.end(), &record) != solved.end()) {
            record.chained = true;
            record.dirty = false;
            if (still) continue;  // nothing to tie: a still body is in no island
            record.constraint = std::make_unique<IslandTie>(*a.body, b ? *b->body : btTypedConstraint::getFixedBody());
            dynamics_->addConstraint(record.constraint.get(), true);
            a.body->activate(true);
            if (b) b->body->activate(true);
            continue;
        }
        const BallJoint& joint = *record.joint;
        const Transform& transform = *joint.transform();
        const btVector3 anchor = detail::ToBt(transform.TransformPoint(joint.anchor()));
        Vector3 axis = joint.axis().normalized();
        if (axis.sqrMagnitude() == 0.0f) axis = Vector3::up();
        const btQuaternion basis =
            detail::ToBt(Quaternion::FromToRotation(Vector3::right(), transform.rotation() * axis));
        const btTransform world(basis, anchor);
        const btTransform inA = a.body->getWorldTransform().inverse() * world;
        const btTransform inB = b ? b->body->getWorldTransform().inverse() * world : world;
        btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();

        const float swing = std::clamp(joint.swingLimit(), 0.0f, 180.0f);
        const float twist = std::clamp(joint.twistLimit(), 0.0f, 180.0f);
        if (swing >= 180.0f && twist >= 180.0f) {
            record.constraint =
                std::make_unique<btPoint2PointConstraint>(*a.body, bodyB, inA.getOrigin(), inB.getOrigin());
        } else {
            auto cone = std::make_unique<btConeTwistConstraint>(*a.body, bodyB, inA, inB);
            const btScalar swingRad = std::max(btRadians(std::min(swing, 179.0f)), btScalar(0.001));
            const btScalar twistRad = std::max(btRadians(twist), btScalar(0.001));
            cone->setLimit(swingRad, swingRad, twistRad);
            record.constraint = std::move(cone);
        }
        dynamics_->addConstraint(record.constraint.get(), true);
        record.dirty = false;
        a.body->activate(true);
        if (b) b->body->activate(true);
    }
    jointsDirty_ = false;
}

}  // namespace engine
