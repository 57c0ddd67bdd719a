#pragma once
// The sky and the air of a scene: the sky gradient behind the world, the hemispheric ambient
// light it casts, and distance fog. The most recently enabled Environment that is still enabled
// applies; without one the sky is a flat wash of the active camera's background colour.
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/RenderFieldTypes.h"

namespace rb {

class RenderSystem;

class Environment : public Component {
 public:
  static constexpr const char* kTypeName = "Environment";

  Color skyZenith{0.36f, 0.62f, 0.92f, 1};   ///< Straight up (sRGB).
  Color skyHorizon{0.78f, 0.88f, 0.96f, 1};  ///< At eye level.
  Color skyGround{0.42f, 0.40f, 0.38f, 1};   ///< Straight down: the light bounced off the floor.
  float ambientIntensity = 0.55f;            ///< Strength of the sky's fill on surfaces.
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.78f, 0.88f, 0.96f, 1};    ///< sRGB; usually the horizon's colour.
  float fogStart = 25;                       ///< Linear fog: metres from the camera where it begins.
  float fogEnd = 120;                        ///< Linear fog: metres where it is full.
  float fogDensity = 0.015f;                 ///< Exponential fogs: per metre.

  /// The sky as the world takes it.
  [[nodiscard]] SkyColors Sky() const;
  /// The fog as the world takes it.
  [[nodiscard]] Fog GetFog() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(Fields<Environment>& f) {
    f("skyZenith", &Environment::skyZenith)("skyHorizon", &Environment::skyHorizon)("skyGround", &Environment::skyGround)(
        "ambientIntensity", &Environment::ambientIntensity)("fogMode", &Environment::fogMode)(
        "fogColor", &Environment::fogColor)("fogStart", &Environment::fogStart)("fogEnd", &Environment::fogEnd)(
        "fogDensity", &Environment::fogDensity);
  }

 private:
  void Warn(const std::string& what) const;

  RenderSystem* system_ = nullptr;
  mutable bool warned_ = false;
};

}  // namespace rb
