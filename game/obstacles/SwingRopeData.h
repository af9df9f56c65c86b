#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Result.h"

#include <string_view>

namespace game {

// Refuses loaded level data on which a swing or a rope cannot run: a swing whose startEular.z is
// 0 (its angles are divided by it), a rope without its "rope_platform" child, lower end, segment
// template (with a BallJoint and a scale y other than 0) or template Rope. Checks every object
// under `root`, inactive ones too. The error reads
// "<source>: object '<path>': component '<Type>': field '<field>': <problem>", the path running
// from `root`'s name down.
engine::Status CheckSwingRopeData(const engine::GameObject& root, std::string_view sourceName);

}  // namespace game
