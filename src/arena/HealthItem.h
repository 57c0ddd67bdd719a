#pragma once
// A health pick-up: touchable a quarter second after it is made, gone 10 s later; the first living
// fighter that runs into it regains 15 health (up to its maximum) and uses it up.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class HealthItem : public Component {
 public:
  static constexpr const char* kTypeName = "HealthItem";
  static constexpr float kArming = 0.25f;
  static constexpr float kLife = 10.0f;

  Ref<GameObject> healthObject;
  bool isEnabled = false;

  void OnFirstFrame() override;
  void OnTriggerStay(Collider& other) override;

  static void Reflect(Fields<HealthItem>& f) { f("healthObject", &HealthItem::healthObject)("isEnabled", &HealthItem::isEnabled); }

 private:
  Routine Life();
};

}  // namespace rb
