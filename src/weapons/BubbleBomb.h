#pragma once
// A volume that traps every fighter staying in it who is not bubbled yet in a new bubble, the
// thrower's side included.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Collider;

class BubbleBomb : public Component {
 public:
  static constexpr const char* kTypeName = "BubbleBomb";

  /// Template of the bubble (its `Bubble` component).
  Ref<GameObject> bubble;

  void OnTriggerStay(Collider& other) override;

  static void Reflect(Fields<BubbleBomb>& f) { f("bubble", &BubbleBomb::bubble); }
};

}  // namespace rb
