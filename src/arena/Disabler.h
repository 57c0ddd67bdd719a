#pragma once
// Destroys its object once it has lived `time` seconds.
#include "platform/core/ComponentRegistry.h"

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
