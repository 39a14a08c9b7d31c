#pragma once
#include <cstdint>

namespace eng {

// Engine key identities. Game code reads these; keyboard scancodes and gamepad
// controls are translated into them so one set of names serves every device.
enum class Key : std::uint8_t {
    Left, Right, Up, Down,
    Space, Escape, Return, Backspace, Tab,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// Gamepad buttons in the standard controller layout (face buttons named by position
// on the common layout: A bottom, B right, X left, Y top).
enum class GamepadButton : std::uint8_t {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

// Gamepad axes. Sticks read -1..1 (y positive is down); triggers read 0..1.
enum class GamepadAxis : std::uint8_t {
    LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight,
    Count
};

}  // namespace eng
