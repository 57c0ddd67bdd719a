#pragma once
// The OpenGL 3.3 core backend. It needs a current GL context on the calling thread (the window
// module makes one) and must be destroyed while that context is still current.
#include <memory>
#include <string>

#include "platform/render/IRenderer.h"

namespace rb {

/// Whether a GL_RENDERER name is a CPU rasteriser (Mesa's llvmpipe, softpipe, SwiftShader...),
/// where every multisample costs as much as a pixel.
[[nodiscard]] bool IsSoftwareRasteriser(const std::string& deviceName);

/// Overrides keep IRenderer's contracts.
class GlRenderer final : public IRenderer {
 public:
  /// Starts on the context current on this thread; null, with `status` saying why, when there is
  /// none, it is older than 3.3 or a shader or framebuffer cannot be made.
  [[nodiscard]] static std::unique_ptr<GlRenderer> Create(RenderStatus& status);
  /// Frees every GL object; the context must still be current.
  ~GlRenderer() override;

  [[nodiscard]] RendererBackend Backend() const override { return RendererBackend::OpenGl; }
  [[nodiscard]] RenderWorld& World() override { return world_; }
  [[nodiscard]] const RenderWorld& World() const override { return world_; }

  FrameStats Render() override;
  void Present(const glm::ivec2& drawableSize) override;
  void WaitIdle() override;
  void TimePasses(bool on) override;
  [[nodiscard]] std::pair<double, double> LastPresentMs() const override;
  [[nodiscard]] RenderStatus ReadFrame(Image& out) override;

  /// The driver's name for the device (for example "llvmpipe (LLVM 15.0.6, 256 bits)").
  [[nodiscard]] std::string DeviceName() const;

 private:
  struct Impl;
  GlRenderer();

  RenderWorld world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rb
