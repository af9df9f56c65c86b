/*
 * Switches between scenes made by registered builders and keeps a persistent scene beside the
 * active one. The static facade forwards to the state held by the current Runtime. A request loads
 * at once outside a frame; inside one it is only noted, and the frame picks it up near its end.
 * Loading empties the active scene, so objects outlive it by having their root moved to the
 * persistent scene first.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

// Both scenes exist from the start, so active() and persistent() can be dereferenced before any
// load. Neither comes from a builder, hence index -1.
SceneManagerState::SceneManagerState()
    : active_(std::make_unique<Scene>("Untitled", -1)), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManagerState::~SceneManagerState() = default;

int SceneManagerState::Register(std::string name, SceneManager::Builder builder) {
    const int existing = IndexOf(name);
    // Registering a known name swaps its builder and keeps its build index, so indices already
    // handed out stay valid.
    if (existing >= 0) {
        builders_[static_cast<std::size_t>(existing)].builder = std::move(builder);
        return existing;
    }
    builders_.push_back(Entry{std::move(name), std::move(builder)});
    return static_cast<int>(builders_.size()) - 1;
}

int SceneManagerState::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < builders_.size(); ++i) {
        if (builders_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool SceneManagerState::Request(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= count()) {
        Debug::LogErrorf("scene with build index {} is not registered ({} scenes)", buildIndex, count());
        return false;
    }
    if (Runtime::Current().inFrame()) {
        // There is one pending slot, so the last request of a frame wins.
        pending_ = buildIndex;
    } else {
        Load(buildIndex);
    }
    return true;
}

bool SceneManagerState::ProcessPendingLoad() {
    if (pending_ < 0) return false;
    const int index = pending_;
    // Cleared before loading, so a request made by a callback during the load is kept for the next
    // frame.
    pending_ = -1;
    Load(index);
    return true;
}

void SceneManagerState::DestroyScene(Scene& scene) {
    // Index loop: an OnDestroy callback may create objects.
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) Lifecycle::Retire(*scene.roots_[i]);
    // Retiring may have moved objects (for example into the persistent scene): free what remains.
    scene.roots_.clear();
}

void SceneManagerState::Load(int buildIndex) {
    DestroyScene(*active_);
    const Entry& entry = builders_[static_cast<std::size_t>(buildIndex)];
    active_ = std::make_unique<Scene>(entry.name, buildIndex);
    Runtime::Current().clock().levelLoadTime = Runtime::Current().clock().time;
    // Copied because the builder may register scenes, which can reallocate builders_ or replace
    // this very entry.
    SceneManager::Builder builder = entry.builder;
    // Lasts until the function returns, so objects wake only after the builder has filled the
    // whole scene.
    DeferredActivation defer;
    if (builder) builder(*active_);
}

// Moves ownership of a root to the end of the other scene's list. An object that is not a root of
// the source scene is left alone.
void SceneManagerState::MoveRoot(GameObject& object, Scene& from, Scene& to) {
    auto it =
        std::find_if(from.roots_.begin(), from.roots_.end(), [&](const auto& owned) { return owned.get() == &object; });
    if (it == from.roots_.end()) return;
    to.roots_.push_back(std::move(*it));
    from.roots_.erase(it);
    // Every node stores its own scene pointer, so the whole subtree has to be updated. The lambda
    // receives itself as an argument in order to recurse.
    auto assign = [&](auto& self, GameObject& node) -> void {
        node.scene_ = &to;
        Transform& t = *node.transform();
        for (int i = 0; i < t.childCount(); ++i) self(self, *t.GetChild(i)->gameObject());
    };
    assign(assign, object);
}

void SceneManagerState::DestroyAll() {
    DestroyScene(*active_);
    DestroyScene(*persistent_);
}

int SceneManager::Register(std::string name, Builder builder) {
    return Runtime::Current().scenes().Register(std::move(name), std::move(builder));
}

bool SceneManager::LoadScene(int buildIndex) {
    return Runtime::Current().scenes().Request(buildIndex);
}

bool SceneManager::LoadScene(std::string_view name) {
    SceneManagerState& scenes = Runtime::Current().scenes();
    const int index = scenes.IndexOf(name);
    if (index < 0) {
        Debug::LogErrorf("scene '{}' is not registered", name);
        return false;
    }
    return scenes.Request(index);
}

Scene& SceneManager::GetActiveScene() {
    return Runtime::Current().scenes().active();
}

Scene& SceneManager::GetPersistentScene() {
    return Runtime::Current().scenes().persistent();
}

int SceneManager::sceneCountInBuildSettings() {
    return Runtime::Current().scenes().count();
}

// Null, templates and objects already in the persistent scene are ignored silently; a child object
// gets a warning and stays where it is.
void DontDestroyOnLoad(GameObject* object) {
    if (!object || object->isTemplate()) return;
    Transform* transform = object->transform();
    if (transform->parent()) {
        Debug::LogWarningf("'{}': only root objects can survive scene loads", object->name());
        return;
    }
    Scene& from = *object->scene();
    Scene& to = SceneManager::GetPersistentScene();
    if (&from == &to) return;
    Runtime::Current().scenes().MoveRoot(*object, from, to);
}

}  // namespace engine
