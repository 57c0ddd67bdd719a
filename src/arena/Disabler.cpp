/*
 * Sums frame times and destroys the object once they reach `time`.
 */
#include "arena/Disabler.h"

#include "platform/core/Engine.h"
#include "platform/core/World.h"

namespace rb {

void Disabler::OnFrame() {
  timer += engine().time().DeltaTime();
  if (timer < time) return;
  timer = 0.0f;
  world().Destroy(gameObject());
}

}  // namespace rb
