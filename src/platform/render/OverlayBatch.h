#pragma once
// The 2D layer drawn over the 3D picture each frame (the interface toolkit's output): textured,
// coloured triangles in screen pixels, batched by texture and scissor rectangle. Coordinates have
// their origin at the bottom-left of the screen, y up, like screen points of the cameras. Colours
// are sRGB with straight alpha and blend as they are, as interface art is authored.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RenderTypes.h"

namespace rb {

/// One corner of an overlay triangle.
struct OverlayVertex {
  glm::vec2 position{0.0f};                  ///< Screen pixels, origin bottom-left.
  glm::vec2 uv{0.0f};                        ///< (0, 0) is the texture's top-left corner.
  RenderColor color{1.0f, 1.0f, 1.0f, 1.0f}; ///< Multiplies the texture (sRGB, straight alpha).
};

/// A clip rectangle in screen pixels, origin bottom-left.
struct ScissorRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

/// A run of triangles that share a texture and a clip rectangle.
struct OverlayCommand {
  TextureId texture{};                 ///< Empty: plain colour.
  std::optional<ScissorRect> scissor;  ///< Empty: the whole screen.
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

/// Collects one frame's overlay. Calls append in order; later triangles draw over earlier ones.
class OverlayBatch {
 public:
  /// Empties the batch for a frame of `screenSize` pixels.
  void Begin(const glm::ivec2& screenSize);
  /// Size in pixels of the screen the overlay covers.
  [[nodiscard]] glm::ivec2 ScreenSize() const { return screenSize_; }

  /// Clips what follows to `rect` (a negative size counts as zero).
  void SetScissor(const ScissorRect& rect);
  /// Stops clipping what follows.
  void ClearScissor();

  /// A rectangle from `min` to `max` pixels. `uvMin` lands on its top-left corner and `uvMax` on
  /// its bottom-right, so the default shows the whole image upright.
  void DrawQuad(const glm::vec2& min, const glm::vec2& max, const RenderColor& color, TextureId texture = {},
                const glm::vec2& uvMin = glm::vec2(0.0f), const glm::vec2& uvMax = glm::vec2(1.0f));
  /// Triangles from `vertices` taken by `indices`, three at a time. Returns false and adds nothing
  /// when an index is out of range, the count is not a multiple of three or a value is not finite.
  [[nodiscard]] bool DrawTriangles(std::span<const OverlayVertex> vertices, std::span<const std::uint32_t> indices,
                     TextureId texture = {});

  /// Every vertex added this frame.
  [[nodiscard]] std::span<const OverlayVertex> Vertices() const { return vertices_; }
  /// Triangle corners into Vertices(), three a triangle.
  [[nodiscard]] std::span<const std::uint32_t> Indices() const { return indices_; }
  /// Runs of Indices() in drawing order.
  [[nodiscard]] std::span<const OverlayCommand> Commands() const { return commands_; }

 private:
  OverlayCommand& CommandFor(TextureId texture);

  glm::ivec2 screenSize_{0};
  std::optional<ScissorRect> scissor_;
  std::vector<OverlayVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<OverlayCommand> commands_;
};

/// Called once a frame after the 3D pass, with the batch to fill.
using OverlayCallback = std::function<void(OverlayBatch&)>;

}  // namespace rb
