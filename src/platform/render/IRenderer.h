#pragma once
// The renderer seen by the engine: a backend that owns a RenderWorld and draws it. The OpenGL
// backend draws into its own offscreen frame (so screenshots work without a visible window) and
// copies it to the window on Present; the null backend keeps the same world and draws nothing.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "platform/render/Image.h"
#include "platform/render/RenderWorld.h"

namespace rb {

enum class RendererBackend { Null, OpenGl };

/// The stages of a drawn frame, in order, for timing them one by one.
enum class RenderPass { Clear, Shadow, Opaque, Sky, Transparent, Effects, Post, Overlay, Present, Count };
inline constexpr std::size_t kRenderPassCount = static_cast<std::size_t>(RenderPass::Count);
/// The pass's name as reports write it ("shadow", "opaque"...).
[[nodiscard]] std::string_view RenderPassName(RenderPass pass);

/// What one Render call did.
struct FrameStats {
  int drawCalls = 0;       ///< GL draw calls in every pass.
  int instancesDrawn = 0;  ///< Instances in the main pass after culling.
  int shadowCasters = 0;   ///< Instances drawn into the shadow map.
  int particlesDrawn = 0;
  int trailsDrawn = 0;
  int overlayCommands = 0;
  /// Wall milliseconds of each pass, drawing finished, while pass timing is on (else zeros);
  /// Present's is filled by the Present call after this Render.
  std::array<double, kRenderPassCount> passMs{};
  /// The same passes' processor time on the calling thread: the driver's recording only, unless
  /// a software rasteriser draws on that thread too (Mesa's llvmpipe with LP_NUM_THREADS=0),
  /// when it is the whole cost, and one that other work on the machine barely changes.
  std::array<double, kRenderPassCount> passCpuMs{};
  bool passesTimed = false;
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
  /// While on, each pass waits for its drawing to finish and Render's stats carry its time. That
  /// costs the frame the overlap of its passes, so it is for finding where the time goes.
  virtual void TimePasses(bool on) { (void)on; }
  /// Present's wall and processor time while pass timing is on (zeros otherwise).
  [[nodiscard]] virtual std::pair<double, double> LastPresentMs() const { return {0.0, 0.0}; }
  /// The last frame's pixels; an error when the backend keeps no picture (the null renderer) or
  /// nothing was rendered yet.
  [[nodiscard]] virtual RenderStatus ReadFrame(Image& out) = 0;
};

/// Reads the last frame and writes it to `path` as PNG.
[[nodiscard]] RenderStatus SaveScreenshot(IRenderer& renderer, const std::string& path);

}  // namespace rb
