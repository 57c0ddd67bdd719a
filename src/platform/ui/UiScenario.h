#pragma once
// The scenario driver's interface commands, as the executable runs them between frames:
//   tap NAME            a pointer down and up over the centre of the active element NAME
//                       (a name, or a path from a named object: "GemCounter/Plus")
//   stick NAME X Y      holds the on-screen stick NAME at (X, Y), each in [−1, 1]
//   stick NAME release  lets it go
// The tap goes through the input state like a real click, so the next frame routes it.
#include <string>

namespace rb {

class Engine;
class InputState;

/// Feeds `input` a click at the centre of the element named `name`. False with `error` when no
/// active element has that name, nothing there takes taps, its control is not interactable, or
/// another element covers its centre.
[[nodiscard]] bool TapElement(Engine& engine, InputState& input, const std::string& name, std::string& error);
/// Holds or releases the stick on (or below) the object named `name`. False with `error` when
/// there is none or a value is not in [−1, 1].
[[nodiscard]] bool HoldStick(Engine& engine, const std::string& name, float x, float y, bool release, std::string& error);

}  // namespace rb
