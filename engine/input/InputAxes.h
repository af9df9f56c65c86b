#pragma once

#include "engine/core/Result.h"
#include "engine/input/InputTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What drives a virtual axis: keys (or mouse and gamepad buttons), mouse motion, or a gamepad stick.
enum class AxisType { Keys, Mouse, Joystick };
enum class MouseAxis { X, Y, ScrollWheel };

// One entry of the input settings. Several entries may share a name ("Horizontal" from the arrows
// and from the stick); the name then reads the entry with the largest magnitude, and as a button
// it is held when any entry's positive key is held.
struct AxisConfig {
    std::string name;
    AxisType type = AxisType::Keys;
    // Keys: the value heads for +1 while a positive key is held, for -1 while a negative one is.
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    float gravity = 0.0f;      // units per second back to 0 when no key is held
    float sensitivity = 1.0f;  // keys: units per second toward the target; mouse and stick: scale
    float deadZone = 0.001f;   // stick values smaller than this read as 0
    bool snap = false;         // keys: jump to 0 first when the target reverses
    bool invert = false;
    MouseAxis mouseAxis = MouseAxis::X;  // type Mouse
    std::string joystickAxis;            // type Joystick: the source's name of the stick axis

    bool operator==(const AxisConfig&) const = default;
};

// Reads input settings: {"axes": [{"name": "Horizontal", "type": "keys", "negative": "left", ...}]}.
// Errors name the source, the axis ("/axes/3") and the field. Unknown fields are refused so that a
// misspelt setting does not silently fall back to its default.
Result<std::vector<AxisConfig>> ParseAxes(const nlohmann::json& document, std::string_view sourceName);

// The built-in settings, used when data/config/input.json is absent; that file ships the same axes.
const std::vector<AxisConfig>& DefaultAxes();

}  // namespace engine
