#pragma once

#include "engine/core/Result.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"

#include <cstdint>
#include <vector>

namespace engine {

// The triangles a navigation mesh is built from, each with an area id (see NavMeshBuildSettings.h).
// A triangle is walkable when its area is walkable and its front face looks up no steeper than the
// agent's max slope; the front face is the side from which its corners run clockwise (the engine's
// winding). Every triangle, walkable or not, blocks the space it occupies.
class NavMeshSourceGeometry {
public:
    // A box of full extents `size` (signs ignored) centred at `center`, turned by `rotation`.
    void AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation = Quaternion::identity(),
                std::uint8_t area = kNavAreaWalkable);

    // Triangles given as index triples into `vertices`, placed by `localToWorld`. Refuses (and adds
    // nothing) when the index count is not a multiple of 3 or an index is out of range.
    Status AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                        std::uint8_t area = kNavAreaWalkable, const Matrix4x4& localToWorld = Matrix4x4::identity());

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, std::uint8_t area = kNavAreaWalkable);

    void Clear();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }       // three per triangle
    const std::vector<std::uint8_t>& areas() const { return areas_; }  // one per triangle
    int triangleCount() const { return static_cast<int>(areas_.size()); }
    bool empty() const { return areas_.empty(); }

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    std::vector<std::uint8_t> areas_;
};

}  // namespace engine
