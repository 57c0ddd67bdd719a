#include "ui/match/GameCanvas.h"

#include <cmath>

#include "platform/ui/Joystick.h"

namespace rb {
namespace {
Vec2 ValueOf(const Joystick* stick) {
  if (!stick) return Vec2(0.0f);
  const Vec2 v = stick->Direction();
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return Vec2(0.0f);
  return glm::clamp(v, Vec2(-1.0f), Vec2(1.0f));
}
}  // namespace

Vec2 GameCanvas::MoveStick() const { return ValueOf(vj.Get()); }
Vec2 GameCanvas::AttackStick() const { return ValueOf(vj3.Get()); }

void GameCanvas::Reflect(Fields<GameCanvas>& f) { f("vj", &GameCanvas::vj)("vj3", &GameCanvas::vj3); }

}  // namespace rb
