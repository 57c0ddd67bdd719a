#pragma once
// Gives an object a life time: once it has been active for `time` seconds it is destroyed (not
// merely deactivated).
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Disabler : public Component {
 public:
  static constexpr const char* kTypeName = "Disabler";

  float time = 0.0f;
  float timer = 0.0f;

  void OnFrame() override;

  static void Reflect(Fields<Disabler>& f) { f("time", &Disabler::time)("timer", &Disabler::timer); }
};

}  // namespace rb
