/*
 * Collects the box and triangle-mesh colliders under a root into navigation source geometry in
 * world space, passing both kinds through the same filter, Counts.
 */
#include "engine/navigation/NavColliderGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

namespace engine {

namespace {

bool Counts(const Collider& collider, int walkableLayers) {
    const GameObject& object = *collider.gameObject();
    // The layer number selects one bit: layer 3 tests 1 << 3 = 8, so a mask of 8 admits that layer
    // alone.
    return collider.enabled() && !collider.isTrigger() && object.activeInHierarchy() &&
           (walkableLayers & (1 << object.layer())) != 0;
}

}  // namespace

NavMeshSourceGeometry GatherColliderGeometry(const Transform& root, int walkableLayers) {
    NavMeshSourceGeometry geometry;
    const GameObject& top = *root.gameObject();
    for (const BoxCollider* box : top.GetComponentsInChildren<BoxCollider>(false)) {
        if (!Counts(*box, walkableLayers)) continue;
        const Transform& t = *box->transform();
        // The size takes only the scale because the rotation is passed separately: a side of 2
        // under scale 3 becomes 6.
        geometry.AddBox(t.TransformPoint(box->center()), Vector3::Scale(box->size(), t.lossyScale()), t.rotation());
    }
    for (const MeshCollider* mesh : top.GetComponentsInChildren<MeshCollider>(false)) {
        if (!Counts(*mesh, walkableLayers)) continue;
        // The collider's mesh was checked when it was set, so the indices are in range.
        (void)geometry.AddTriangles(mesh->vertices(), mesh->triangles(), kNavAreaWalkable,
                                    mesh->transform()->localToWorldMatrix());
    }
    return geometry;
}

}  // namespace engine
