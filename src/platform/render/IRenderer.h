#pragma once
// The renderer seen by the engine: a backend that owns a RenderWorld and draws it. The OpenGL
// backend draws into its own offscreen frame (so screenshots work without a visible window) and
// copies it to the window on Present; the null backend keeps the same world and draws nothing.
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Image.h"
#include "platform/render/RenderWorld.h"

namespace rb {

enum class RendererBackend { Null, OpenGl };

/// What one Render call did.
struct FrameStats {
  int drawCalls = 0;       ///< GL draw calls in every pass.
  int instancesDrawn = 0;  ///< Instances in the main pass after culling.
  int shadowCasters = 0;   ///< Instances drawn into the shadow map.
  int particlesDrawn = 0;
  int trailsDrawn = 0;
  int overlayCommands = 0;
};

class IRenderer {
 public:
  IRenderer() = default;
  IRenderer(const IRenderer&) = delete;
  IRenderer& operator=(const IRenderer&) = delete;
  virtual ~IRenderer() = default;

  /// Which backend this is.
  [[nodiscard]] virtual RendererBackend Backend() const = 0;
  /// The retained state this renderer draws.
  [[nodiscard]] virtual RenderWorld& World() = 0;
  [[nodiscard]] virtual const RenderWorld& World() const = 0;

  /// Draws the world from its active camera, then runs the overlay hook and draws the overlay,
  /// into the frame (the world's screen size). Without an active camera only the sky colour and
  /// the overlay are drawn.
  virtual FrameStats Render() = 0;
  /// Copies the last frame to the current window's back buffer of `drawableSize` pixels,
  /// stretching when the sizes differ. The caller swaps buffers.
  virtual void Present(const glm::ivec2& drawableSize) = 0;
  /// Blocks until every drawing command issued so far has finished (for timing; the frame loop
  /// never needs it).
  virtual void WaitIdle() = 0;
  /// The last frame's pixels; an error when the backend keeps no picture (the null renderer) or
  /// nothing was rendered yet.
  [[nodiscard]] virtual RenderStatus ReadFrame(Image& out) = 0;
};

/// Reads the last frame and writes it to `path` as PNG.
[[nodiscard]] RenderStatus SaveScreenshot(IRenderer& renderer, const std::string& path);

}  // namespace rb
