/*
 * Starts a routine on the first frame that places `count` copies of `source`, copy i lying i
 * spacings away in this object's space.
 */
#include "platform/core/CopyOnStart.h"

#include "platform/core/World.h"

namespace rb {

void CopyOnStart::OnFirstFrame() { StartRoutine(CopyAll()); }

Routine CopyOnStart::CopyAll() {
  if (delay > 0) co_await WaitSeconds{delay};
  for (int i = 0; i < count; ++i) {
    if (i > 0 && interval > 0) co_await WaitSeconds{interval};
    // Looked up again after each wait, because the source may be gone by then; the remaining
    // copies are dropped.
    GameObject* src = source.Get();
    if (!src) co_return;
    const Vec3 at = transform().TransformPoint(spacing * static_cast<float>(i));
    GameObject& copy = world().Copy(*src, at, transform().Rotation() * src->transform().LocalRotation(),
                                    asChildren ? &gameObject() : nullptr);
    copies.emplace_back(&copy);
  }
}

void RegisterCoreComponents() { ComponentRegistry::Get().Register<CopyOnStart>(); }

}  // namespace rb
