#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/storage/Settings.h"
#include "game/race/GameManager.h"
#include "game/runner/Controller.h"
#include "game/runner/RacerDriver.h"

#include <string>
#include <vector>

// Small scene pieces shared by the ranking, camera and coin tests: bare runners (a controller
// with no body, racing) and a game manager that holds them without running the race flow.
namespace presentation_test {

// Marks a runner as a computer runner (the controller looks for a driver when it starts).
class IdleDriver : public game::RacerDriver {
    ENGINE_COMPONENT(IdleDriver)
public:
    void MyUpdate() override {}
    void SetAIHardnessLevel(int) override {}
};

inline game::Controller* MakeRunner(const std::string& name, const engine::Vector3& position, int id,
                                    bool computer = true) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(position);
    if (computer) object->AddComponent<IdleDriver>();
    auto* runner = object->AddComponent<game::Controller>();
    runner->playerName = name;
    runner->playerID = id;
    runner->isAIPlayer = computer;
    runner->isGamePlaying = true;
    runner->isPlayerActive = true;
    return runner;
}

// A switched-off game manager: its instance and queries work, its frame callbacks do not run.
inline game::GameManager* MakeGameManager(const std::vector<game::Controller*>& runners,
                                          game::GameMode mode = game::GameMode::battleRoyale) {
    engine::Settings::UseMemory();
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    manager->SetEnabled(false);
    manager->gameMode = mode;
    manager->players.assign(runners.begin(), runners.end());
    manager->activePlayerCount = static_cast<int>(runners.size());
    return manager;
}

}  // namespace presentation_test
