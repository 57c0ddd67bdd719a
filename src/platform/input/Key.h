#pragma once
// Keyboard keys by physical position: Key::W is the key where W sits on a US layout, so the
// movement keys stay under the left hand on any layout. Typed characters come through text input.
#include <cstdint>
#include <optional>
#include <string_view>

namespace rb {

enum class Key : uint8_t {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Escape, Enter, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
  Left, Right, Up, Down,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Count  // not a key: the number of values above
};

/// Number of key values, Unknown included (for per-key tables).
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

/// The key's name as written in the enum ("A", "Digit1", "Space", "LeftShift"); "Unknown" for
/// Unknown and for values out of range.
std::string_view KeyName(Key key);

/// The key named `name`, ignoring case ("space", "LeftShift", "f12"); empty for any other text,
/// including "Unknown" and "Count", so a scenario naming a key that does not exist can say so.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace rb
