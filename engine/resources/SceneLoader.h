#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Result.h"
#include "engine/core/Scene.h"

#include <memory>
#include <string_view>

namespace engine {

// Scenes and prefabs from the JSON documents in data/ (the format is in docs/data-formats.md).
// Paths are relative to the data root ("scenes/race.json", "prefabs/Runner"; ".json" may be left
// out). Component types are found by their registered names and their fields set through Describe.
//
// A document is built as templates outside the scene and checked whole before anything enters the
// scene, so a refused document leaves the scene as it was; the error names the file, the object
// path and the field. Awake and OnEnable of the new objects run once every field and reference is
// set. All of these need a live Runtime.

// A new template from a prefab document, owned by the caller. Nested prefab instances use the
// runtime's shared templates.
Result<std::unique_ptr<Prefab>> LoadPrefab(std::string_view relativePath);
Result<std::unique_ptr<Prefab>> LoadPrefabFromText(std::string_view text, std::string_view sourceName);

// The runtime's shared template of a prefab document: read once, kept until the runtime ends.
Result<const Prefab*> GetPrefab(std::string_view relativePath);

// Adds the objects of a scene document as roots of `scene`, which must be the active scene.
Status LoadSceneInto(Scene& scene, std::string_view relativePath);
Status LoadSceneFromText(Scene& scene, std::string_view text, std::string_view sourceName);

// A live copy of a prefab document (through the shared template) under `parent`, or a root of the
// active scene when `parent` is null.
Result<GameObject*> InstantiateFromDocument(std::string_view relativePath, Transform* parent = nullptr);

// Registers every scene of the index ({"scenes": [{"name": ..., "file": ...}, ...]}) with the
// SceneManager, in the index's order, so that LoadScene(index or name) builds it from its document.
// Build indices are the index's positions when nothing else was registered first.
// The whole index is checked first (names unique, files present); a refused index registers nothing.
// A scene document refused when its scene loads leaves that scene empty and logs the error.
Status RegisterScenesFromIndex(std::string_view indexPath = "scenes/index.json");

}  // namespace engine
