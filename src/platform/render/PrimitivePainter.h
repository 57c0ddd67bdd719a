#pragma once
// Paints a small 3D picture (a skin's figure, a weapon) into RGBA pixels on the CPU, so catalogue
// icons look the same with a GPU, on the software renderer and headless, and need no image files.
// The view is orthographic from the front, a little from the right and above; the picture is
// fitted into the square with a margin, lit by one soft key light, and ringed by a dark outline
// so it reads on any panel colour.
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/MeshData.h"

namespace rb {

struct PaintedPart {
  const MeshData* mesh = nullptr;  ///< not owned; must outlive the call
  glm::mat4 transform{1.0f};       ///< mesh space to the picture's space (y up, the front faces +z)
  glm::vec4 color{1.0f};
};

struct PaintOptions {
  int size = 128;                   ///< pixels a side
  float yawDegrees = 25.0f;         ///< turn of the view about y, toward the figure's right side
  float pitchDegrees = 15.0f;       ///< looking down
  float margin = 0.08f;             ///< share of the side left clear at each edge
  float outline = 2.0f;             ///< outline width in pixels (0: none)
  glm::vec4 outlineColor{0.08f, 0.08f, 0.12f, 1.0f};
};

/// RGBA rows top to bottom, `size` × `size`, transparent where nothing is drawn. An empty or
/// degenerate list gives a transparent picture.
[[nodiscard]] std::vector<std::uint8_t> PaintParts(const std::vector<PaintedPart>& parts, const PaintOptions& options);

}  // namespace rb
