#pragma once
// Grows the object steadily, only while time runs at its normal pace (not in stop mode or slow
// motion).
#include "platform/core/ComponentRegistry.h"

namespace rb {

class ScaleUp : public Component {
 public:
  static constexpr const char* kTypeName = "ScaleUp";

  float amount = 0.0f;

  void OnFrame() override;

  static void Reflect(Fields<ScaleUp>& f) { f("amount", &ScaleUp::amount); }
};

}  // namespace rb
