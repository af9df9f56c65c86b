#pragma once

#include "engine/core/Result.h"
#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace engine {

// A triangle mesh in the object's local space, for static geometry (and kinematic bodies). Rays
// hit the front faces only: a triangle's front is the side its winding (a, b, c) gives with
// Cross(b - a, c - a). A mesh attached to a non-kinematic body takes no part in the world.
class MeshCollider : public Collider {
    ENGINE_COMPONENT(MeshCollider)

public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;

    // Replaces the mesh. Refused (and the old mesh kept) when the index count is not a multiple of
    // three or an index is out of range.
    Status SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    // Counts mesh replacements, so the world knows when to rebuild.
    std::uint64_t meshVersion() const { return meshVersion_; }

    // Checks a mesh as SetMesh does; also used on meshes read from scene data.
    static Status Validate(const std::vector<Vector3>& vertices, const std::vector<int>& triangles);

    ShapeSpec Shape(const Vector3& lossyScale) const override;
    void Describe(FieldVisitor& visitor) override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::uint64_t meshVersion_ = 0;
};

}  // namespace engine
