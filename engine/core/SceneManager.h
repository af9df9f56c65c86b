#pragma once

#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Scene switching. Scenes are made by builders registered by name; the build index is the order
// of registration. A load requested during a frame happens at the end of that frame, after the
// deferred destroys; outside a frame it happens at once.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static int Register(std::string name, Builder builder);
    static bool LoadScene(int buildIndex);
    static bool LoadScene(std::string_view name);
    static Scene& GetActiveScene();
    static int sceneCountInBuildSettings();
    // The scene of objects that survive loads.
    static Scene& GetPersistentScene();
};

// Marks a root object (and its subtree) to survive scene loads.
void DontDestroyOnLoad(GameObject* object);

// The runtime's scene bookkeeping behind the SceneManager facade.
class SceneManagerState {
public:
    SceneManagerState();
    ~SceneManagerState();

    int Register(std::string name, SceneManager::Builder builder);
    bool Request(int buildIndex);
    int IndexOf(std::string_view name) const;
    // Performs a requested load, if any; returns whether one happened.
    bool ProcessPendingLoad();
    void DestroyAll();
    void MoveRoot(GameObject& object, Scene& from, Scene& to);

    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    int count() const { return static_cast<int>(builders_.size()); }

private:
    void Load(int buildIndex);
    void DestroyScene(Scene& scene);

    struct Entry {
        std::string name;
        SceneManager::Builder builder;
    };
    std::vector<Entry> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int pending_ = -1;
};

}  // namespace engine
