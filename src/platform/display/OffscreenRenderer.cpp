#include "platform/display/OffscreenRenderer.h"

namespace rb {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Open(RenderStatus& status) {
  std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
  // The renderer draws into its own targets at the world's screen size; the window only carries
  // the context, so it stays small and hidden.
  r->window_ = Window::Open({.title = "ragbrawl offscreen", .width = 64, .height = 64, .resizable = false,
                             .vsync = false, .hidden = true},
                            status);
  if (!r->window_) return nullptr;
  r->gl_ = GlRenderer::Create(status);
  if (!r->gl_) return nullptr;
  return r;
}

OffscreenRenderer::~OffscreenRenderer() {
  if (window_) window_->MakeCurrent();
  gl_.reset();
  window_.reset();
}

FrameStats OffscreenRenderer::Render() {
  window_->MakeCurrent();
  return gl_->Render();
}

void OffscreenRenderer::Present(const glm::ivec2&) {}

void OffscreenRenderer::WaitIdle() { gl_->WaitIdle(); }

RenderStatus OffscreenRenderer::ReadFrame(Image& out) {
  window_->MakeCurrent();
  return gl_->ReadFrame(out);
}

}  // namespace rb
