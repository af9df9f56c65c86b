#pragma once

// Primitive objects made at run time: a drawn mesh and a matching collider, as the editor's
// primitive menu would make them.

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Renderer.h"

#include <string_view>

namespace engine {

// A 1 × 1 quad in the object's x-y plane, facing its local −z side: a mesh renderer drawing "Quad"
// and a mesh collider whose front faces look along −z.
inline GameObject* CreateQuad(std::string_view name = "Quad") {
    GameObject* quad = GameObject::Create(name);
    quad->AddComponent<MeshRenderer>()->mesh = "Quad";
    auto* collider = quad->AddComponent<MeshCollider>();
    (void)collider->SetMesh({{-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}},
                            {0, 1, 2, 0, 2, 3});
    return quad;
}

}  // namespace engine
