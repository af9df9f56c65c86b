#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;

// Something attached to a game object. The engine calls the lifecycle hooks: Awake once when the
// object first becomes active in the hierarchy, OnEnable / OnDisable as it goes live or stops,
// OnDestroy once before it is freed.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    // Serialised fields; override to list them (used by loaders and to remap copies).
    virtual void Describe(FieldVisitor&) {}
    virtual const TypeInfo& GetTypeInfo() const = 0;

    // True for components that can be switched off; `enabled` then matters.
    virtual bool IsEnableable() const { return false; }
    bool enabled() const { return enabled_; }
    bool isActiveAndEnabled() const;

    // Whether GetTypeInfo() describes this object's own class (a subclass that does not declare
    // itself inherits its base's), so that type tests may be remembered per registered type.
    bool HasOwnTypeInfo() const;

    // A Script (known without a virtual call: contact and move dispatch ask it of every component).
    bool isScript() const { return isScript_; }

    bool awakened() const { return awakened_; }
    bool live() const { return live_; }
    bool destroying() const { return destroying_; }

    // Convenience lookups on the owning object.
    template <class T>
    T* GetComponent() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

protected:
    Component() = default;
    Component(const Component& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    void SetEnabledFlag(bool enabled);
    void MarkAsScript() { isScript_ = true; }

private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool destroying_ = false;
    bool pendingActivation_ = false;  // attached while activation was deferred
    bool isScript_ = false;
    mutable std::int8_t ownTypeInfo_ = -1;  // HasOwnTypeInfo, worked out on first use
};

namespace detail {
// Per target type T: for each registered component type (by index) whether it is a T.
// 0: not known yet, 1: yes, 2: no.
template <class T>
std::vector<std::uint8_t>& IsATable() {
    static std::vector<std::uint8_t> table;
    return table;
}
}  // namespace detail

// Whether the component is a T (a component type or an interface). Lookups by type run on hot
// paths (contact callbacks, ray hits), so the answer of dynamic_cast is remembered per registered
// component type.
template <class T>
bool ComponentIs(Component* component) {
    if (!component->HasOwnTypeInfo()) return dynamic_cast<T*>(component) != nullptr;
    std::vector<std::uint8_t>& table = detail::IsATable<T>();
    const std::size_t index = component->GetTypeInfo().index;
    if (index >= table.size()) table.resize(index + 1, 0);
    if (table[index] == 0) table[index] = dynamic_cast<T*>(component) ? 1 : 2;
    return table[index] == 1;
}

// The component as a T, or null.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_same_v<Component, T>) {
        return component;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        return ComponentIs<T>(component) ? static_cast<T*>(component) : nullptr;
    } else {
        // An interface: the cast across the hierarchy is left to dynamic_cast once the answer is yes.
        return ComponentIs<T>(component) ? dynamic_cast<T*>(component) : nullptr;
    }
}

// A component with an `enabled` switch.
class Behaviour : public Component {
public:
    bool IsEnableable() const override { return true; }
    void SetEnabled(bool enabled) { SetEnabledFlag(enabled); }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour&) = default;
};

}  // namespace engine
