/*
 * Sums keyboard and gamepad input into one floor direction each frame, then moves, turns and
 * updates the read-outs from the resulting transform. Firing is handled apart from movement, so it
 * needs neither a direction nor elapsed time.
 */
#include "platform/demo/DemoMover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputState.h"

namespace rb {
namespace {

glm::vec2 KeyboardMove(const InputState& in) {
  glm::vec2 m(0.0f);
  if (in.GetKey(Key::W) || in.GetKey(Key::Up)) m.y += 1.0f;
  if (in.GetKey(Key::S) || in.GetKey(Key::Down)) m.y -= 1.0f;
  if (in.GetKey(Key::D) || in.GetKey(Key::Right)) m.x += 1.0f;
  if (in.GetKey(Key::A) || in.GetKey(Key::Left)) m.x -= 1.0f;
  return m;
}

}  // namespace

void DemoMover::OnFrame() {
  const InputState* in = engine().Service<InputState>();
  if (!in) return;
  glm::vec2 move = KeyboardMove(*in);
  bool fire = in->GetKeyDown(Key::Space);
  for (const Gamepad& pad : in->Gamepads()) {
    move += pad.LeftStick(in->GamepadDeadZone());
    fire = fire || pad.GetButtonDown(GamepadButton::South);
  }
  const float length = glm::length(move);
  // Only longer input is cut to length 1: W and D give (1, 1), cut to about (0.71, 0.71), while a
  // half-pushed stick keeps its slower pace.
  if (length > 1.0f) move /= length;

  const float dt = engine().time().DeltaTime();
  if (length > 0.0f && dt > 0.0f) {
    Transform& t = transform();
    const glm::vec3 from = t.Position();
    glm::vec3 to = from + glm::vec3(move.x, 0.0f, move.y) * (speed * dt);
    to.x = std::clamp(to.x, -arenaHalfSize, arenaHalfSize);
    to.z = std::clamp(to.z, -arenaHalfSize, arenaHalfSize);
    t.SetPosition(to);
    // Measured after the clamp, so pushing straight against the arena edge adds no distance.
    distance += glm::length(to - from);
    const Quat facing = LookRotation(glm::vec3(move.x, 0.0f, move.y));
    t.SetRotation(RotateTowards(t.Rotation(), facing, turnSpeed * dt));
    const glm::vec3 forward = t.Forward();
    const float degrees = glm::degrees(std::atan2(forward.x, forward.z));
    // atan2 gives -180 to 180 degrees; facing -x yields -90, stored as 270.
    heading = degrees < 0.0f ? degrees + 360.0f : degrees;
  }
  if (fire) Burst();
}

void DemoMover::Burst() {
  ++bursts;
  if (ParticleSystem* p = burst.Get()) p->Play();
  if (AudioSource* s = burstSound.Get()) s->PlayOneShot(s->clip);
}

}  // namespace rb
