/*
 * Gathers triangles into three growing arrays that together form one mesh. Each add notes the
 * vertex count first, appends its vertices, shifts its indices by that count and appends one area
 * per triangle. The arrays must grow and empty together, so that there are always three indices
 * for each area.
 */
#include "engine/navigation/NavMeshSourceGeometry.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

void NavMeshSourceGeometry::AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation,
                                   std::uint8_t area) {
    const Vector3 half(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f);
    const int base = static_cast<int>(vertices_.size());
    // Corner i has +half on axis k when bit k of i is set.
    for (int i = 0; i < 8; ++i) {
        // Corner 5 is binary 101, so it lies at +x, -y, +z.
        const Vector3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        vertices_.push_back(center + rotation * local);
    }
    // Each face as a cycle of four corners, wound so the builder's normal (b - a) x (c - a) points out
    // of the box (a rotation keeps that orientation).
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // `fixed` puts the face on one side of `axis`, and the bits of u and v walk round it.
            // For axis 0, side 1 the cycle is corners 1, 3, 7, 5.
            const int fixed = side ? (1 << axis) : 0;
            int cycle[4] = {fixed, fixed | (1 << u), fixed | (1 << u) | (1 << v), fixed | (1 << v)};
            const Vector3 e0 = vertices_[base + cycle[1]] - vertices_[base + cycle[0]];
            const Vector3 e1 = vertices_[base + cycle[2]] - vertices_[base + cycle[0]];
            Vector3 outward;
            outward[axis] = side ? 1.0f : -1.0f;
            // Swapping the second and fourth corners reverses the winding and keeps the diagonal.
            // On axis 0, side 0 the cycle 0, 2, 6, 4 faces inwards and becomes 0, 4, 6, 2.
            if (Vector3::Dot(Vector3::Cross(e0, e1), rotation * outward) < 0.0f) std::swap(cycle[1], cycle[3]);
            const int triangles[6] = {cycle[0], cycle[1], cycle[2], cycle[0], cycle[2], cycle[3]};
            for (const int corner : triangles) indices_.push_back(base + corner);
            areas_.push_back(area);
            areas_.push_back(area);
        }
    }
}

Status NavMeshSourceGeometry::AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                           std::uint8_t area, const Matrix4x4& localToWorld) {
    if (indices.size() % 3 != 0) {
        return Error{fmt::format("navigation geometry: {} triangle indices is not a multiple of 3", indices.size())};
    }
    // All indices are checked before anything is appended, so a refusal leaves the geometry as it
    // was. The sign is tested first because the cast would turn -1 into a huge number.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size()) {
            return Error{fmt::format("navigation geometry: triangle index {} is {}, outside the {} vertices", i,
                                     indices[i], vertices.size())};
        }
    }
    // Indices are local to the batch: index 2 of a batch added after 8 vertices becomes 10.
    const int base = static_cast<int>(vertices_.size());
    for (const Vector3& vertex : vertices) vertices_.push_back(localToWorld.MultiplyPoint3x4(vertex));
    for (const int index : indices) indices_.push_back(base + index);
    areas_.insert(areas_.end(), indices.size() / 3, area);
    return {};
}

// Adds its own three vertices, shared with no other triangle. The corner order is kept, and it
// decides which side is the front.
void NavMeshSourceGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, std::uint8_t area) {
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    indices_.push_back(base);
    indices_.push_back(base + 1);
    indices_.push_back(base + 2);
    areas_.push_back(area);
}

void NavMeshSourceGeometry::Clear() {
    vertices_.clear();
    indices_.clear();
    areas_.clear();
}

}  // namespace engine
