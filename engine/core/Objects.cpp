/*
 * Copies object trees and passes destroy requests on to the Runtime. A copy is made in steps that
 * must keep their order: CopyTree builds the objects and records original handle to copy in a
 * HandleMap, RemapVisitor then redirects the reference fields through that map, and only after
 * that may the deferred callbacks run. Without a Runtime, copying yields null and destroying does
 * nothing.
 */
#include "engine/core/Objects.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Runtime.h"

#include <map>

namespace engine {

namespace {

using HandleMap = std::map<Handle, Object*>;

// Points reference fields that target the original tree at the matching copy.
class RemapVisitor final : public FieldVisitor {
public:
    explicit RemapVisitor(const HandleMap& map) : map_(map) {}

    // Handles missing from the map, null ones included, stay as they are, which keeps references
    // to objects outside the tree. For example, if {5,1} was copied as {9,1}, a field holding
    // {5,1} becomes {9,1}, while one holding an unmapped {3,1} is unchanged.
    void VisitRef(std::string_view, RefField& field) override {
        auto it = map_.find(field.handle);
        if (it != map_.end() && field.accepts(it->second)) field.handle = it->second->handle();
    }
    // Passes this visitor to each element, so references kept in lists are remapped too.
    void VisitList(std::string_view, ListField& list) override {
        for (std::size_t i = 0; i < list.size(); ++i) list.visitElement(i, *this);
    }

private:
    const HandleMap& map_;
};

// Copies one object, then its children under the new transform. `map` and `copies` gather results
// over the whole recursion.
GameObject* CopyTree(const GameObject& original, Transform* parent, bool isRoot, HandleMap& map,
                     std::vector<Component*>& copies) {
    GameObject* copy = GameObject::Create(original.name(), parent);
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    map[original.handle()] = copy;

    const Transform& from = *original.transform();
    Transform& to = *copy->transform();
    map[from.handle()] = &to;
    // A root copied without a parent takes the world pose, since the original may have a parent
    // that the copy lacks. An original at local (1,0,0) under an unrotated, unscaled parent at
    // (10,0,0) is copied to (11,0,0), not (1,0,0). Otherwise the local pose is kept relative to
    // the new parent.
    if (isRoot && !parent) {
        to.SetPositionAndRotation(from.position(), from.rotation());
    } else {
        to.SetLocalPosition(from.localPosition());
        to.SetLocalRotation(from.localRotation());
    }
    to.SetLocalScale(from.localScale());

    for (const auto& component : original.components()) {
        // The new object already has its transform, filled in above.
        if (component.get() == &from || component->destroying()) continue;
        const TypeInfo& info = component->GetTypeInfo();
        std::unique_ptr<Component> clone;
        if (info.clone) {
            clone = info.clone(*component);
        } else if (info.create) {
            Debug::LogWarningf("'{}' on '{}' cannot be copied; the copy gets a fresh one", info.name, original.name());
            clone = info.create();
        }
        // A type with neither a clone nor a create function is left out, so references to it keep
        // pointing at the original.
        if (!clone) continue;
        // Recorded before Attach, because the move below empties `clone`.
        map[component->handle()] = clone.get();
        copies.push_back(clone.get());
        copy->Attach(std::move(clone));
    }
    for (int i = 0; i < from.childCount(); ++i) {
        CopyTree(*from.GetChild(i)->gameObject(), &to, false, map, copies);
    }
    // The active flag is copied last, so a copy of an inactive object never wakes.
    copy->SetActive(original.activeSelf());
    return copy;
}

// Copies the tree; when `wanted` names a component of it, `wantedCopy` gets its copy's handle.
GameObject* InstantiateTree(const GameObject& original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation, const Component* wanted = nullptr,
                            Handle* wantedCopy = nullptr) {
    if (!Runtime::Exists()) return nullptr;
    HandleMap map;
    std::vector<Component*> copies;
    GameObject* copy = nullptr;
    {
        // Awake and OnEnable wait until every field is copied and every reference remapped.
        DeferredActivation defer;
        copy = CopyTree(original, parent, true, map, copies);
        // Replaces the pose chosen by CopyTree; it is in world space even when there is a parent.
        if (position && rotation) copy->transform()->SetPositionAndRotation(*position, *rotation);
        RemapVisitor remap(map);
        // Needs the finished map: a field may refer to an object that comes later in the tree.
        for (Component* component : copies) component->Describe(remap);
        if (wanted && wantedCopy) {
            const auto it = map.find(wanted->handle());
            // Taken inside this scope, while no callback has yet had a chance to destroy the copy
            // and leave the map's pointer dangling.
            if (it != map.end()) *wantedCopy = it->second->handle();
        }
    }
    return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateTree(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return InstantiateTree(original, parent, &position, &rotation);
}

Component* detail::InstantiateComponent(const Component& original, Transform* parent) {
    // Stays null if the component was not copied, for instance because it was being destroyed; the
    // result is then null.
    Handle copy;
    InstantiateTree(*original.gameObject(), parent, nullptr, nullptr, &original, &copy);
    // Read through the handle: an Awake of the copy may already have destroyed it.
    return dynamic_cast<Component*>(Object::Resolve(copy));
}

void Destroy(Object* object, float delay) {
    if (!object || !Runtime::Exists()) return;
    if (dynamic_cast<Transform*>(object)) {
        Debug::LogError("a Transform cannot be destroyed; destroy its object instead");
        return;
    }
    Runtime::Current().QueueDestroy(object, delay);
}

bool DestroyQueued(const GameObject* object) {
    if (!object || !Runtime::Exists()) return false;
    // Climbs to the root, because a queued destroy takes the whole subtree: with only a
    // grandparent queued, the answer is still true.
    for (const Transform* t = object->transform(); t != nullptr; t = t->parent()) {
        const GameObject* node = t->gameObject();
        if (node->destroying() || Runtime::Current().DestroyQueued(*node)) return true;
    }
    return false;
}

void DestroyImmediate(Object* object) {
    if (!object || !Runtime::Exists()) return;
    Runtime::Current().DestroyNow(object);
}

}  // namespace engine
