#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// A node of the scene: name, tag, layer, active flag, a transform and its components.
// Objects are owned by their parent's transform (roots by their scene, templates by a Prefab).
class GameObject : public Object {
public:
    // Creates an active object under `parent`, or as a root of the active scene.
    static GameObject* Create(std::string_view name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    // Templates (prefab contents) live outside every scene and never receive callbacks; their
    // activeInHierarchy still follows the active flags, so lookups behave as in a scene.
    bool isTemplate() const { return scene_ == nullptr; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_ = tag; }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Counts layer changes of every object, so that a module mirroring layers (the physics) can
    // tell at once that none changed.
    static std::uint64_t LayerEpoch();

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroying() const { return destroying_; }
    bool pendingActivation() const { return pendingActivation_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeRegistry::Of<T>();
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Adds a component made elsewhere (by type name, or by copying).
    Component* Attach(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The contact messages (Script::ContactMessage bits) that some script here still handles,
    // i.e. has not left to its default handler. Contact delivery asks it of both objects of every
    // pair at every step, so it is remembered until a component comes or goes or a default
    // handler runs.
    std::uint8_t contactListeners() const {
        if (!contactListenersKnown_) RecountContactListeners();
        return contactListeners_;
    }
    void ForgetContactListeners() { contactListenersKnown_ = false; }
    // Changes whenever a component comes, goes or begins to be destroyed: while it stays the
    // same, GetComponent gives the same answers.
    std::uint32_t componentsVersion() const { return componentsVersion_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroying()) continue;
            if (auto* typed = ComponentAs<T>(c.get())) return typed;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Script components only, by their registered type name (to switch scripts on and off by name).
    Component* GetComponentByTypeName(std::string_view typeName) const;

    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (c->destroying()) continue;
            if (auto* typed = ComponentAs<T>(c.get())) out.push_back(typed);
        }
    }

private:
    friend class Transform;
    friend class Lifecycle;
    friend class Scene;
    friend class Prefab;
    friend class Runtime;
    friend class SceneManagerState;

    explicit GameObject(std::string_view name);
    void RemoveComponent(Component* component);
    void RecountContactListeners() const;
    static std::unique_ptr<GameObject> MakeDetached(std::string_view name);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool pendingActivation_ = false;  // created while activation was deferred
    std::uint32_t componentsVersion_ = 0;
    mutable std::uint8_t contactListeners_ = 0;
    mutable bool contactListenersKnown_ = false;
};

// Visits every object of the active and persistent scenes, depth first from the roots in order,
// until the visitor returns true.
void ForEachSceneObject(const std::function<bool(GameObject&)>& visit);

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (int i = 0; i < transform_->childCount(); ++i) {
        if (T* found = transform_->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto visit = [&](auto& self, const GameObject& object) -> void {
        if (!includeInactive && !object.activeInHierarchy_) return;
        object.AppendComponents(out);
        for (int i = 0; i < object.transform_->childCount(); ++i)
            self(self, *object.transform_->GetChild(i)->gameObject());
    };
    visit(visit, *this);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& object = *t->gameObject();
        if (!includeInactive && !object.activeInHierarchy_) continue;
        if (T* found = object.GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& object = *t->gameObject();
        if (includeInactive || object.activeInHierarchy_) object.AppendComponents(out);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

// Holds an object tree that is not part of any scene: the template that Instantiate copies.
class Prefab {
public:
    explicit Prefab(std::string_view name = "Prefab");
    ~Prefab();
    Prefab(Prefab&&) noexcept;
    Prefab& operator=(Prefab&&) noexcept;

    GameObject* root() const { return root_.get(); }
    // Adds a template object under `parent` (the root when null).
    GameObject* CreateChild(std::string_view name, GameObject* parent = nullptr);

private:
    std::unique_ptr<GameObject> root_;
};

}  // namespace engine
