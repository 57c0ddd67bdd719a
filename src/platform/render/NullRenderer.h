#pragma once
// The backend of headless runs: the same world, the same overlay hook each frame, no pictures.
#include "platform/render/IRenderer.h"

namespace rb {

/// Overrides keep IRenderer's contracts; where they differ, the comment says how.
class NullRenderer final : public IRenderer {
 public:
  [[nodiscard]] RendererBackend Backend() const override { return RendererBackend::Null; }
  [[nodiscard]] RenderWorld& World() override { return world_; }
  [[nodiscard]] const RenderWorld& World() const override { return world_; }

  /// Runs the overlay hook (so interface code behaves as when drawn) and counts what a frame
  /// would hold; draws nothing.
  FrameStats Render() override;
  /// Does nothing.
  void Present(const glm::ivec2& drawableSize) override;
  /// Does nothing.
  void WaitIdle() override;
  /// Always an error: headless runs keep no picture.
  [[nodiscard]] RenderStatus ReadFrame(Image& out) override;

  /// Whether the overlay batch keeps the geometry it counts (kept by default).
  void SetKeepsOverlayGeometry(bool keep) { overlay_.SetKeepsGeometry(keep); }
  /// The batch of the last frame's overlay.
  [[nodiscard]] const OverlayBatch& Overlay() const { return overlay_; }

 private:
  RenderWorld world_;
  OverlayBatch overlay_;
};

}  // namespace rb
