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

bool KeyLess(Handle a1, Handle b1, Handle a2, Handle b2) { return a1 != a2 ? a1 < a2 : b1 < b2; }

// The collider behind a handle while it is still in the world.
Collider* InWorld(Handle handle) {
    auto* collider = dynamic_cast<Collider*>(Object::Resolve(handle));
    return collider && collider->inWorld() ? collider : nullptr;
}

Vector3 VelocityOf(const detail::ColliderRecord& record) {
    if (record.body) return detail::FromBt(record.body->preStepVelocity);
    if (record.mover) return record.mover->velocity();
    return Vector3::zero();
}

}  // namespace

Vector3 ContactTracker::VelocityOf(Handle handle) {
    auto* collider = dynamic_cast<Collider*>(Object::Resolve(handle));
    return collider && collider->record_ ? engine::VelocityOf(*collider->record_) : Vector3::zero();
}

namespace {

// Scratch records, one per nesting level of delivery (a callback may step the world again).
std::vector<std::unique_ptr<Collision>>& ScratchStack() {
    static std::vector<std::unique_ptr<Collision>> stack;
    return stack;
}
int& DeliveryDepth() {
    static int depth = 0;
    return depth;
}

}  // namespace

void ContactTracker::Collect(const PhysicsWorld& world, btDispatcher& dispatcher) {
    points_.clear();
    entries_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int count = manifold->getNumContacts();
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& cp = manifold->getContactPoint(j);
            const detail::ColliderRecord* r0 = world.ColliderFor(manifold->getBody0(), cp.m_index0);
            const detail::ColliderRecord* r1 = world.ColliderFor(manifold->getBody1(), cp.m_index1);
            if (!r0 || !r1 || r0 == r1) continue;
            const Handle h0 = r0->collider->handle();
            const Handle h1 = r1->collider->handle();
            const bool swap = h1 < h0;
            Point point;
            point.onA = detail::FromBt(swap ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
            point.onB = detail::FromBt(swap ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB());
            point.normalOnB = detail::FromBt(swap ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB);
            point.distance = cp.getDistance();
            point.impulse = cp.getAppliedImpulse();
            Entry entry;
            entry.a = swap ? h1 : h0;
            entry.b = swap ? h0 : h1;
            entry.point = static_cast<int>(points_.size());
            entry.trigger = r0->tag.trigger || r1->tag.trigger;
            points_.push_back(point);
            entries_.push_back(entry);
        }
    }
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& x, const Entry& y) { return KeyLess(x.a, x.b, y.a, y.b); });

    current_.clear();
    std::size_t previousIndex = 0;
    auto exitUpTo = [&](Handle a, Handle b, bool all) {
        while (previousIndex < previous_.size() &&
               (all || KeyLess(previous_[previousIndex].a, previous_[previousIndex].b, a, b))) {
            const Pair& gone = previous_[previousIndex++];
            Event event;
            event.a = gone.a;
            event.b = gone.b;
            event.trigger = gone.trigger;
            event.phase = Phase::Exit;
            event.velocityA = VelocityOf(gone.a);
            event.velocityB = VelocityOf(gone.b);
            events_.push_back(event);
        }
    };
    for (std::size_t start = 0; start < entries_.size();) {
        std::size_t end = start + 1;
        bool trigger = entries_[start].trigger;
        while (end < entries_.size() && entries_[end].a == entries_[start].a && entries_[end].b == entries_[start].b) {
            trigger = trigger || entries_[end].trigger;
            ++end;
        }
        const Handle a = entries_[start].a;
        const Handle b = entries_[start].b;
        exitUpTo(a, b, false);
        Event event;
        event.a = a;
        event.b = b;
        event.trigger = trigger;
        if (previousIndex < previous_.size() && previous_[previousIndex].a == a && previous_[previousIndex].b == b) {
            event.phase = Phase::Stay;
            ++previousIndex;
        } else {
            event.phase = Phase::Enter;
        }
        event.velocityA = VelocityOf(a);
        event.velocityB = VelocityOf(b);
        event.firstPoint = static_cast<int>(eventPoints_.size());
        if (!trigger) {
            for (std::size_t k = start; k < end; ++k) eventPoints_.push_back(points_[static_cast<std::size_t>(entries_[k].point)]);
        }
        event.pointCount = static_cast<int>(eventPoints_.size()) - event.firstPoint;
        events_.push_back(event);
        current_.push_back(Pair{a, b, trigger});
        start = end;
    }
    exitUpTo({}, {}, true);
    previous_.swap(current_);
}

void ContactTracker::Forget(Handle collider) {
    std::erase_if(previous_, [collider](const Pair& pair) { return pair.a == collider || pair.b == collider; });
}

void ContactTracker::Clear() {
    previous_.clear();
    events_.clear();
    eventPoints_.clear();
}

void ContactTracker::Deliver() {
    std::vector<Event> events;
    std::vector<Point> points;
    events.swap(events_);
    points.swap(eventPoints_);
    for (const Event& event : events) {
        Collider* a = InWorld(event.a);
        Collider* b = InWorld(event.b);
        if (!a || !b) continue;
        DeliverSide(event, *a, *b, true, points);
        a = InWorld(event.a);
        b = InWorld(event.b);
        if (!a || !b) continue;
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

void ContactTracker::DeliverSide(const Event& event, Collider& receiver, Collider& other, bool receiverIsA,
                                 const std::vector<Point>& points) {
    const Handle receiverHandle = receiver.handle();
    const Handle otherHandle = other.handle();

    auto& stack = ScratchStack();
    int& depth = DeliveryDepth();
    if (static_cast<std::size_t>(depth) >= stack.size()) stack.push_back(std::make_unique<Collision>());
    Collision& collision = *stack[static_cast<std::size_t>(depth)];
    if (!event.trigger) {
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        collision.gameObject = other.gameObject();
        collision.transform = collision.rigidbody ? collision.rigidbody->transform() : other.transform();
        collision.relativeVelocity = receiverIsA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
        collision.impulse = Vector3::zero();
        collision.contacts.clear();
        for (int i = 0; i < event.pointCount; ++i) {
            const Point& p = points[static_cast<std::size_t>(event.firstPoint + i)];
            ContactPoint contact;
            contact.point = receiverIsA ? p.onB : p.onA;
            contact.normal = receiverIsA ? p.normalOnB : -p.normalOnB;
            contact.separation = p.distance;
            contact.thisCollider = &receiver;
            contact.otherCollider = &other;
            collision.impulse += contact.normal * p.impulse;
            collision.contacts.push_back(contact);
        }
    }

    // The collider's own object, then the object of the body it is attached to.
    Handle targets[2] = {receiver.gameObject()->handle(), {}};
    if (Rigidbody* body = receiver.attachedRigidbody(); body && body->gameObject() != receiver.gameObject()) {
        targets[1] = body->gameObject()->handle();
    }
    ++depth;
    for (const Handle target : targets) {
        if (target.IsNull()) continue;
        for (std::size_t i = 0;; ++i) {
            auto* object = dynamic_cast<GameObject*>(Object::Resolve(target));
            Collider* self = InWorld(receiverHandle);
            Collider* them = InWorld(otherHandle);
            if (!object || !self || !them || !object->activeInHierarchy()) {
                --depth;
                return;
            }
            if (i >= object->components().size()) break;
            auto* script = dynamic_cast<Script*>(object->components()[i].get());
            if (!script || script->destroying() || !script->awakened()) continue;
            if (event.trigger) {
                switch (event.phase) {
                    case Phase::Enter: script->OnTriggerEnter(*them); break;
                    case Phase::Stay: script->OnTriggerStay(*them); break;
                    case Phase::Exit: script->OnTriggerExit(*them); break;
                }
            } else {
                switch (event.phase) {
                    case Phase::Enter: script->OnCollisionEnter(collision); break;
                    case Phase::Stay: script->OnCollisionStay(collision); break;
                    case Phase::Exit: script->OnCollisionExit(collision); break;
                }
            }
        }
    }
    --depth;
}

}  // namespace engine
