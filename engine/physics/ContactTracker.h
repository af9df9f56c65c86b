#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <vector>

class btDispatcher;

namespace engine {

class PhysicsWorld;
namespace detail {
struct ColliderRecord;
}

// Turns Bullet's contact manifolds, and the trigger overlaps the world found without them, into
// enter / stay / exit callbacks. After each step the pairs of
// touching colliders are keyed by the colliders' world order (lower first) and compared with the
// previous step's; events come in key order, the lower collider's side first. Delivery re-checks before every
// call that both colliders are still in the world and the receiving object is active, so a
// callback that deactivates or destroys something stops the callbacks it would still have had.
class ContactTracker {
public:
    enum class Phase { Enter, Stay, Exit };

    // Reads the manifolds after a step and works out the events of that step.
    void Collect(const PhysicsWorld& world, btDispatcher& dispatcher);
    // Calls the scripts for the events of the last Collect.
    void Deliver();
    // A collider left the world: its pairs end, with no exit callbacks.
    void Forget(Handle collider);
    void Clear();

    // For tests and diagnostics: the number of pairs touching after the last step.
    std::size_t pairCount() const { return previous_.size(); }

private:
    struct Point {
        Vector3 onA;
        Vector3 onB;
        Vector3 normalOnB;  // from B toward A
        float distance = 0.0f;
        float impulse = 0.0f;
    };
    // A pair of colliders: keyed by their world order (lower first), resolved by handle.
    struct Pair {
        std::uint64_t keyA = 0;
        std::uint64_t keyB = 0;
        Handle a;
        Handle b;
        bool trigger = false;

        bool SameKey(const Pair& other) const { return keyA == other.keyA && keyB == other.keyB; }
        bool KeyBefore(const Pair& other) const { return keyA != other.keyA ? keyA < other.keyA : keyB < other.keyB; }
    };
    struct Entry {
        Pair pair;
        int point = 0;
        int sequence = 0;  // position in the order found
    };
    struct Event {
        Pair pair;
        Phase phase = Phase::Enter;
        int firstPoint = 0;
        int pointCount = 0;
        Vector3 velocityA;
        Vector3 velocityB;
    };

    // The pair of two colliders, keyed by their world order (lower first).
    static Pair MakePair(const detail::ColliderRecord& first, const detail::ColliderRecord& second, bool trigger);
    // The velocity of a collider's body (or mover) before the step.
    static Vector3 VelocityOf(Handle collider);
    // True when a script was called.
    bool DeliverSide(const Event& event, Collider& receiver, Collider& other, bool receiverIsA,
                     const std::vector<Point>& points);

    std::vector<Point> points_;
    std::vector<Entry> entries_;
    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<Event> events_;
    std::vector<Point> eventPoints_;
    Collision scratch_;
};

}  // namespace engine
