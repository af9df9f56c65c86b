/*
 * Corrects the velocities of bodies linked by ball joints so that their joint points keep together
 * and their bends stay near the allowed range. For each awake chain, Solve has Prepare turn the
 * current poses into a factored block system and a set of limit rows, and SolvePoints then applies
 * the joint impulses. If a limit is being watched, PushLimits and SolvePoints alternate until the
 * limits settle. Those two change velocities but not poses, so one Prepare serves all rounds of a
 * step. Links must run from the top down, as neighbouring links share one entry in the chain's
 * bodies.
 */
#include "engine/physics/JointChain.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::detail {

namespace {

// The cross product as a matrix: Skew(v) * w equals v.cross(w).
btMatrix3x3 Skew(const btVector3& v) {
    return btMatrix3x3(0, -v.z(), v.y(), v.z(), 0, -v.x(), -v.y(), v.x(), 0);
}

btMatrix3x3 Diagonal(const btVector3& v) {
    return btMatrix3x3(v.x(), 0, 0, 0, v.y(), 0, 0, 0, v.z());
}

// Needed because Bullet's default matrix constructor leaves the elements unset.
btMatrix3x3 Zero() {
    return btMatrix3x3(0, 0, 0, 0, 0, 0, 0, 0, 0);
}

btVector3 Velocity(const btRigidBody* body) {
    return body ? body->getLinearVelocity() : btVector3(0, 0, 0);
}

btVector3 Spin(const btRigidBody* body) {
    return body ? body->getAngularVelocity() : btVector3(0, 0, 0);
}

btVector3 PointVelocity(const btRigidBody* body, const btVector3& offset) {
    return body ? body->getLinearVelocity() + body->getAngularVelocity().cross(offset) : btVector3(0, 0, 0);
}

// A rotation-free direction (a frozen axis) leaves a zero row; a unit there keeps the elimination
// finite, and the impulse it gives moves nothing.
btMatrix3x3 Invert(btMatrix3x3 m) {
    for (int k = 0; k < 3; ++k) {
        if (!(m[k][k] > btScalar(1e-12))) m[k][k] = 1;
    }
    return m.inverse();
}

}  // namespace

// An empty list is dropped, so the other methods can rely on a first link.
void JointChainSolver::AddChain(std::vector<ChainLink> links) {
    if (links.empty()) return;
    Chain chain;
    chain.links.reserve(links.size());
    for (ChainLink& joint : links) {
        Link link;
        link.joint = joint;
        // Cosine falls as the bend grows, so one comparison tells whether a limit needs watching,
        // without an acos for each joint. A limit of 0.5 is watched from 0.3 radians, a cosine of
        // about 0.955; a limit under the margin is watched from zero.
        link.watchCosine = std::cos(std::max(btScalar(0), joint.swingLimit - kLimitMargin));
        chain.links.push_back(link);
    }
    chain.bodies.resize(chain.links.size() + 1);
    chains_.push_back(std::move(chain));
}

// How readily a body answers impulses. A missing, static, kinematic or massless body keeps moves
// false and zero responses, so it adds nothing to the system and its velocity is not written.
JointChainSolver::Mobility JointChainSolver::MobilityOf(const btRigidBody* body) {
    Mobility mobility;
    mobility.inverseInertia = Zero();
    if (body == nullptr || body->isStaticOrKinematicObject() || !(body->getInvMass() > 0)) return mobility;
    mobility.inverseMass = body->getLinearFactor() * body->getInvMass();
    const btVector3& free = body->getAngularFactor();
    const btVector3& local = body->getInvInertiaDiagLocal();
    if (free == btVector3(1, 1, 1) && local.x() == local.y() && local.y() == local.z()) {
        // The same about every axis in any pose (a body without solid colliders is such a body).
        mobility.isotropic = true;
        mobility.inverseInertiaScalar = local.x();
        mobility.inverseInertia = btMatrix3x3::getIdentity().scaled(local);
    } else if (free == btVector3(1, 1, 1)) {
        mobility.inverseInertia = body->getInvInertiaTensorWorld();
    } else {
        const btMatrix3x3 factor = Diagonal(free);
        // Applying the factor on both sides clears a frozen axis's row and column and keeps the
        // matrix symmetric, which Prepare needs when it uses the transpose of upper as the lower
        // block.
        mobility.inverseInertia = factor * body->getInvInertiaTensorWorld() * factor;
    }
    mobility.moves = true;
    return mobility;
}

// Takes the poses as they stand, so it must run again each step before SolvePoints or PushLimits.
void JointChainSolver::Prepare(Chain& chain, btScalar step) {
    const std::size_t count = chain.links.size();
    chain.bodies[0] = MobilityOf(chain.links[0].joint.parent);
    for (std::size_t i = 0; i < count; ++i) chain.bodies[i + 1] = MobilityOf(chain.links[i].joint.child);

    // G(r, s): how an impulse at offset s of a body moves its point at offset r.
    auto coupling = [](const Mobility& body, const btVector3& r, const btVector3& s) {
        if (!body.moves) return Zero();
        if (body.isotropic) {
            // [r]x [s]x = s r^T - (r . s) 1
            const btScalar k = body.inverseInertiaScalar;
            const btVector3 ks = s * k;
            const btScalar along = k * r.dot(s);
            const btVector3& m = body.inverseMass;
            // Written out to avoid two matrix products. With r and s both (1,0,0), inverse mass 2
            // and k 3, an impulse along x moves the point by 2, and one along y by 2 + 3 = 5, as
            // it also turns the body.
            return btMatrix3x3(m.x() + along - ks.x() * r.x(), -ks.x() * r.y(), -ks.x() * r.z(),  //
                               -ks.y() * r.x(), m.y() + along - ks.y() * r.y(), -ks.y() * r.z(),  //
                               -ks.z() * r.x(), -ks.z() * r.y(), m.z() + along - ks.z() * r.z());
        }
        // An impulse J at s gives the spin I * (s x J), which moves the point at r by that spin
        // crossed with r; turning this product round gives the minus sign.
        return Diagonal(body.inverseMass) - Skew(r) * body.inverseInertia * Skew(s);
    };
    for (std::size_t i = 0; i < count; ++i) {
        Link& link = chain.links[i];
        const ChainLink& joint = link.joint;
        const btTransform& childFrame = joint.child->getCenterOfMassTransform();
        link.childOffset = childFrame.getBasis() * joint.childAnchor;
        btVector3 parentPoint = joint.parentAnchor;
        btVector3 parentAxis = joint.parentAxis;
        if (joint.parent) {
            const btTransform& parentFrame = joint.parent->getCenterOfMassTransform();
            link.parentOffset = parentFrame.getBasis() * joint.parentAnchor;
            parentPoint = parentFrame.getOrigin() + link.parentOffset;
            parentAxis = parentFrame.getBasis() * joint.parentAxis;
        } else {
            link.parentOffset = btVector3(0, 0, 0);
        }
        link.gap = childFrame.getOrigin() + link.childOffset - parentPoint;
        // The child takes the impulse and the parent its opposite, so both responses add up in the
        // relative velocity.
        link.diagonal = coupling(chain.bodies[i + 1], link.childOffset, link.childOffset) +
                        coupling(chain.bodies[i], link.parentOffset, link.parentOffset);

        link.limited = false;
        link.limitImpulse = 0;
        const btVector3 childAxis = childFrame.getBasis() * joint.childAxis;
        const btScalar cosine = childAxis.dot(parentAxis);
        if (joint.swingLimit < SIMD_PI && cosine < link.watchCosine) {
            // Rounding can bring the dot product of two unit axes slightly past 1, where acos
            // gives NaN.
            const btScalar angle = std::acos(std::clamp(cosine, btScalar(-1), btScalar(1)));
            btVector3 axis = parentAxis.cross(childAxis);
            const btScalar length = axis.length();
            // Near the limit the row is speculative: it lets the bend reach the limit within the
            // step but not pass it, so a fast bend is not caught only after it went through.
            if (angle > joint.swingLimit - kLimitMargin && length > btScalar(1e-6)) {
                axis /= length;
                const Mobility& parent = chain.bodies[i];
                const Mobility& child = chain.bodies[i + 1];
                const btScalar inverse = axis.dot(child.inverseInertia * axis) + axis.dot(parent.inverseInertia * axis);
                // Zero when neither body can turn about the axis; the row is left out rather than
                // divided by it.
                if (inverse > 0) {
                    link.limited = true;
                    link.limitAxis = axis;
                    link.limitMass = 1 / inverse;
                    const btScalar over = angle - joint.swingLimit;
                    // With a step of 0.02 and a limit of 1.0, a bend of 0.9 gives -5, so it may
                    // open at up to 5 rad/s and just reach the limit. A bend of 1.1 gives 0.3 /
                    // 0.02 * 0.1 = 1.5, asking it to close at 1.5 rad/s.
                    link.limitBias = (over > 0 ? kLimitBias : btScalar(1)) / step * over;
                }
            }
        }
    }
    // Links i and i + 1 meet at body i + 1. The lower link pushes that body with the opposite of
    // its impulse, hence the factor -1.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        chain.links[i].upper =
            coupling(chain.bodies[i + 1], chain.links[i].childOffset, chain.links[i + 1].parentOffset) * btScalar(-1);
    }
    // Block elimination, top down: pivot_i = (D_i - U_{i-1}^T pivot_{i-1} U_{i-1})^-1.
    chain.links[0].pivot = Invert(chain.links[0].diagonal);
    for (std::size_t i = 1; i < count; ++i) {
        const btMatrix3x3 lower = chain.links[i - 1].upper.transpose();
        chain.links[i].pivot =
            Invert(chain.links[i].diagonal - lower * chain.links[i - 1].pivot * chain.links[i - 1].upper);
    }
}

// Finds the impulses that bring each joint's relative velocity to -bias times its gap. It starts
// from the current velocities, so it can be repeated after PushLimits has disturbed them.
void JointChainSolver::SolvePoints(Chain& chain, btScalar bias) {
    const std::size_t count = chain.links.size();
    for (std::size_t i = 0; i < count; ++i) {
        Link& link = chain.links[i];
        const btVector3 relative =
            PointVelocity(link.joint.child, link.childOffset) - PointVelocity(link.joint.parent, link.parentOffset);
        // With erp 0.2 and a step of 0.02 the bias is 10, so a gap of 0.01 closes at 0.1 per
        // second, a fifth of it in the step. This loop reads all velocities before the next one
        // writes any.
        link.rhs = link.gap * -bias - relative;
        if (i > 0) {
            const Link& above = chain.links[i - 1];
            link.rhs -= above.upper.transpose() * (above.pivot * above.rhs);
        }
    }
    btVector3 below(0, 0, 0);  // the impulse of the link under the current one
    // Runs from the bottom up, as each link needs the final impulse of the link under it. The last
    // link has none and follows from its own right-hand side.
    for (std::size_t i = count; i-- > 0;) {
        Link& link = chain.links[i];
        btVector3 rest = link.rhs;
        if (i + 1 < count) rest -= link.upper * below;
        const btVector3 impulse = link.pivot * rest;
        // The child takes +impulse at its point, the parent -impulse at its own.
        const Mobility& child = chain.bodies[i + 1];
        if (child.moves) {
            btRigidBody& body = *link.joint.child;
            body.setLinearVelocity(Velocity(&body) + child.inverseMass * impulse);
            body.setAngularVelocity(Spin(&body) + child.inverseInertia * link.childOffset.cross(impulse));
        }
        const Mobility& parent = chain.bodies[i];
        if (parent.moves) {
            btRigidBody& body = *link.joint.parent;
            body.setLinearVelocity(Velocity(&body) - parent.inverseMass * impulse);
            body.setAngularVelocity(Spin(&body) - parent.inverseInertia * link.parentOffset.cross(impulse));
        }
        below = impulse;
    }
}

// One pass over the watched limits, each seeing the velocities the earlier ones left behind.
btScalar JointChainSolver::PushLimits(Chain& chain) {
    btScalar largest = 0;
    for (std::size_t i = 0; i < chain.links.size(); ++i) {
        Link& link = chain.links[i];
        if (!link.limited) continue;
        const btVector3& axis = link.limitAxis;
        const btScalar rate = (Spin(link.joint.child) - Spin(link.joint.parent)).dot(axis);
        // The running total is clamped, not the single push, so a limit never pulls the bend
        // wider, yet a later round can take back what was too much: a total of 2 with a change of
        // -3 ends at 0, a push of -2.
        const btScalar total = std::max(btScalar(0), link.limitImpulse + (rate + link.limitBias) * link.limitMass);
        const btScalar push = total - link.limitImpulse;
        link.limitImpulse = total;
        largest = std::max(largest, std::abs(push));
        if (push == 0) continue;
        if (chain.bodies[i + 1].moves) {
            btRigidBody& body = *link.joint.child;
            body.setAngularVelocity(Spin(&body) - chain.bodies[i + 1].inverseInertia * axis * push);
        }
        if (chain.bodies[i].moves) {
            btRigidBody& body = *link.joint.parent;
            body.setAngularVelocity(Spin(&body) + chain.bodies[i].inverseInertia * axis * push);
        }
    }
    return largest;
}

void JointChainSolver::Solve(btScalar step, btScalar erp) {
    // The step is a divisor below, and this form of the test turns away NaN as well as zero and
    // negative values.
    if (!(step > 0)) return;
    for (Chain& chain : chains_) {
        // A chain sleeps as one island: nothing to do while it does.
        const bool awake = std::any_of(chain.links.begin(), chain.links.end(),
                                       [](const Link& link) { return link.joint.child->isActive(); });
        if (!awake) continue;
        Prepare(chain, step);
        const btScalar bias = erp / step;
        SolvePoints(chain, bias);
        if (std::none_of(chain.links.begin(), chain.links.end(), [](const Link& link) { return link.limited; })) {
            continue;
        }
        for (int round = 0; round < kLimitRounds; ++round) {
            const btScalar pushed = PushLimits(chain);
            // No limit changed a velocity, so the joint points still meet from the last
            // SolvePoints.
            if (pushed == 0) break;
            // Comes after each push and before the settled test, so the loop ends with the joint
            // points solved; whatever error the rounds leave is in the limits.
            SolvePoints(chain, bias);
            if (pushed < kSettledImpulse) break;
        }
    }
}

}  // namespace engine::detail
