/*
 * Builds the small scenes of the physics tests, such as floors, walls, trigger volumes and dynamic
 * bodies, and turns contact callbacks into lines of text. The makers create a named GameObject,
 * place it and add its components, then hand back a plain pointer that the tests use without
 * deleting. A ContactLog attached through Listen appends to a journal owned by the caller, so the
 * order of callbacks can be compared as a list of strings.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace engine::test {

// A static box collider (a floor, a wall, a trigger volume).
inline BoxCollider* MakeBox(const std::string& name, const Vector3& position, const Vector3& size, bool trigger = false,
                            const Quaternion& rotation = Quaternion::identity()) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPositionAndRotation(position, rotation);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

// The floor: a 40 x 1 x 40 box whose top is at y = 0.
inline BoxCollider* MakeFloor() {
    // A centre at -0.5 with height 1 puts the top at 0; x and z run from -20 to 20.
    return MakeBox("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
}

// A dynamic upright capsule (radius 0.5, height 2) with its centre at `position`.
inline Rigidbody* MakeCapsuleBody(const std::string& name, const Vector3& position, float friction = 0.6f) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    auto* capsule = object->AddComponent<CapsuleCollider>();
    // Only friction is set here. Radius and height are the collider's defaults, and tests that
    // expect touching capsules to be 1 apart rely on them.
    capsule->SetFriction(friction);
    return object->AddComponent<Rigidbody>();
}

// The size is given in full edge lengths, unlike the half extents that the box queries in Physics
// take.
inline Rigidbody* MakeBoxBody(const std::string& name, const Vector3& position, const Vector3& size) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    object->AddComponent<BoxCollider>()->SetSize(size);
    return object->AddComponent<Rigidbody>();
}

// Writes every contact callback it receives as "<label>.<Callback>(<other object>)".
class ContactLog : public Script {
    ENGINE_COMPONENT(ContactLog)

public:
    // Not owned. While it is null no text is written, though lastCollision is still updated.
    std::vector<std::string>* journal = nullptr;
    std::string label = "log";
    // Overwritten by enter, stay and exit alike; trigger callbacks leave it untouched.
    Collision lastCollision;

    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }

private:
    void Note(const char* what, const Collision& c) {
        lastCollision = c;
        if (journal) journal->push_back(fmt::format("{}.{}({})", label, what, c.gameObject->name()));
    }
    // Chosen by argument type for the trigger callbacks. With label "trigger" and a body called
    // Other, an enter is written as "trigger.TriggerEnter(Other)".
    void Note(const char* what, Collider& other) {
        if (journal) journal->push_back(fmt::format("{}.{}({})", label, what, other.gameObject()->name()));
    }
};

inline ContactLog* Listen(GameObject* object, std::vector<std::string>& journal, std::string label) {
    auto* log = object->AddComponent<ContactLog>();
    // Stores the address, so the journal has to outlive the callbacks. Several listeners may share
    // one journal, which then keeps their entries in the order of arrival.
    log->journal = &journal;
    log->label = std::move(label);
    return log;
}

}  // namespace engine::test
