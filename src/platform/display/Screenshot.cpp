#include "platform/display/Screenshot.h"

#include "platform/display/OffscreenRenderer.h"

namespace rb {

RenderStatus TakeScreenshot(RenderSystem& render, const std::string& path) {
  if (render.Renderer().Backend() == RendererBackend::OpenGl) return SaveScreenshot(render.Renderer(), path);
  if (!Window::IsDisplayAvailable()) return {"screenshots need a display (run under xvfb-run)"};
  RenderStatus status;
  std::unique_ptr<OffscreenRenderer> offscreen = OffscreenRenderer::Open(status);
  if (!offscreen) return {"screenshots need an OpenGL 3.3 display: " + status.error};
  std::unique_ptr<IRenderer> headless = render.UseRenderer(std::move(offscreen));
  (void)render.DrawFrame();
  const RenderStatus saved = SaveScreenshot(render.Renderer(), path);
  // Back to the null renderer, so the rest of the run is what a headless run would have been.
  std::unique_ptr<IRenderer> gl = render.UseRenderer(std::move(headless));
  gl.reset();
  return saved;
}

}  // namespace rb
