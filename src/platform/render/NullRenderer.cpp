/*
 * Counts a frame's contents from the world without drawing or keeping any pixels.
 */
#include "platform/render/NullRenderer.h"

namespace rb {

FrameStats NullRenderer::Render() {
  FrameStats stats;
  world_.Instances().ForEach([&](InstanceId, const InstanceDesc& d) {
    // Nothing is culled by the camera here, so instances out of view count too.
    if (d.enabled && d.shadowMode != ShadowMode::ShadowsOnly && world_.IsValid(d.mesh) && world_.IsValid(d.material)) {
      ++stats.instancesDrawn;
    }
  });
  stats.particlesDrawn = world_.LiveParticleCount();
  if (buildsOverlay_) {
    world_.BuildOverlay(overlay_);
  } else {
    // Begin empties the batch, so commands left from an earlier built frame are not counted again.
    overlay_.Begin(world_.ScreenSize());
  }
  stats.overlayCommands = static_cast<int>(overlay_.Commands().size());
  return stats;
}

void NullRenderer::Present(const glm::ivec2&) {}

void NullRenderer::WaitIdle() {}

RenderStatus NullRenderer::ReadFrame(Image&) { return {"the null renderer keeps no picture"}; }

}  // namespace rb
