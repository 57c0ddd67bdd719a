#include "platform/render/gl/GlTargets.h"

#include <algorithm>
#include <cstdio>

namespace rb::gl {
namespace {

// The 3D pass works in linear light, which needs more than 8 bits a channel to avoid banding in
// dark gradients; alpha carries coverage so the post pass can put the sky behind it. The compact
// target is plain 8-bit (the one format a software rasteriser reads and writes without converting
// every channel by hand; 10-bit and sRGB ones cost as much as half floats there): its writers
// dither, which turns the dark steps into grain finer than the display's.
constexpr GLenum kSceneFormat = GL_RGBA16F;
constexpr GLenum kCompactSceneFormat = GL_RGBA8;

// Leaves framebuffer 0 bound whatever the result, so callers must bind again before attaching or
// drawing. The error is written only on failure.
bool Complete(GLuint framebuffer, const char* what, std::string& error) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  char hex[16] = {};
  std::snprintf(hex, sizeof hex, "0x%x", status);
  error = std::string(what) + " framebuffer incomplete (status " + hex + ")";
  return false;
}

void ColorTexture(Texture& t, GLenum internalFormat, const glm::ivec2& size) {
  if (!t) t = Texture::Make();
  glBindTexture(GL_TEXTURE_2D, t.Id());
  // With null data this only allocates; the format and type arguments just have to be a legal
  // pair, even for the float format.
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and with level 0 alone the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

bool FrameTargets::Ensure(const glm::ivec2& sceneSize, int samples, const glm::ivec2& frameSize, std::string& error) {
  if (sceneSize == sceneSize_ && frameSize == frameSize_ && samples == requestedSamples_ && compact_ == madeCompact_ && frame_) {
    return true;
  }
  const GLenum sceneFormat = compact_ ? kCompactSceneFormat : kSceneFormat;
  const bool compact = compact_;
  GLint maxSamples = 1;
  GLint maxTextureSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &maxTextureSamples);
  const int useSamples = std::clamp(samples, 1, std::max(1, static_cast<int>(std::min(maxSamples, maxTextureSamples))));

  *this = FrameTargets{};
  compact_ = compact;
  scene_ = gl::Framebuffer::Make();
  sceneColor_ = Texture::Make();
  sceneDepth_ = Renderbuffer::Make();
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_.Id());
  if (useSamples > 1) {
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, sceneColor_.Id());
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, useSamples, sceneFormat, sceneSize.x, sceneSize.y, GL_TRUE);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, useSamples, GL_DEPTH_COMPONENT24, sceneSize.x, sceneSize.y);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.Id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, sceneColor_.Id(), 0);
  } else {
    ColorTexture(sceneColor_, sceneFormat, sceneSize);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, sceneSize.x, sceneSize.y);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.Id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_.Id(), 0);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_.Id());
  if (!Complete(scene_.Id(), useSamples > 1 ? "multisampled scene" : "scene", error)) return false;

  frame_ = gl::Framebuffer::Make();
  ColorTexture(frameColor_, GL_RGBA8, frameSize);
  glBindFramebuffer(GL_FRAMEBUFFER, frame_.Id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameColor_.Id(), 0);
  if (compact) {
    frameDepth_ = Renderbuffer::Make();
    glBindRenderbuffer(GL_RENDERBUFFER, frameDepth_.Id());
    // It only holds the post pass's edge marks, near or far, so the narrowest depth format does
    // (half the memory of a 24-bit one).
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, frameSize.x, frameSize.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, frameDepth_.Id());
  }
  if (!Complete(frame_.Id(), "frame", error)) return false;

  sceneSize_ = sceneSize;
  frameSize_ = frameSize;
  samples_ = useSamples;
  requestedSamples_ = samples;
  madeCompact_ = compact;
  return true;
}

bool ShadowMap::Ensure(int size, std::string& error) {
  if (size == size_ && framebuffer_) return true;
  *this = ShadowMap{};
  depth_ = Texture::Make();
  glBindTexture(GL_TEXTURE_2D, depth_.Id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering with comparison gives a 2 × 2 filtered lookup per tap for free.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The scene shader reads this through a sampler2DShadow, which needs comparison on. LEQUAL
  // yields 1, lit, where the looked-up depth is no farther than the stored one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  framebuffer_ = gl::Framebuffer::Make();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.Id(), 0);
  // There is no colour attachment, so drawing and reading colour are switched off for this
  // framebuffer.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (!Complete(framebuffer_.Id(), "shadow map", error)) return false;
  size_ = size;
  return true;
}

}  // namespace rb::gl
