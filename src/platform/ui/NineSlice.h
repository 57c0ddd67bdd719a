#pragma once
// Stretching a bordered sprite over any rectangle without distorting its corners.
#include <array>

#include "platform/ui/SpriteGenerator.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRect.h"

namespace rb {

class NineSlice {
 public:
  /// The nine quads that draw a sprite of `spritePixels` size with nine-slice `borders` (sprite
  /// pixels) over `target`: bottom row first, each row left to right, the centre at index 4.
  /// `pixelsPerUnit` sprite pixels make one canvas unit. Corners keep their size; edges stretch
  /// along their length and the centre both ways. When the target is narrower (or shorter) than
  /// its two borders, both are scaled down in proportion and the middle column (row) is empty.
  /// A non-positive or non-finite pixelsPerUnit counts as 1; a target of negative size is empty.
  [[nodiscard]] static std::array<UiQuad, 9> Build(const UiRect& target, glm::vec2 spritePixels,
                                                   const SpriteBorders& borders, const UvRect& uv = {},
                                                   float pixelsPerUnit = 1.0f);
  /// The same, as a mesh without the empty quads.
  [[nodiscard]] static UiMesh BuildMesh(const UiRect& target, glm::vec2 spritePixels, const SpriteBorders& borders,
                                        const UvRect& uv = {}, float pixelsPerUnit = 1.0f);
};

}  // namespace rb
