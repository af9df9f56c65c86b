#pragma once

#include "engine/math/Vector2.h"

#include <optional>
#include <string_view>

namespace engine {

// A position on the screen in pixels, origin at the bottom left.
// Screen positions in pixels, origin at the bottom left.
using ScreenPoint = Vector2;

// Keys and buttons: keyboard keys, the three mouse buttons and the buttons of one gamepad.
// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,
    JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
    JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::JoystickButton9) + 1;

// The key behind a key name as input settings write them: "a", "7", "space", "return", "left shift",
// "left ctrl", "up", "f1", "mouse 0", "joystick button 0" (also "joystick 1 button 0": there is
// one gamepad). Case does not matter. Unknown names give nullopt; "none" and "" give KeyCode::None.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

// The canonical name of a key ("left shift"); "none" for KeyCode::None.
std::string_view KeyCodeName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during a frame.
struct Touch {
    int fingerId = -1;
    ScreenPoint position;
    ScreenPoint deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

}  // namespace engine
