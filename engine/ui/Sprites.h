#pragma once

#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Sprites are handles by name; this table gives their pixel sizes for native-size layout.
// The table belongs to the current runtime.
class Sprites {
public:
    static void Register(std::string_view name, const Vector2& size);
    // The size of a registered sprite, or nothing.
    static std::optional<Vector2> Size(std::string_view name);
    static void Clear();
};

}  // namespace engine
