#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

ENGINE_ENUM_NAMES(ShadowCastingMode, "Off", "On", "TwoSided", "ShadowsOnly")

// Something that draws: its materials, whether it is drawn (`enabled`), its shadows and its box.
//
// Materials: scene data names them (`materialNames`, looked up in the MaterialLibrary when the
// renderer first needs them). `sharedMaterial()` is the material as shared with other renderers;
// `material()` gives this renderer its own copy on first access (named "<name> (Instance)") and
// from then on both read that copy. Assigning a material (either setter) uses it as given, shared;
// the next material() copies it again. A copy of the renderer (Instantiate) shares the original's
// current materials and makes its own copy only when asked.
class Renderer : public Behaviour {
public:
    std::vector<std::string> materialNames;  // registry names of the materials, in slot order
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    Vector3 boundsCenter = Vector3::zero();  // the drawn box in the object's own space
    Vector3 boundsSize = Vector3::one();
    int sortingOrder = 0;

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const;
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of its first material (made on first access); null without one.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // Own copies of every slot.
    std::vector<std::shared_ptr<Material>> materials();
    // True once slot `index` holds this renderer's own copy.
    bool HasOwnMaterial(int index = 0) const;

    // World-space box around the local box, through the object's transform.
    Bounds bounds() const;

    void Describe(FieldVisitor& visitor) override;

protected:
    Renderer() = default;
    Renderer(const Renderer& other);
    void Awake() override { Resolve(); }

private:
    void Resolve() const;
    std::shared_ptr<Material> OwnCopy(std::size_t index);

    mutable std::vector<std::shared_ptr<Material>> slots_;
    std::vector<bool> own_;
    mutable bool resolved_ = false;
};

// Draws a mesh (named; the headless engine keeps no geometry).
class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer)

public:
    std::string mesh;
    void Describe(FieldVisitor& visitor) override;
};

// Draws a mesh bent by a skeleton: the runners' character models.
class SkinnedMeshRenderer : public Renderer {
    ENGINE_COMPONENT(SkinnedMeshRenderer)

public:
    std::string sharedMesh;
    bool updateWhenOffscreen = false;
    void Describe(FieldVisitor& visitor) override;
};

}  // namespace engine
