#pragma once

#include "engine/core/Script.h"

namespace game {

// Switches from a start-up scene to the game: loads the scene at build position 0 on its first
// frame (when `loadOnStart`) and whenever the L key goes down.
class StartSceneLoader : public engine::Script {
    ENGINE_COMPONENT(StartSceneLoader)

public:
    bool loadOnStart = true;

    void Describe(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

}  // namespace game
