/*
 * Holds a checked triangle mesh and describes it to the physics world as a shape with a scale and
 * local bounds; a replacement is validated first, then stored, counted and announced.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

#include <fmt/format.h>

namespace engine {

Status MeshCollider::Validate(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
    if (triangles.size() % 3 != 0) {
        return Error{fmt::format("mesh has {} triangle indices, not a multiple of 3", triangles.size())};
    }
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const int index = triangles[i];
        // The sign is tested before the cast, which would turn -1 into a huge number. With 4
        // vertices, indices 0 to 3 pass.
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            return Error{
                fmt::format("mesh triangle index {} (entry {}) is outside the {} vertices", index, i, vertices.size())};
        }
    }
    return {};
}

Status MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    // Checked before either array is moved, so a refusal leaves the old mesh and its version
    // untouched.
    if (Status valid = Validate(vertices, triangles); !valid) {
        const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
        return Error{fmt::format("'{}': {}", owner, valid.error().message)};
    }
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    // Raised before ShapeChanged, so whatever that call sets off already sees the new version.
    ++meshVersion_;
    ShapeChanged();
    return {};
}

ShapeSpec MeshCollider::Shape(const Vector3& lossyScale) const {
    ShapeSpec spec;
    spec.type = ShapeSpec::Type::Mesh;
    spec.meshScale = lossyScale;
    // Bounds start from the first vertex, not zero, so a mesh far from its origin is not stretched
    // back to it. They are unscaled; the scale travels in meshScale. An empty mesh leaves the
    // default bounds.
    if (!vertices_.empty()) {
        Vector3 low = vertices_.front();
        Vector3 high = vertices_.front();
        for (const Vector3& v : vertices_) {
            low = Vector3::Min(low, v);
            high = Vector3::Max(high, v);
        }
        spec.meshBounds.SetMinMax(low, high);
    }
    return spec;
}

void MeshCollider::Describe(FieldVisitor& visitor) {
    Collider::Describe(visitor);
    visitor.Field("vertices", vertices_);
    visitor.Field("triangles", triangles_);
}

}  // namespace engine
