#pragma once

#include "engine/core/Script.h"

namespace game {

// What the racer controller asks of a computer driver on its runner (the computer runner's
// component derives from this): one decision step per frame, and its skill level.
class RacerDriver : public engine::Script {
public:
    // Called by the controller every frame while its runner is racing, after the state detection.
    virtual void MyUpdate() = 0;
    // Skill 0..100 for the coming race.
    virtual void SetAIHardnessLevel(int skill) = 0;

protected:
    RacerDriver() = default;
    RacerDriver(const RacerDriver&) = default;
};

}  // namespace game
