#pragma once
// What every pass of one GL frame needs to know, worked out once (private to the GL backend).
#include <glm/glm.hpp>

#include "platform/render/Camera.h"
#include "platform/render/IRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/gl/GlObjects.h"
#include "platform/render/gl/GlProgram.h"

namespace rb::gl {

struct FrameContext {
  const RenderWorld* world = nullptr;
  Camera camera;
  glm::mat4 viewProj{1.0f};
  glm::vec3 cameraPos{0.0f};
  glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
  glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
  glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
  glm::vec3 toSun{0.0f, 1.0f, 0.0f};     ///< Unit, toward the sun.
  glm::vec3 sunColor{1.0f};              ///< Linear, intensity applied.
  glm::vec3 fogColor{1.0f};              ///< Linear.
  glm::vec4 fog{0.0f};                   ///< Branch-free fog terms (see FogParams in GlRenderer.cpp).
  ShadowFrame shadow;
  bool shadowsOn = false;
  GLuint shadowTexture = 0;
  int shadowMapSize = 0;                 ///< Texels a side of the map in use.
  float shadowDistance = 0.0f;
  FrameStats* stats = nullptr;
};

/// Sets the fog uniforms every lit program shares.
inline void SetFogUniforms(const Program& p, const FrameContext& f) {
  p.Set("uCameraPos", f.cameraPos);
  p.Set("uFogColor", f.fogColor);
  p.Set("uFog", f.fog);
}

}  // namespace rb::gl
