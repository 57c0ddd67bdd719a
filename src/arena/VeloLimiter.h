#pragma once
// Keeps a body from flying off too fast: above 60 units a second its speed is cut to at most 85.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class Rigidbody;

class VeloLimiter : public Component {
 public:
  static constexpr const char* kTypeName = "VeloLimiter";

  float velo = 0.0f;
  Ref<Rigidbody> rb;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  static void Reflect(Fields<VeloLimiter>& f) { f("velo", &VeloLimiter::velo)("rb", &VeloLimiter::rb); }
};

}  // namespace rb
