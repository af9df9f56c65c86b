#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

// Copies an object tree with its components and fields. References inside the copied tree are
// remapped to the copy; references outside it are kept. The copy is placed under `parent` (or at
// the root of the active scene) and wakes at once when active.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Copies the component's object and returns the copy's matching component.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr);

// Destroys an object (with its subtree) or a component at the end of the frame, or after `delay`.
void Destroy(Object* object, float delay = 0.0f);
// Destroys at once; for tools and loaders, not for use inside callbacks of the same objects.
void DestroyImmediate(Object* object);
// The object, or an object above it, has a destroy queued: it is going away with its subtree, so
// nothing should be parented to it any more. False for null.
bool DestroyQueued(const GameObject* object);

// Components of type T on scene objects, depth first over the roots in order. Without
// `includeInactive` only objects active in the hierarchy count.
template <class T, class Visit>
void VisitObjectsOfType(bool includeInactive, Visit visit) {
    ForEachSceneObject([&](GameObject& object) {
        if (!includeInactive && !object.activeInHierarchy()) return false;
        for (const auto& c : object.components()) {
            if (c->destroying()) continue;
            if (auto* typed = ComponentAs<T>(c.get()); typed && visit(typed)) return true;
        }
        return false;
    });
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    VisitObjectsOfType<T>(includeInactive, [&](T* found) {
        out.push_back(found);
        return false;
    });
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* first = nullptr;
    VisitObjectsOfType<T>(includeInactive, [&](T* found) {
        first = found;
        return true;
    });
    return first;
}

namespace detail {
// Copies the component's object and returns the copy of that component.
Component* InstantiateComponent(const Component& original, Transform* parent);
}  // namespace detail

template <class T>
T* Instantiate(const T& component, Transform* parent) {
    return static_cast<T*>(detail::InstantiateComponent(component, parent));
}

}  // namespace engine
