#pragma once
// Trails and particles: camera-facing ribbons and sprites rebuilt on the CPU each frame and drawn
// blended after the opaque work (private to the GL backend).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl/GlFrameContext.h"
#include "platform/render/gl/GlObjects.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextureCache.h"

namespace rb::gl {

class EffectsPass {
 public:
  [[nodiscard]] bool Init(std::string& error);
  /// Builds and draws every trail and particle effect into the bound scene framebuffer.
  void Draw(const FrameContext& frame, TextureCache& textures);

 private:
  struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};  ///< Linear rgb, straight alpha.
  };
  struct DrawRun {
    GLint first = 0;
    GLsizei count = 0;
    int shape = 0;  ///< 0 soft dot, 1 ribbon, 2 sprite.
    bool additive = false;
    GLuint texture = 0;
  };

  void BuildTrail(const Trail& trail, const FrameContext& frame);
  void BuildParticles(const ParticleEffect& effect, const FrameContext& frame, TextureCache& textures);

  Program program_;
  VertexArray vao_;
  Buffer buffer_;
  std::vector<Vertex> vertices_;
  std::vector<DrawRun> runs_;
  GLuint white_ = 0;
};

}  // namespace rb::gl
