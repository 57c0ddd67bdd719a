#pragma once
// An effect that follows its parent's position without turning with it: on its first frame it
// leaves its parent and from then on only tracks where the parent is.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class SelfParticles : public Component {
 public:
  static constexpr const char* kTypeName = "SelfParticles";

  Ref<GameObject> owner;

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Reflect(Fields<SelfParticles>& f) { f("owner", &SelfParticles::owner); }
};

}  // namespace rb
