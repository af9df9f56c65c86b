#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Script.h"

namespace game {

class Controller;
class LadderPlatform;

// On every runner: takes the runner onto a ladder and lets it go again. There is no ride routine:
// while the runner is OnLadder the controller moves it along the ladder direction.
class LadderControl : public engine::Script {
    ENGINE_COMPONENT(LadderControl)

public:
    engine::Ref<Controller> controller;
    float speedMultiplier = 1.0f;  // the ladder's factor, applied at the grab and undone at the exit
    float ladderDistance = 0.9f;   // distance from the line while climbing; also the least for a grab

    void Describe(engine::FieldVisitor& v) override;

    // Offered every physics step while the runner stays in the ladder's trigger.
    void StartLadder(LadderPlatform& ladder);
    void ExitLadder();

protected:
    void Awake() override;
};

}  // namespace game
