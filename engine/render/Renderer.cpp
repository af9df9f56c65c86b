/*
 * Keeps a renderer's material slots and works out its world box. Slots are filled from
 * `materialNames` on first need, so the accessors call Resolve before they read them. A slot holds
 * a shared material until material() or materials() swaps in a private copy, which `own_` records
 * by slot index. Assigning a material clears that mark again.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialLibrary.h"

namespace engine {

// The new renderer points at the same materials but owns none of them, so its first material()
// call makes a copy and leaves the original's material alone.
Renderer::Renderer(const Renderer& other)
    : Behaviour(other),
      materialNames(other.materialNames),
      shadowCastingMode(other.shadowCastingMode),
      receiveShadows(other.receiveShadows),
      boundsCenter(other.boundsCenter),
      boundsSize(other.boundsSize),
      sortingOrder(other.sortingOrder),
      slots_(other.slots_),
      own_(other.slots_.size(), false),
      resolved_(other.resolved_) {}

void Renderer::Resolve() const {
    if (resolved_) return;
    // Returns without setting `resolved_`, so a later call tries again once a runtime exists.
    if (!Runtime::Exists()) return;
    resolved_ = true;
    if (!slots_.empty()) return;
    MaterialLibrary& library = MaterialLibrary::Current();
    // An empty name still takes a slot, as null, so slot indices match `materialNames`. Later
    // edits to the names do not change slots already resolved.
    for (const std::string& name : materialNames) slots_.push_back(name.empty() ? nullptr : library.Get(name));
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    Resolve();
    return slots_.empty() ? nullptr : slots_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    Resolve();
    if (slots_.empty()) {
        slots_.push_back(nullptr);
        materialNames.resize(1);
    }
    // The name must be read before the pointer is moved from on the next line.
    materialNames.front() = material ? material->name() : std::string();
    slots_.front() = std::move(material);
    own_.resize(slots_.size(), false);
    own_.front() = false;
    resolved_ = true;
}

const std::vector<std::shared_ptr<Material>>& Renderer::sharedMaterials() const {
    Resolve();
    return slots_;
}

// Needs no Resolve first, because the whole list and its names are replaced.
void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    slots_ = std::move(materials);
    own_.assign(slots_.size(), false);
    materialNames.clear();
    for (const auto& material : slots_) materialNames.push_back(material ? material->name() : std::string());
    resolved_ = true;
}

// `index` must be within `slots_`. The copy is not added to the library and `materialNames` keeps
// the library name, so "Ground" is still what Describe passes on while the copy is called "Ground
// (Instance)".
std::shared_ptr<Material> Renderer::OwnCopy(std::size_t index) {
    // Resolve is const and fills only the slots, so `own_` may still be shorter here.
    own_.resize(slots_.size(), false);
    if (!slots_[index]) return nullptr;
    if (!own_[index]) {
        auto copy = std::make_shared<Material>(*slots_[index]);
        copy->SetName(slots_[index]->name() + " (Instance)");
        slots_[index] = std::move(copy);
        own_[index] = true;
    }
    return slots_[index];
}

std::shared_ptr<Material> Renderer::material() {
    Resolve();
    return slots_.empty() ? nullptr : OwnCopy(0);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    Resolve();
    std::vector<std::shared_ptr<Material>> copies;
    for (std::size_t i = 0; i < slots_.size(); ++i) copies.push_back(OwnCopy(i));
    return copies;
}

// `own_` can be shorter than the slots until a copy is made or a material assigned; an index
// beyond it means not owned.
bool Renderer::HasOwnMaterial(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < own_.size() && own_[static_cast<std::size_t>(index)];
}

Bounds Renderer::bounds() const {
    const Matrix4x4 toWorld = transform()->localToWorldMatrix();
    const Vector3 half = boundsSize * 0.5f;
    // Starts as a point at the transformed centre, so the box grows only from points of this
    // object and does not take in the world origin.
    Bounds box(toWorld.MultiplyPoint3x4(boundsCenter), Vector3::zero());
    // Each bit of `corner` picks a side on one axis: 5 is binary 101, giving +x, -y, +z. All eight
    // corners are needed because rotation can make any of them the extreme one; a unit cube turned
    // 45 degrees about y is about 1.41 wide in x and z.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local{boundsCenter.x + ((corner & 1) ? half.x : -half.x),
                            boundsCenter.y + ((corner & 2) ? half.y : -half.y),
                            boundsCenter.z + ((corner & 4) ? half.z : -half.z)};
        box.Encapsulate(toWorld.MultiplyPoint3x4(local));
    }
    return box;
}

void Renderer::Describe(FieldVisitor& visitor) {
    visitor.Field("materials", materialNames);
    visitor.Field("shadowCastingMode", shadowCastingMode);
    visitor.Field("receiveShadows", receiveShadows);
    visitor.Field("boundsCenter", boundsCenter);
    visitor.Field("boundsSize", boundsSize);
    visitor.Field("sortingOrder", sortingOrder);
}

// Calls the base first, so the common renderer fields are visited along with the mesh.
void MeshRenderer::Describe(FieldVisitor& visitor) {
    Renderer::Describe(visitor);
    visitor.Field("mesh", mesh);
}

void SkinnedMeshRenderer::Describe(FieldVisitor& visitor) {
    Renderer::Describe(visitor);
    visitor.Field("sharedMesh", sharedMesh);
    visitor.Field("updateWhenOffscreen", updateWhenOffscreen);
}

}  // namespace engine
