/*
 * Builds game objects, manages their components and active state, and finds them by name, path or
 * tag. Create gives ownership of a new object to its parent transform or to the active scene's
 * root list, and the object owns its components in turn. Changes that can affect activation are
 * passed to Lifecycle once the object's own links are in place. Searches walk the active scene,
 * then the persistent one, and stop as soon as a visitor returns true.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Script.h"

namespace engine {

namespace {

// Counts real layer changes across all objects, so a result that depends on layers can be checked
// for staleness by comparing one number.
std::uint64_t layerEpoch = 0;

}  // namespace

GameObject::GameObject(std::string_view name) {
    SetName(name);
}

// Components are popped one by one because a vector's own destructor promises no order. The
// transform was added first, so it goes last.
GameObject::~GameObject() {
    // Children go first (they are owned by our transform), then our components in reverse order.
    if (transform_) transform_->children_.clear();
    while (!components_.empty()) components_.pop_back();
}

// Adds the transform by hand, since Attach refuses transforms and would also notify Lifecycle. The
// object has no scene or parent yet, and the caller owns it.
std::unique_ptr<GameObject> GameObject::MakeDetached(std::string_view name) {
    std::unique_ptr<GameObject> object(new GameObject(name));
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = object.get();
    object->transform_ = transform.get();
    object->components_.push_back(std::move(transform));
    return object;
}

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
    std::unique_ptr<GameObject> owned = MakeDetached(name);
    GameObject* object = owned.get();
    if (parent) {
        GameObject* parentObject = parent->gameObject();
        object->scene_ = parentObject->scene_;
        object->transform_->parent_ = parent;
        object->transform_->worldStamp_ = parent->worldStamp_;
        parent->children_.push_back(std::move(owned));
        object->activeInHierarchy_ = false;
    } else {
        Scene& scene = SceneManager::GetActiveScene();
        object->scene_ = &scene;
        scene.roots_.push_back(std::move(owned));
    }
    if (!object->isTemplate()) {
        Runtime& runtime = Runtime::Current();
        // The object is flagged and queued before RefreshActive runs, so that call already sees
        // the activation as pending. Templates are not queued.
        if (runtime.activationDeferred()) {
            object->pendingActivation_ = true;
            runtime.AddDeferred(object);
        }
    }
    Lifecycle::RefreshActive(*object);
    return object;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogErrorf("object '{}': layer {} is outside 0..31; kept {}", name(), layer, layer_);
        return;
    }
    // Setting the current layer again leaves the epoch alone, so nothing is invalidated
    // needlessly.
    if (layer != layer_) ++layerEpoch;
    layer_ = layer;
}

std::uint64_t GameObject::LayerEpoch() {
    return layerEpoch;
}

void GameObject::SetActive(bool active) {
    // An object being destroyed ignores the request, so it cannot be switched on again.
    if (activeSelf_ == active || destroying_) return;
    activeSelf_ = active;
    Lifecycle::RefreshActive(*this);
}

// Takes ownership in every case: a refused component is freed on return and the caller gets null.
Component* GameObject::Attach(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (dynamic_cast<Transform*>(component.get())) {
        Debug::LogErrorf("object '{}': a second Transform cannot be added", name());
        return nullptr;
    }
    component->gameObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    // The version and the listener flag change before Lifecycle is told, so code run from there
    // does not rely on counts made without the new component.
    ++componentsVersion_;
    contactListenersKnown_ = false;
    Lifecycle::Attached(*raw);
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    // Erasing the entry frees the component, so the pointer is dead afterwards. A pointer that is
    // not in the list removes nothing.
    std::erase_if(components_, [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
    ++componentsVersion_;
    contactListenersKnown_ = false;
}

// Joins the message bits of all scripts into one mask: scripts with masks 1 and 4 give 5. The
// result holds until a component is attached or removed.
void GameObject::RecountContactListeners() const {
    std::uint8_t listeners = 0;
    for (const auto& c : components_) {
        if (c->isScript()) listeners |= static_cast<const Script&>(*c).handledMessages();
    }
    contactListeners_ = listeners;
    contactListenersKnown_ = true;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_) {
        if (c->destroying()) continue;
        const TypeInfo& info = c->GetTypeInfo();
        // Only scripts match, and only by their exact registered name; a base class name does not
        // find a subclass.
        if (info.isScript && info.name == typeName) return c.get();
    }
    return nullptr;
}

namespace {

// A true result from the visitor ends the walk over both scenes, not just the current one.
template <class Visit>
bool VisitScenes(Visit visit) {
    for (Scene* scene : {&SceneManager::GetActiveScene(), &SceneManager::GetPersistentScene()}) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (visit(*root)) return true;
        }
    }
    return false;
}

// Visits a parent before its children, depth first, so the first match is the earliest in
// hierarchy order.
bool VisitTree(GameObject& object, const std::function<bool(GameObject&)>& visit) {
    if (visit(object)) return true;
    Transform& t = *object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (VisitTree(*t.GetChild(i)->gameObject(), visit)) return true;
    }
    return false;
}

}  // namespace

void ForEachSceneObject(const std::function<bool(GameObject&)>& visit) {
    if (!Runtime::Exists()) return;
    VisitScenes([&](GameObject& root) { return VisitTree(root, visit); });
}

GameObject* GameObject::Find(std::string_view name) {
    // A path "a/b/c" starts at a root object named "a" (a leading '/' is allowed).
    if (name.find('/') != std::string_view::npos) {
        // For "/a/b/c" the path becomes "a/b/c", the root name "a" and the rest "b/c". For "/a" no
        // slash is left, so the root itself is the result.
        std::string_view path = name.front() == '/' ? name.substr(1) : name;
        const auto slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        GameObject* found = nullptr;
        // Root names may repeat: if the rest of the path is missing or inactive under one "a", the
        // next root of that name is tried.
        VisitScenes([&](GameObject& root) {
            if (root.name() != rootName || !root.activeInHierarchy()) return false;
            Transform* t =
                slash == std::string_view::npos ? root.transform() : root.transform()->Find(path.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
            return found != nullptr;
        });
        return found;
    }
    GameObject* found = nullptr;
    ForEachSceneObject([&](GameObject& object) {
        if (object.activeInHierarchy() && object.name() == name) found = &object;
        return found != nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachSceneObject([&](GameObject& object) {
        if (object.activeInHierarchy() && object.CompareTag(tag)) found = &object;
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachSceneObject([&](GameObject& object) {
        if (object.activeInHierarchy() && object.CompareTag(tag)) out.push_back(&object);
        // Returning false keeps the walk going, so all active matches are collected.
        return false;
    });
    return out;
}

Prefab::Prefab(std::string_view name) : root_(GameObject::MakeDetached(name)) {
    // Set directly, without RefreshActive, so making a prefab starts no activation for its root.
    root_->activeInHierarchy_ = true;
}

Prefab::~Prefab() = default;
Prefab::Prefab(Prefab&&) noexcept = default;
Prefab& Prefab::operator=(Prefab&&) noexcept = default;

GameObject* Prefab::CreateChild(std::string_view name, GameObject* parent) {
    // Passing a parent keeps Create away from the active scene; without one the new object goes
    // under the prefab's root.
    return GameObject::Create(name, (parent ? parent : root_.get())->transform());
}

}  // namespace engine
