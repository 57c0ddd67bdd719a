#pragma once
// An item that goes off by itself: `delay` seconds after it appears (held or not) it lets its
// `effect` (an inactive child: a bolt, a cloud) out where it is, upright, and is gone.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class ItemRelease : public Component {
 public:
  static constexpr const char* kTypeName = "ItemRelease";

  float delay = 1.0f;
  Ref<GameObject> effect;
  float timer = 0.0f;

  void OnFrame() override;

  static void Reflect(Fields<ItemRelease>& f) {
    f("delay", &ItemRelease::delay)("effect", &ItemRelease::effect)("timer", &ItemRelease::timer);
  }
};

}  // namespace rb
