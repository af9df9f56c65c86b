#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// The engine's value types as scene and prefab documents write them. Each converter returns why a
// value is refused ("expected [x, y, z], got string") or an empty string, and leaves `out` as it
// was when it refuses.

// [x, y]
std::string ConvertSceneValue(const nlohmann::json& value, Vector2& out);
// [x, y, z]
std::string ConvertSceneValue(const nlohmann::json& value, Vector3& out);
// [x, y, z] Euler angles in degrees, or {"x": .., "y": .., "z": .., "w": ..} taken as written.
std::string ConvertSceneValue(const nlohmann::json& value, Quaternion& out);
// "RRGGBB" or "RRGGBBAA" hex text, or [r, g, b] / [r, g, b, a] with channels 0..1 (alpha 1 when left out).
std::string ConvertSceneValue(const nlohmann::json& value, Color& out);
// A list of keys, each [time, value] (flat tangents) or [time, value, inTangent, outTangent].
std::string ConvertSceneValue(const nlohmann::json& value, AnimationCurve& out);

}  // namespace engine
