#pragma once
// Draws an OverlayBatch over the finished frame (private to the GL backend).
#include <string>

#include "platform/render/OverlayBatch.h"
#include "platform/render/gl/GlObjects.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextureCache.h"

namespace rb::gl {

class OverlayPass {
 public:
  [[nodiscard]] bool Init(std::string& error);
  /// Draws `batch` into the bound framebuffer of `batch.ScreenSize()` pixels; returns draw calls.
  int Draw(const OverlayBatch& batch, const RenderWorld& world, TextureCache& textures);

 private:
  Program program_;
  VertexArray vao_;
  Buffer vertices_;
  Buffer indices_;
};

}  // namespace rb::gl
