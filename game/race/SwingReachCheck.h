#pragma once

#include "engine/core/Result.h"

#include <string_view>

namespace engine {
class GameObject;
}

namespace game {

// A computer runner's jump trigger that a runner riding a swing reaches (around the bar while it
// spins in, or hanging at either end of the arc) makes every runner jump off there, before the
// swing carries it to its exit. Refuses the first such trigger under `root`, naming `file`, the
// trigger and the swing. Exit triggers of a swing (TriggerInfo isSwing) are meant to be reached.
engine::Status CheckSwingReach(const engine::GameObject& root, std::string_view file);

// The runner's body as the check places it: data/prefabs/runner.json's capsule, in metres.
inline constexpr float kRidingRunnerRadius = 0.35f;
inline constexpr float kRidingRunnerHeight = 1.8f;

}  // namespace game
