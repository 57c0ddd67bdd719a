#pragma once
// A GL renderer with a context of its own on a hidden window, for pictures of a run that has no
// window (a headless scenario's screenshot under Xvfb). It draws into its own frame like the
// windowed renderer, so its pictures are the same.
#include <memory>

#include "platform/render/GlRenderer.h"
#include "platform/window/Window.h"

namespace rb {

/// Overrides keep IRenderer's contracts.
class OffscreenRenderer final : public IRenderer {
 public:
  /// Opens a hidden window and a GL renderer on it; null with `status` saying why (no display,
  /// no GL 3.3 core context, a shader that does not build). The context stays current.
  [[nodiscard]] static std::unique_ptr<OffscreenRenderer> Open(RenderStatus& status);
  /// Frees the GL objects with their context current, then closes the window.
  ~OffscreenRenderer() override;

  [[nodiscard]] RendererBackend Backend() const override { return RendererBackend::OpenGl; }
  [[nodiscard]] RenderWorld& World() override { return gl_->World(); }
  [[nodiscard]] const RenderWorld& World() const override { return gl_->World(); }
  FrameStats Render() override;
  /// Does nothing: the hidden window is never shown.
  void Present(const glm::ivec2& drawableSize) override;
  void WaitIdle() override;
  [[nodiscard]] RenderStatus ReadFrame(Image& out) override;

 private:
  OffscreenRenderer() = default;

  std::unique_ptr<Window> window_;
  std::unique_ptr<GlRenderer> gl_;
};

}  // namespace rb
