/*
 * One inline function hands the animation, navigation, physics, rendering and spline components to
 * the type registry, lets the UI system add its own types, and ends by installing the value ranges
 * from EngineFieldRules.h. Those ranges name components and fields by string, so the compiler does
 * not notice when a renamed class or field no longer matches its rule.
 */
#pragma once

// Registers every engine component type by name, so that scene and prefab documents can name
// them before any instance exists. The program and the tests that load data call it once.

#include "engine/EngineFieldRules.h"
#include "engine/animation/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// A new component needs its header included above and a line here; one with numeric limits also
// needs an entry in RegisterEngineFieldRules.
inline void RegisterEngineTypes() {
    TypeRegistry::Register<Animator>();
    TypeRegistry::Register<NavAgent>();
    TypeRegistry::Register<BallJoint>();
    TypeRegistry::Register<BoxCollider>();
    TypeRegistry::Register<CapsuleCollider>();
    TypeRegistry::Register<CharacterMover>();
    TypeRegistry::Register<MeshCollider>();
    TypeRegistry::Register<Rigidbody>();
    TypeRegistry::Register<SphereCollider>();
    TypeRegistry::Register<Camera>();
    TypeRegistry::Register<Light>();
    TypeRegistry::Register<ParticleSystem>();
    TypeRegistry::Register<MeshRenderer>();
    TypeRegistry::Register<SkinnedMeshRenderer>();
    TypeRegistry::Register<SpriteRenderer>();
    TypeRegistry::Register<TextMesh>();
    TypeRegistry::Register<Spline>();
    TypeRegistry::Register<SplineFollower>();
    // UI types are listed by UiSystem itself, so a new one is not added here.
    UiSystem::RegisterTypes();
    RegisterEngineFieldRules();
}

}  // namespace engine
