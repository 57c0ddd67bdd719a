#pragma once
// Interface sprites drawn from shapes at load time: rounded panels with a border and a soft drop
// shadow, circles, rings and gradients, all anti-aliased. Each sprite reports nine-slice borders
// that keep its corners (and the corners of its shadow) out of the stretched middle, so one small
// image serves panels and buttons of any size.
//
// Sizes and offsets are in image pixels; offsets are y up. Colours are RGBA in [0, 1], written
// to the image as they are (× 255), with straight alpha.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/Sprite.h"
#include "platform/ui/UiImage.h"

namespace rb {

/// Nine-slice borders: the widths of the fixed edges, in image pixels.
struct SpriteBorders {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
};

enum class GradientDirection {
  None,        ///< plain fill: `color`
  Vertical,    ///< `color` at the top to `endColor` at the bottom
  Horizontal,  ///< `color` at the left to `endColor` at the right
};

struct ShapeFill {
  glm::vec4 color{1.0f};
  glm::vec4 endColor{1.0f};
  GradientDirection gradient = GradientDirection::None;
};

struct DropShadow {
  bool enabled = false;
  /// Shift of the shadow from the shape; y up, so a negative y drops it below.
  glm::vec2 offset{0.0f, -6.0f};
  /// Softness: the standard deviation of the blur, in pixels (0: a hard copy of the shape).
  float blur = 6.0f;
  glm::vec4 color{0.0f, 0.0f, 0.0f, 0.35f};
};

struct RoundedRectStyle {
  /// The shape's size; the image is larger by the shadow's margin.
  glm::ivec2 size{128, 128};
  /// Corner radius, limited to half the shorter side.
  float radius = 24.0f;
  ShapeFill fill;
  /// Width of the border drawn inside the shape's edge (0: none).
  float borderWidth = 0.0f;
  glm::vec4 borderColor{0.0f, 0.0f, 0.0f, 1.0f};
  DropShadow shadow;
};

struct GeneratedSprite {
  /// RGBA pixels.
  UiImage image;
  /// Nine-slice borders, shadow margin included.
  SpriteBorders borders;
  /// Transparent margin the shadow needs on each side of the shape; the shape itself fills the
  /// image less these.
  SpriteBorders padding;

  /// The engine's shared sprite form (RGBA rows and nine-slice borders) under `name`.
  [[nodiscard]] Sprite ToSprite(std::string name) const;
};

class SpriteGenerator {
 public:
  /// A rounded rectangle. Sizes below 1 are raised to 1; negative or non-finite radius, border
  /// and blur count as 0.
  [[nodiscard]] static GeneratedSprite RoundedRect(const RoundedRectStyle& style);
  /// A disc `diameter` across (a rounded rectangle with the largest radius); its borders are
  /// its radius, so stretched it becomes a pill.
  [[nodiscard]] static GeneratedSprite Circle(int diameter, const ShapeFill& fill, float borderWidth = 0.0f,
                                     glm::vec4 borderColor = glm::vec4(0, 0, 0, 1), const DropShadow& shadow = {});
  /// A circle outline `thickness` wide inside `diameter`, transparent within.
  [[nodiscard]] static GeneratedSprite Ring(int diameter, float thickness, glm::vec4 color);
  /// A rectangle filled with a gradient (bars, backdrops); no borders: it stretches whole.
  [[nodiscard]] static GeneratedSprite Gradient(glm::ivec2 size, GradientDirection direction, glm::vec4 start, glm::vec4 end);
};

}  // namespace rb
