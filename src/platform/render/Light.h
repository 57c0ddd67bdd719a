#pragma once
// The sun of a scene: a directional light shining along its object's forward (+z), so the
// object's rotation aims it ("rotation": [50, -30, 0] shines down and to the front-left). The
// most recently enabled Light that is still enabled lights the world; without one the sun is off
// and only the sky's ambient fill remains. Shadows follow the quality level.
#include "platform/core/ComponentRegistry.h"
#include "platform/render/RenderTypes.h"

namespace rb {

class RenderSystem;

class Light : public Component {
 public:
  static constexpr const char* kTypeName = "Light";

  Color color{1.0f, 0.93f, 0.80f, 1};  ///< sRGB; a warm white by default.
  float intensity = 1;                 ///< Multiplies `color` in linear light; 0 turns the sun off.

  /// The sun as the world takes it (a non-finite colour or intensity falls back to the defaults).
  [[nodiscard]] SunLight Sun() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(Fields<Light>& f) { f("color", &Light::color)("intensity", &Light::intensity); }

 private:
  RenderSystem* system_ = nullptr;
};

}  // namespace rb
