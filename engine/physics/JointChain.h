#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::detail {

// One ball joint of a chain: `child` hangs from `parent` (null: a fixed point in the world).
struct ChainLink {
    btRigidBody* child = nullptr;
    btRigidBody* parent = nullptr;
    btVector3 childAnchor{0, 0, 0};   // the joint point in the child's frame
    btVector3 parentAnchor{0, 0, 0};  // in the parent's frame, or the world point
    btVector3 childAxis{1, 0, 0};     // the joint axis in the child's frame
    btVector3 parentAxis{1, 0, 0};    // in the parent's frame, or in the world
    btScalar swingLimit = SIMD_PI;    // radians the two axes may part; pi or more: no limit
};

// Ball joints joining bodies that nothing else touches (no contacts act on them), solved as whole
// chains after Bullet's solver and before it integrates positions. The joint points of a chain form
// a block-tridiagonal system, solved exactly in one pass down and one up, where Bullet's solver
// would need many sweeps over general joints for a chain to settle. Swing limits near their bound
// are pushed back by rounds over the limits alone, each followed by the exact pass again, until
// their impulses settle.
class JointChainSolver {
public:
    // Bullet's stiffness of a joint limit (its cone-twist constraint's bias factor).
    static constexpr btScalar kLimitBias = btScalar(0.3);
    // How near its limit (radians) a joint's bend is watched.
    static constexpr btScalar kLimitMargin = btScalar(0.2);
    // Rounds over the limits at most, and the change of impulse (N s) below which they stop.
    static constexpr int kLimitRounds = 16;
    static constexpr btScalar kSettledImpulse = btScalar(1e-3);

    void Clear() { chains_.clear(); }
    // A chain from the top down: each link's parent is the child of the link before it.
    void AddChain(std::vector<ChainLink> links);
    bool empty() const { return chains_.empty(); }
    std::size_t size() const { return chains_.size(); }

    // Sets the velocities of the chains' bodies so that their joint points meet, drifts closing by
    // `erp` of the gap each step (the joints' error reduction, as Bullet's own joints do).
    void Solve(btScalar step, btScalar erp);

private:
    struct Mobility {
        btVector3 inverseMass{0, 0, 0};                           // per axis, frozen axes 0
        btMatrix3x3 inverseInertia = btMatrix3x3::getIdentity();  // world, frozen axes removed
        btScalar inverseInertiaScalar = 0;                        // when isotropic
        bool isotropic = false;
        bool moves = false;
    };
    struct Link {
        ChainLink joint;
        btVector3 childOffset{0, 0, 0};   // from the child's centre to the joint point, world
        btVector3 parentOffset{0, 0, 0};  // from the parent's centre (or the world origin)
        btVector3 gap{0, 0, 0};           // child's point minus parent's point
        btMatrix3x3 diagonal = btMatrix3x3::getIdentity();
        btMatrix3x3 upper = btMatrix3x3::getIdentity();  // coupling with the next link through this link's child
        btMatrix3x3 pivot = btMatrix3x3::getIdentity();  // the inverse of the eliminated diagonal
        btVector3 rhs{0, 0, 0};                          // eliminated right-hand side
        btVector3 limitAxis{0, 0, 0};                    // set while its swing limit is passed
        btScalar watchCosine = 1;                        // below this cosine of the bend its limit is watched
        btScalar limitBias = 0;
        btScalar limitMass = 0;
        btScalar limitImpulse = 0;
        bool limited = false;
    };
    struct Chain {
        std::vector<Link> links;
        std::vector<Mobility> bodies;  // links.size() + 1: the top parent, then each child
    };

    static Mobility MobilityOf(const btRigidBody* body);
    void Prepare(Chain& chain, btScalar step);
    static void SolvePoints(Chain& chain, btScalar bias);
    // The largest change of a limit's impulse in this round.
    static btScalar PushLimits(Chain& chain);

    std::vector<Chain> chains_;
};

}  // namespace engine::detail
