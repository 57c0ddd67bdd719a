#pragma once
// Where the sun's shadow map looks: an orthographic box along the sun fitted to the part of the
// arena the camera sees, so the map's texels are spent where they show.
#include <glm/glm.hpp>

#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"

namespace rb {

/// The sun's view for one frame.
struct ShadowFrame {
  glm::mat4 viewProj{1.0f};  ///< World to the shadow map's clip space ([−1, 1] on each axis).
  float texelSize = 0.0f;    ///< Metres one shadow-map texel covers.
  bool valid = false;        ///< False when the camera sees none of the scene (nothing to shadow).
};

/// Fits the shadow box to the intersection of the camera's view (out to `shadowDistance` metres)
/// and `sceneBounds` (world box of every shadow caster and receiver), as seen along
/// `sunDirection` (the direction the light travels). The depth range spans the whole scene
/// toward the sun so casters outside the view still cast into it. The box is square and moves
/// in whole texels of a `mapSize` map so shadow edges do not crawl as the camera moves.
[[nodiscard]] ShadowFrame FitShadowFrame(const Camera& camera, float aspect, const glm::vec3& sunDirection,
                                         float shadowDistance, const Bounds& sceneBounds, int mapSize);

/// The world→light rotation used by FitShadowFrame: rows are the light's right, up and the sun
/// direction.
[[nodiscard]] glm::mat3 LightBasis(const glm::vec3& sunDirection);

}  // namespace rb
