#pragma once
// Puts a finished effect away: once the particle effect on its own object (and the emitters
// below it) has emitted everything and its last particle has died, the object is deactivated, so
// whoever made it can activate it again for the next hit. An object without a particle effect is
// left alone.
#include "platform/core/ComponentRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace rb {

class AutoDisable : public Component {
 public:
  static constexpr const char* kTypeName = "AutoDisable";

  Ref<ParticleSystem> ps;

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Reflect(Fields<AutoDisable>& f) { f("ps", &AutoDisable::ps); }
};

}  // namespace rb
