/*
 * Tries the OpenGL backend only when asked, logs the reason if that yields nothing, and then falls
 * through to the null renderer, so either path returns a renderer.
 */
#include "platform/render/RendererFactory.h"

#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderLog.h"

namespace rb {

std::unique_ptr<IRenderer> CreateRenderer(bool useGl) {
  if (useGl) {
    RenderStatus status;
    std::unique_ptr<GlRenderer> gl = GlRenderer::Create(status);
    if (gl) return gl;
    RenderLog(RenderLogLevel::Warning, "render", "OpenGL renderer unavailable (" + status.error + "); running without drawing");
  }
  return std::make_unique<NullRenderer>();
}

}  // namespace rb
