#pragma once
// The backend of headless runs: the same world, the overlay hook each frame, no pictures.
#include "platform/render/IRenderer.h"

namespace rb {

/// Overrides keep IRenderer's contracts; where they differ, the comment says how.
class NullRenderer final : public IRenderer {
 public:
  [[nodiscard]] RendererBackend Backend() const override { return RendererBackend::Null; }
  [[nodiscard]] RenderWorld& World() override { return world_; }
  [[nodiscard]] const RenderWorld& World() const override { return world_; }

  /// Counts what a frame would hold and runs the overlay hook (unless turned off below), so
  /// interface code behaves as when drawn; draws nothing.
  FrameStats Render() override;
  /// Does nothing.
  void Present(const glm::ivec2& drawableSize) override;
  /// Does nothing.
  void WaitIdle() override;
  /// Always an error: headless runs keep no picture.
  [[nodiscard]] RenderStatus ReadFrame(Image& out) override;

  /// Whether frames run the overlay hook (they do by default). A run nobody watches turns it
  /// off: the interface is laid out each frame anyway, and only its picture would be built.
  void SetBuildsOverlay(bool build) { buildsOverlay_ = build; }
  /// The batch of the last frame's overlay (empty, and no commands counted, while not built).
  [[nodiscard]] const OverlayBatch& Overlay() const { return overlay_; }

 private:
  RenderWorld world_;
  OverlayBatch overlay_;
  bool buildsOverlay_ = true;
};

}  // namespace rb
