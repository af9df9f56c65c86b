/*
 * Compares the collider pairs touching after a step with those of the step before and calls
 * scripts about the differences. Collect gathers contact points and trigger overlaps as entries,
 * sorts them by pair, then walks them alongside previous_ to append events, copying the points
 * they need into eventPoints_. Deliver takes both buffers away and passes each event whose
 * colliders are still in the world to DeliverSide, once per side. A callback may cause another
 * Collect or Deliver, so delivery reads local buffers and keeps handles, not pointers, across
 * script calls.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {

// The collider behind a handle while it is still in the world. Handles are never reused, so one
// taken from a collider resolves to that collider or to nothing.
Collider* InWorld(Handle handle) {
    auto* collider = static_cast<Collider*>(Object::Resolve(handle));
    return collider && collider->inWorld() ? collider : nullptr;
}

// Collect runs after the step, when the contact has already changed the body's own velocity, so
// the value saved before the step is used. A body takes precedence over a mover, and a collider
// with neither counts as standing still.
Vector3 VelocityOf(const detail::ColliderRecord& record) {
    if (record.body) return detail::FromBt(record.body->preStepVelocity);
    if (record.mover) return record.mover->velocity();
    return Vector3::zero();
}

}  // namespace

// Gives zero for a collider that no longer resolves or has no record, so an exit event can be
// built whatever became of its two colliders.
Vector3 ContactTracker::VelocityOf(Handle handle) {
    auto* collider = static_cast<Collider*>(Object::Resolve(handle));
    return collider && collider->record_ ? engine::VelocityOf(*collider->record_) : Vector3::zero();
}

namespace {

// Scratch records, one per nesting level of delivery (a callback may step the world again).
std::vector<std::unique_ptr<Collision>>& ScratchStack() {
    // Held by pointer because DeliverSide keeps a reference to its record while callbacks run; a
    // deeper level that grows the vector moves the pointers but not the records.
    static std::vector<std::unique_ptr<Collision>> stack;
    return stack;
}
int& DeliveryDepth() {
    static int depth = 0;
    return depth;
}

}  // namespace

namespace {

// Whether the pair's key puts the second collider first (the lower world order leads).
bool Swapped(const detail::ColliderRecord& first, const detail::ColliderRecord& second) {
    // MakePair and Collect both decide by this test, so side A of a stored point is the same
    // collider as side A of its pair. Were they to differ, scripts would get normals and positions
    // of the wrong side.
    return second.collider->worldOrder() < first.collider->worldOrder();
}

}  // namespace

// Gives the same key whichever way round the colliders are found: world orders 7 and 4, or 4 and
// 7, both become keyA 4 and keyB 7. This is what lets a pair be recognised from one step to the
// next.
ContactTracker::Pair ContactTracker::MakePair(const detail::ColliderRecord& first, const detail::ColliderRecord& second,
                                              bool trigger) {
    const bool swap = Swapped(first, second);
    const Collider& a = *(swap ? second : first).collider;
    const Collider& b = *(swap ? first : second).collider;
    return Pair{a.worldOrder(), b.worldOrder(), a.handle(), b.handle(), trigger};
}

// Only the scratch lists are cleared here. Events and their points are appended, so those of an
// earlier Collect stay queued, in order, until Deliver or Clear takes them.
void ContactTracker::Collect(const PhysicsWorld& world, btDispatcher& dispatcher) {
    points_.clear();
    entries_.clear();
    // Most manifolds of a step are empty (pairs whose boxes touch): read them through the array.
    const int manifolds = dispatcher.getNumManifolds();
    btPersistentManifold* const* all = manifolds > 0 ? dispatcher.getInternalManifoldPointer() : nullptr;
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = all[i];
        const int count = manifold->getNumContacts();
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& cp = manifold->getContactPoint(j);
            const detail::ColliderRecord* r0 = world.ColliderFor(manifold->getBody0(), cp.m_index0);
            const detail::ColliderRecord* r1 = world.ColliderFor(manifold->getBody1(), cp.m_index1);
            // A contact gives no entry if either side has no collider record, or if both sides
            // belong to the same one.
            if (!r0 || !r1 || r0 == r1) continue;
            const bool swap = Swapped(*r0, *r1);
            Point point;
            point.onA = detail::FromBt(swap ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
            point.onB = detail::FromBt(swap ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB());
            // Bullet's normal points from its body 1 toward its body 0. Negating it on a swap
            // keeps it pointing from B toward A; the distance and impulse are the same from both
            // sides.
            point.normalOnB = detail::FromBt(swap ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB);
            point.distance = cp.getDistance();
            point.impulse = cp.getAppliedImpulse();
            Entry entry;
            entry.pair = MakePair(*r0, *r1, r0->tag.trigger || r1->tag.trigger);
            // The index is taken before the push below, so it is the place the point is about to
            // get.
            entry.point = static_cast<int>(points_.size());
            entry.sequence = static_cast<int>(entries_.size());
            points_.push_back(point);
            entries_.push_back(entry);
        }
    }
    // These overlaps have no contact points. A pair that also has a manifold gets entries from
    // both loops, which the grouping below joins into one event.
    for (const auto& [object0, object1] : world.triggerOverlaps()) {
        const detail::ColliderRecord* r0 = world.ColliderFor(object0, -1);
        const detail::ColliderRecord* r1 = world.ColliderFor(object1, -1);
        if (!r0 || !r1 || r0 == r1) continue;
        Entry entry;
        entry.pair = MakePair(*r0, *r1, true);
        entry.point = -1;  // overlap only
        entry.sequence = static_cast<int>(entries_.size());
        entries_.push_back(entry);
    }
    // Entries of one pair keep the order they were found in (their points are delivered in it);
    // the sequence number makes that a total order, so no stable sort's buffer is needed.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& x, const Entry& y) {
        return x.pair.SameKey(y.pair) ? x.sequence < y.sequence : x.pair.KeyBefore(y.pair);
    });

    // From here two lists sorted by key are merged. With (1,2), (1,5), (3,4) before and (1,5),
    // (2,3) now, the events are exit (1,2), stay (1,5), enter (2,3), exit (3,4).
    current_.clear();
    std::size_t previousIndex = 0;
    // Emits an exit for each previous pair whose key comes before the next current one, or for all
    // that remain when next is null. The exit keeps the pair as it was stored, including whether
    // it was a trigger.
    auto exitBefore = [&](const Pair* next) {
        while (previousIndex < previous_.size() && (!next || previous_[previousIndex].KeyBefore(*next))) {
            const Pair& gone = previous_[previousIndex++];
            Event event;
            event.pair = gone;
            event.phase = Phase::Exit;
            if (!gone.trigger) {  // a trigger's callbacks get no relative velocity
                event.velocityA = VelocityOf(gone.a);
                event.velocityB = VelocityOf(gone.b);
            }
            events_.push_back(event);
        }
    };
    for (std::size_t start = 0; start < entries_.size();) {
        Pair pair = entries_[start].pair;
        std::size_t end = start + 1;
        while (end < entries_.size() && entries_[end].pair.SameKey(pair)) {
            // One trigger entry makes the whole pair a trigger, even if other entries of it carry
            // contact points.
            pair.trigger = pair.trigger || entries_[end].pair.trigger;
            ++end;
        }
        exitBefore(&pair);
        Event event;
        event.pair = pair;
        // exitBefore has passed all smaller keys, so the previous pair at this index either
        // matches or belongs to a later key.
        if (previousIndex < previous_.size() && previous_[previousIndex].SameKey(pair)) {
            event.phase = Phase::Stay;
            ++previousIndex;
        } else {
            event.phase = Phase::Enter;
        }
        if (!pair.trigger) {
            event.velocityA = VelocityOf(pair.a);
            event.velocityB = VelocityOf(pair.b);
        }
        event.firstPoint = static_cast<int>(eventPoints_.size());
        // A pair that is not a trigger has no overlap entry, since those are marked as triggers,
        // so the index -1 is never used here.
        if (!pair.trigger) {
            for (std::size_t k = start; k < end; ++k) {
                eventPoints_.push_back(points_[static_cast<std::size_t>(entries_[k].point)]);
            }
        }
        event.pointCount = static_cast<int>(eventPoints_.size()) - event.firstPoint;
        events_.push_back(event);
        current_.push_back(pair);
        start = end;
    }
    exitBefore(nullptr);
    // current_ was filled in key order with one pair per key, which is the form the next merge
    // expects of previous_.
    previous_.swap(current_);
}

// Erasing keeps the remaining pairs sorted. Events already queued for the collider stay in the
// queue, and Deliver skips them once it is out of the world.
void ContactTracker::Forget(Handle collider) {
    std::erase_if(previous_, [collider](const Pair& pair) { return pair.a == collider || pair.b == collider; });
}

// With no previous pairs, whatever touches after the next step is reported as an enter. The other
// lists are emptied by Collect itself.
void ContactTracker::Clear() {
    previous_.clear();
    events_.clear();
    eventPoints_.clear();
}

void ContactTracker::Deliver() {
    std::vector<Event> events;
    std::vector<Point> points;
    // A callback that steps the world appends to events_ and eventPoints_. Swapping them out first
    // keeps this loop's iterators, and the points it passes on, valid.
    events.swap(events_);
    points.swap(eventPoints_);
    for (const Event& event : events) {
        Collider* a = InWorld(event.pair.a);
        Collider* b = InWorld(event.pair.b);
        if (!a || !b) continue;
        // Nothing can have changed unless a script was called.
        if (DeliverSide(event, *a, *b, true, points)) {
            a = InWorld(event.pair.a);
            b = InWorld(event.pair.b);
            if (!a || !b) continue;
        }
        DeliverSide(event, *b, *a, false, points);
    }
    // Hand the buffers back for reuse unless a callback stepped the world meanwhile.
    if (events_.empty()) {
        events.clear();
        events_.swap(events);
    }
    if (eventPoints_.empty()) {
        points.clear();
        eventPoints_.swap(points);
    }
}

// Builds what the receiver's scripts are told, seen from its side, and calls them. The receiver
// and other references are used only until the first call; after that their handles are resolved
// again.
bool ContactTracker::DeliverSide(const Event& event, Collider& receiver, Collider& other, bool receiverIsA,
                                 const std::vector<Point>& points) {
    const Handle receiverHandle = receiver.handle();
    const Handle otherHandle = other.handle();

    // The collider's own object, then the object of the body it is attached to.
    GameObject* owners[2] = {receiver.gameObject(), nullptr};
    const detail::BodyRecord* body = receiver.record_ ? receiver.record_->body : nullptr;
    // The body's object is added only if it differs from the collider's, or its scripts would be
    // called twice.
    if (body && body->rigidbody->gameObject() != receiver.gameObject()) owners[1] = body->rigidbody->gameObject();
    using Message = Script::ContactMessage;
    const Message message = event.pair.trigger ? (event.phase == Phase::Enter  ? Message::TriggerEnter
                                                  : event.phase == Phase::Stay ? Message::TriggerStay
                                                                               : Message::TriggerExit)
                                               : (event.phase == Phase::Enter  ? Message::CollisionEnter
                                                  : event.phase == Phase::Stay ? Message::CollisionStay
                                                                               : Message::CollisionExit);
    // A script whose default handler for this message has run is passed by: the call does nothing.
    auto listens = [message](const Component& component) {
        return component.isScript() && !static_cast<const Script&>(component).Ignores(message);
    };
    auto hasListener = [message](const GameObject* object) {
        return object && (object->contactListeners() & static_cast<std::uint8_t>(message)) != 0;
    };
    // Leaves before any Collision is filled in, and the false result tells Deliver that its
    // pointers still hold.
    if (!hasListener(owners[0]) && !hasListener(owners[1])) return false;
    const Handle targets[2] = {owners[0]->handle(), owners[1] ? owners[1]->handle() : Handle{}};

    auto& stack = ScratchStack();
    int& depth = DeliveryDepth();
    if (static_cast<std::size_t>(depth) >= stack.size()) stack.push_back(std::make_unique<Collision>());
    Collision& collision = *stack[static_cast<std::size_t>(depth)];
    if (!event.pair.trigger) {
        collision.collider = &other;
        collision.rigidbody = other.record_ && other.record_->body ? other.record_->body->rigidbody : nullptr;
        collision.gameObject = other.gameObject();
        collision.transform = collision.rigidbody ? collision.rigidbody->transform() : other.transform();
        // The other's velocity as seen by the receiver: if A falls at (0,-3,0) onto a resting B, A
        // is told (0,3,0) and B is told (0,-3,0).
        collision.relativeVelocity =
            receiverIsA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
        collision.impulse = Vector3::zero();
        collision.contacts.clear();
        // An exit has a point count of zero, so its contacts stay empty and its impulse zero.
        for (int i = 0; i < event.pointCount; ++i) {
            const Point& p = points[static_cast<std::size_t>(event.firstPoint + i)];
            ContactPoint contact;
            contact.point = receiverIsA ? p.onB : p.onA;
            // The normal points from the other collider toward the receiver. With normalOnB
            // (0,1,0) and impulses 2 and 3, the sum is (0,5,0) for A and (0,-5,0) for B.
            contact.normal = receiverIsA ? p.normalOnB : -p.normalOnB;
            contact.separation = p.distance;
            contact.thisCollider = &receiver;
            contact.otherCollider = &other;
            collision.impulse += contact.normal * p.impulse;
            collision.contacts.push_back(contact);
        }
    }

    // Raised only while scripts run, so a nested delivery fills the next record and leaves this
    // one intact. Both ways out below lower it again.
    ++depth;
    bool called = false;
    for (const Handle target : targets) {
        if (target.IsNull()) continue;
        // Everything is looked up again after each script call, since a callback may deactivate
        // or destroy the receiver, the other collider or the object itself.
        bool stale = true;
        GameObject* object = nullptr;
        Collider* them = nullptr;
        // Goes by index and reads the size afresh, since a callback may add or remove components.
        // The lookup comes before the size test because the last call may have destroyed the
        // object.
        for (std::size_t i = 0;; ++i) {
            if (stale) {
                object = static_cast<GameObject*>(Object::Resolve(target));
                them = InWorld(otherHandle);
                // A failed check ends the whole side, so the body's object is not called either if
                // the collider's object has gone inactive.
                if (!object || !InWorld(receiverHandle) || !them || !object->activeInHierarchy()) {
                    --depth;
                    return called;
                }
                stale = false;
            }
            if (i >= object->components().size()) break;
            Component* component = object->components()[i].get();
            if (!listens(*component) || component->destroying() || !component->awakened()) continue;
            auto* script = static_cast<Script*>(component);
            stale = true;
            called = true;
            if (event.pair.trigger) {
                switch (event.phase) {
                    case Phase::Enter:
                        script->OnTriggerEnter(*them);
                        break;
                    case Phase::Stay:
                        script->OnTriggerStay(*them);
                        break;
                    case Phase::Exit:
                        script->OnTriggerExit(*them);
                        break;
                }
            } else {
                switch (event.phase) {
                    case Phase::Enter:
                        script->OnCollisionEnter(collision);
                        break;
                    case Phase::Stay:
                        script->OnCollisionStay(collision);
                        break;
                    case Phase::Exit:
                        script->OnCollisionExit(collision);
                        break;
                }
            }
        }
    }
    --depth;
    return called;
}

}  // namespace engine
