#pragma once
// Offscreen framebuffers of the GL backend (private): the linear-light 3D target (a multisample
// texture when multisampling, resolved by the post pass itself), the display-ready frame and the
// sun's shadow map.
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl/GlObjects.h"

namespace rb::gl {

class FrameTargets {
 public:
  /// Makes or remakes the targets for these sizes; false with `error` when a framebuffer is
  /// incomplete. `samples` is clamped to what the driver offers.
  [[nodiscard]] bool Ensure(const glm::ivec2& sceneSize, int samples, const glm::ivec2& frameSize, std::string& error);
  /// An 8-bit 3D target instead of half floats, for a software rasteriser (where every half-float
  /// texel read or written is converted by hand); what draws into it dithers. The frame then has
  /// a depth buffer too, which the post pass uses to confine its edge filter to edges. Takes
  /// effect at the next Ensure.
  void SetCompactScene(bool compact) { compact_ = compact; }

  /// Framebuffer the 3D pass draws into (colour with coverage in alpha, and depth).
  [[nodiscard]] GLuint SceneFramebuffer() const { return scene_.Id(); }
  /// The 3D pass's colour: a GL_TEXTURE_2D_MULTISAMPLE when Samples() > 1, else a GL_TEXTURE_2D.
  [[nodiscard]] GLuint SceneTexture() const { return sceneColor_.Id(); }
  [[nodiscard]] GLuint FrameFramebuffer() const { return frame_.Id(); }
  [[nodiscard]] glm::ivec2 SceneSize() const { return sceneSize_; }
  [[nodiscard]] glm::ivec2 FrameSize() const { return frameSize_; }
  [[nodiscard]] int Samples() const { return samples_; }

 private:
  glm::ivec2 sceneSize_{0};
  glm::ivec2 frameSize_{0};
  int samples_ = 0;
  int requestedSamples_ = -1;
  bool compact_ = false;
  bool madeCompact_ = false;
  Framebuffer scene_;
  Texture sceneColor_;
  Renderbuffer sceneDepth_;
  Framebuffer frame_;
  Texture frameColor_;
  Renderbuffer frameDepth_;
};

class ShadowMap {
 public:
  /// Makes or remakes a `size` × `size` depth map; false with `error` when incomplete.
  [[nodiscard]] bool Ensure(int size, std::string& error);
  [[nodiscard]] GLuint Framebuffer() const { return framebuffer_.Id(); }
  [[nodiscard]] GLuint DepthTexture() const { return depth_.Id(); }
  [[nodiscard]] int Size() const { return size_; }

 private:
  int size_ = 0;
  gl::Framebuffer framebuffer_;
  Texture depth_;
};

}  // namespace rb::gl
