#pragma once

#include "engine/core/Runtime.h"

#include <cstdint>
#include <memory>

namespace engine {

class NavMesh;

// Per-runtime navigation state: the mesh of the current level (one at a time). Agents plan on the
// active mesh; replacing it takes every agent off the mesh until it is warped onto the new one.
class NavigationWorld : public RuntimeModule {
public:
    static NavigationWorld& Current() { return Runtime::Current().Module<NavigationWorld>(); }

    void SetActiveMesh(std::shared_ptr<NavMesh> mesh);
    const std::shared_ptr<NavMesh>& activeMesh() const { return mesh_; }
    // Bumped at every SetActiveMesh, so an agent can tell that its mesh was replaced.
    std::uint64_t meshVersion() const { return version_; }

private:
    std::shared_ptr<NavMesh> mesh_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
