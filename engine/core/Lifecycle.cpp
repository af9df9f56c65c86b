/*
 * Moves components through Awake, OnEnable, OnDisable and OnDestroy as objects are attached,
 * switched on or off, or retired. Tree walks (Activate, Deactivate, Retire) go parent first and
 * end in the small steps Wake, GoLive and StopLive, which run the callbacks. Progress is kept in
 * flags on the component and its object, and a flag is changed before the callback it guards, so a
 * callback that re-enters this code finds the new state. As callbacks can also deactivate the
 * object, the activating paths read activeInHierarchy_ again after each one.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Callbacks run only for scene objects that are not waiting for a deferred activation.
bool Participates(const GameObject& object) {
    return !object.isTemplate() && !object.pendingActivation();
}

}  // namespace

// Awake runs at most once per component, whatever its enabled flag says. The script is registered
// first, so the runtime already knows it while its Awake runs.
void Lifecycle::Wake(Component& component) {
    if (component.awakened_) return;
    component.awakened_ = true;
    if (auto* script = dynamic_cast<Script*>(&component)) Runtime::Current().RegisterScript(script);
    component.Awake();
}

// Together with StopLive, live_ pairs the callbacks: OnEnable cannot run twice without an
// OnDisable between.
void Lifecycle::GoLive(Component& component) {
    if (component.live_ || !component.enabled_ || component.destroying_) return;
    component.live_ = true;
    component.OnEnable();
}

void Lifecycle::StopLive(Component& component) {
    if (!component.live_) return;
    component.live_ = false;
    component.OnDisable();
}

void Lifecycle::Attached(Component& component) {
    GameObject& object = *component.gameObject_;
    // An object that is itself pending needs no entry for the component: ActivatePending walks its
    // whole component list later.
    if (!Participates(object)) return;
    Runtime& runtime = Runtime::Current();
    if (runtime.activationDeferred()) {
        // Queued even when the object is inactive; whether it may wake is decided when the queue
        // is run.
        component.pendingActivation_ = true;
        runtime.AddDeferred(&component);
        return;
    }
    if (!object.activeInHierarchy_) return;
    Wake(component);
    if (object.activeInHierarchy_) GoLive(component);
}

void Lifecycle::Activate(GameObject& object) {
    object.activeInHierarchy_ = true;
    if (Participates(object)) {
        // Index loop: a callback may add components to this object.
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            // The reference is to the component itself, so it stays good when a callback makes the
            // vector of pointers grow.
            Component& component = *object.components_[i];
            if (component.destroying_) continue;
            Wake(component);
            if (!object.activeInHierarchy_) return;  // the callback deactivated its object
            GoLive(component);
            if (!object.activeInHierarchy_) return;
        }
    }
    Transform& transform = *object.transform_;
    for (std::size_t i = 0; i < transform.children_.size(); ++i) {
        GameObject& child = *transform.children_[i];
        // A callback may already have activated this child, or deactivated the parent; both are
        // checked anew for each child.
        if (child.activeSelf_ && !child.activeInHierarchy_ && object.activeInHierarchy_) Activate(child);
    }
}

// The flag drops before any OnDisable runs. Routines of a script stop here even if it was
// disabled, whereas SetEnabled(false) leaves them running.
void Lifecycle::Deactivate(GameObject& object) {
    object.activeInHierarchy_ = false;
    if (Participates(object)) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& component = *object.components_[i];
            StopLive(component);
            if (dynamic_cast<Script*>(&component)) Runtime::Current().scheduler().StopAllOwnedBy(component.handle());
        }
    }
    Transform& transform = *object.transform_;
    for (std::size_t i = 0; i < transform.children_.size(); ++i) {
        GameObject& child = *transform.children_[i];
        if (child.activeInHierarchy_) Deactivate(child);
    }
}

void Lifecycle::RefreshActive(GameObject& object) {
    const Transform* parent = object.transform_->parent_;
    // A root counts as having an active parent. For example, a child with activeSelf_ true under
    // an inactive parent gives false, which equals its current state, so nothing runs.
    const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
    const bool shouldBeActive = object.activeSelf_ && parentActive && !object.destroying_;
    if (shouldBeActive == object.activeInHierarchy_) return;
    if (shouldBeActive) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

void Lifecycle::ActivatePending(Component& component) {
    if (!component.pendingActivation_) return;
    component.pendingActivation_ = false;
    const GameObject& object = *component.gameObject_;
    if (!Participates(object) || !object.activeInHierarchy_ || component.destroying_) return;
    Wake(component);
    if (object.activeInHierarchy_) GoLive(component);
}

void Lifecycle::ActivatePending(GameObject& object) {
    if (!object.pendingActivation_) return;
    object.pendingActivation_ = false;
    if (!object.activeInHierarchy_ || object.isTemplate()) return;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        // A component with its own pending mark is left to the overload above, which clears that
        // mark.
        if (component.destroying_ || component.pendingActivation_) continue;
        Wake(component);
        if (!object.activeInHierarchy_) return;
        GoLive(component);
        if (!object.activeInHierarchy_) return;
    }
}

void Lifecycle::SetEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled) return;
    component.enabled_ = enabled;
    const GameObject* object = component.gameObject_;
    // Before Awake only the flag is stored; the GoLive that follows Wake reads it then.
    if (!object || !Participates(*object) || !object->activeInHierarchy_ || !component.awakened_) return;
    if (enabled) {
        GoLive(component);
    } else {
        StopLive(component);
    }
}

void Lifecycle::Retire(Component& component) {
    if (component.destroying_) return;
    // Set first, so that GoLive refuses the component if OnDisable or OnDestroy tries to enable it
    // again.
    component.destroying_ = true;
    if (component.gameObject_) ++component.gameObject_->componentsVersion_;  // lookups pass it by now
    StopLive(component);
    if (auto* script = dynamic_cast<Script*>(&component)) {
        Runtime& runtime = Runtime::Current();
        runtime.scheduler().StopAllOwnedBy(script->handle());
        runtime.scheduler().CancelInvoke(script->handle(), {});
        runtime.UnregisterScript(script);
    }
    // A component that never woke gets no OnDestroy.
    if (component.awakened_) component.OnDestroy();
}

void Lifecycle::Retire(GameObject& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    // Callbacks see the object as inactive from here on.
    const bool wasActive = object.activeInHierarchy_;
    object.activeInHierarchy_ = false;
    if (!object.isTemplate()) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& component = *object.components_[i];
            // With live_ cleared, StopLive does nothing, so an object that was already inactive
            // gets no OnDisable here.
            if (!wasActive) component.live_ = false;
            Retire(component);
        }
    }
    Transform& transform = *object.transform_;
    for (std::size_t i = 0; i < transform.children_.size(); ++i) Retire(*transform.children_[i]);
}

}  // namespace engine
