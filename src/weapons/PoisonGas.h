#pragma once
// A cloud of poison gas: a fighter entering it who is not poisoned yet is poisoned, with a copy of
// `poison` on the body part that came in. It spares nobody, its caller's team included, and
// credits nobody: the poisoned fighter's last attacker stays.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class PoisonGas : public Component {
 public:
  static constexpr const char* kTypeName = "PoisonGas";

  /// The poison effect template (carries a Poison).
  Ref<GameObject> poison;

  void OnTriggerEnter(Collider& other) override;

  static void Reflect(Fields<PoisonGas>& f) { f("poison", &PoisonGas::poison); }
};

}  // namespace rb
