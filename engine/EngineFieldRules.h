#pragma once

#include "engine/resources/FieldRules.h"

#include <string>

namespace engine {

// The ranges physics needs of the engine's own components: shapes have size, materials do not
// push back negatively, bodies have mass. Lengths in metres, angles in degrees.
inline void RegisterEngineFieldRules() {
    for (const char* collider : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"}) {
        FieldRules::Add({
            FieldRule::AtLeast(collider, "friction", 0.0f),
            FieldRule::Between(collider, "bounciness", 0.0f, 1.0f),
        });
    }
    FieldRules::Add({
        FieldRule::Above("BoxCollider", "size", 0.0f),
        FieldRule::Above("SphereCollider", "radius", 0.0f),
        FieldRule::Above("CapsuleCollider", "radius", 0.0f),
        FieldRule::AtLeast("CapsuleCollider", "height", 0.0f),
        FieldRule::Above("CharacterMover", "radius", 0.0f),
        FieldRule::AtLeast("CharacterMover", "height", 0.0f),
        FieldRule::Between("CharacterMover", "slopeLimit", 0.0f, 180.0f),
        FieldRule::AtLeast("CharacterMover", "stepOffset", 0.0f),
        FieldRule::AtLeast("CharacterMover", "skinWidth", 0.0f),
        FieldRule::AtLeast("CharacterMover", "minMoveDistance", 0.0f),
        FieldRule::Above("Rigidbody", "mass", 0.0f),
        FieldRule::AtLeast("Rigidbody", "drag", 0.0f),
        FieldRule::AtLeast("Rigidbody", "angularDrag", 0.0f),
        FieldRule::AtLeast("Rigidbody", "maxAngularVelocity", 0.0f),
    });
}

}  // namespace engine
