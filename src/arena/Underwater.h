#pragma once
// Water: everything with a rigid body that stays in it slows down more and more, and a fighter who
// falls in makes a splash and takes a fatal hit (only when a splash effect is set).
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Underwater : public Component {
 public:
  static constexpr const char* kTypeName = "Underwater";
  static constexpr int kFatalDamage = 500;

  Ref<GameObject> waterSplashObj;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

  static void Reflect(Fields<Underwater>& f) { f("waterSplashObj", &Underwater::waterSplashObj); }
};

}  // namespace rb
