#pragma once

namespace engine {

class Component;
class GameObject;

// The engine's rules for waking, enabling, disabling and destroying components, in one place.
class Lifecycle {
public:
    // A component was attached: wake and enable it if its object is live.
    static void Attached(Component& component);
    // The active flags of `object` or of an ancestor changed: update its subtree.
    static void RefreshActive(GameObject& object);
    static void SetEnabled(Component& component, bool enabled);
    // Runs the callbacks that waited while activation was deferred.
    static void ActivatePending(GameObject& object);
    static void ActivatePending(Component& component);
    // Runs OnDisable / OnDestroy for a subtree and marks it as going; the caller frees it.
    static void Retire(GameObject& object);
    static void Retire(Component& component);

private:
    static void Activate(GameObject& object);
    static void Deactivate(GameObject& object);
    static void Wake(Component& component);
    static void GoLive(Component& component);
    static void StopLive(Component& component);
};

}  // namespace engine
