#pragma once
// The match's heads-up display. So far it carries what a fighter reads: the move stick `vj` and the
// attack stick `vj3`. The buttons, labels and screens come with the display itself.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class Joystick;

class GameCanvas : public Component {
 public:
  static constexpr const char* kTypeName = "GameCanvas";

  /// The move stick and the attack stick.
  Ref<Joystick> vj;
  Ref<Joystick> vj3;

  /// The move stick's (horizontal, vertical) value in [-1, 1]; zero without a stick.
  [[nodiscard]] Vec2 MoveStick() const;
  /// The attack stick's value; zero without a stick.
  [[nodiscard]] Vec2 AttackStick() const;

  static void Reflect(Fields<GameCanvas>& f);
};

}  // namespace rb
