#pragma once
// The render demo's arena: a rooftop-style platform, two toy fighters, props, a swinging
// weapon trail, a spark fountain and a hit burst.
#include "platform/render/RenderWorld.h"

namespace rb::demo {

class DemoScene {
 public:
  /// Fills `world` with the scene and its camera.
  explicit DemoScene(RenderWorld& world);
  /// Moves the animated parts to time `seconds` and steps the world's effects by `dt`.
  void Advance(float seconds, float dt);

 private:
  RenderWorld& world_;
  InstanceId sword_{};
  InstanceId redFighter_{};
  TrailId trail_{};
  ParticleEffectId sparks_{};
  ParticleEffectId burst_{};
  float lastBurst_ = -0.6f;  // The first hit lands 0.6 s in.
};

}  // namespace rb::demo
