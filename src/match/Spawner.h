#pragma once
// A spawn point: a trigger volume that is unavailable while a fighter stands in it.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class Spawner : public Component {
 public:
  static constexpr const char* kTypeName = "Spawner";

  bool unavailable = false;

  /// Hides the point's own marker mesh.
  void OnCreate() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerLeave(Collider& other) override;
  static void Reflect(Fields<Spawner>& f) { f("unavailable", &Spawner::unavailable); }
};

}  // namespace rb
