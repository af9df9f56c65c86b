#pragma once

#include "engine/core/FieldVisitor.h"

namespace game {

// The look of a coin; each has its own template.
enum class CoinType { type1 = 0, type2 = 1, type3 = 2 };

}  // namespace game

namespace engine {
ENGINE_ENUM_NAMES(game::CoinType, "type1", "type2", "type3")
}  // namespace engine
