/*
 * Setting the same mesh or null also raises the version, as nothing is compared.
 */
#include "engine/navigation/NavigationWorld.h"

#include "engine/navigation/NavMesh.h"

namespace engine {

void NavigationWorld::SetActiveMesh(std::shared_ptr<NavMesh> mesh) {
    mesh_ = std::move(mesh);
    ++version_;
}

}  // namespace engine
