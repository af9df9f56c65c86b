/*
 * Loads the scene at build index 0 at start, if loadOnStart is set, and again each time the L key
 * is pressed.
 */
#include "game/race/StartSceneLoader.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"

namespace game {

void StartSceneLoader::Describe(engine::FieldVisitor& v) {
    v.Field("loadOnStart", loadOnStart);
}

void StartSceneLoader::Start() {
    if (loadOnStart) engine::SceneManager::LoadScene(0);
}

void StartSceneLoader::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::L)) engine::SceneManager::LoadScene(0);
}

}  // namespace game
