#pragma once
// A drowsy area: every fighter in it is knocked out, 5 s at a time, and again as soon as it wakes.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class Sleeper : public Component {
 public:
  static constexpr const char* kTypeName = "Sleeper";

  void OnTriggerStay(Collider& other) override;

  static void Reflect(Fields<Sleeper>&) {}
};

}  // namespace rb
