/*
 * Adds `amount` times the frame's seconds to each axis of the local scale, growing linearly.
 */
#include "arena/ScaleUp.h"

#include "platform/core/Engine.h"

namespace rb {

void ScaleUp::OnFrame() {
  const Time& time = engine().time();
  if (time.TimeScale() != 1.0f) return;
  transform().SetLocalScale(transform().LocalScale() + Vec3(amount * time.DeltaTime()));
}

}  // namespace rb
