#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string_view>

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

private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool destroying_ = false;
    bool pendingActivation_ = false;  // attached while activation was deferred
};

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
