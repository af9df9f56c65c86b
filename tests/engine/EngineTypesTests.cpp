/*
 * Registers the engine's component types and looks up a fixed list of them by name string, so a
 * type missing from registration fails under its own name.
 */
#include "engine/EngineTypes.h"

#include <gtest/gtest.h>

TEST(EngineTypes, EveryEngineComponentCanBeNamedByData) {
    engine::RegisterEngineTypes();
    for (const char* name : {"Animator", "NavAgent", "Camera", "Light", "ParticleSystem", "MeshRenderer", "Spline",
                             "Canvas", "Button", "Image", "Text", "RectTransform", "Rigidbody", "BoxCollider",
                             "CapsuleCollider", "CharacterMover", "BallJoint"}) {
        EXPECT_NE(engine::TypeRegistry::Find(name), nullptr) << name;
    }
}
