#pragma once
// A health kit: the living fighter whose hand takes hold of it is healed by 15 (with the heal
// effect) and the kit is used up.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class HealthKit : public Component {
 public:
  static constexpr const char* kTypeName = "HealthKit";

  void OnFrame() override;

  static void Reflect(Fields<HealthKit>&) {}

 private:
  bool used = false;
};

}  // namespace rb
